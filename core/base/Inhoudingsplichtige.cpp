// Deleting and finding one employer of the payroll database.
#include "Inhoudingsplichtige.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "LogLegen.h"
#include "OpenFoutMelding.h"
#include "SqlNaam.h"

#include <array>
#include <filesystem>

namespace kpw {
namespace {

// Dependent rows before the rows they refer to: derived statements, payments and their
// checks, wage components, period rows, employments, employees' documents and addresses,
// employees, the employer's own addresses and the employer row last. Each text is followed
// by the employer id.
struct Verwijdering {
    std::string voor;    // the text before the employer id
    const char* na;      // and after it
};

const std::array<Verwijdering, 18> kVerwijderingen = {{
    {std::string("DELETE FROM ") + KladTabel::betalingVolgorde + " WHERE InhoudingsPlichtigeId = ", ""},
    {std::string("DELETE FROM ") + KladTabel::metaLoonslip + " WHERE InhoudingsPlichtigeId = ", ""},
    {std::string("DELETE FROM ") + KladTabel::tempLoonstaat + " WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_VerzamelLoonStaat WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_LoonStaat WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_BetalingControle WHERE LoonBetalingsComponentId IN (SELECT LBC.LoonBetalingsComponentId "
     "FROM qs_LoonBetalingsComponent AS LBC WHERE LBC.InhoudingsPlichtigeId = ", ")"},
    {"DELETE FROM qs_LoonBetalingsComponent WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_LoonComponent WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_UrenRegistratie WHERE LoonTijdvakId IN (SELECT LTV.LoonTijdvakId "
     "FROM qs_LoonTijdvak AS LTV WHERE LTV.InhoudingsPlichtigeId = ", ")"},
    {"DELETE FROM qs_GrondPremieLoon WHERE LoonTijdvakId IN (SELECT LTV.LoonTijdvakId "
     "FROM qs_LoonTijdvak AS LTV WHERE LTV.InhoudingsPlichtigeId = ", ")"},
    {"DELETE FROM qs_LoonTijdvak WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_InkomstenverhoudingVar WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_InkomstenverhoudingVast WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_WnLegitimatie WHERE WerknemerId IN (SELECT WN.WerknemerId "
     "FROM qs_Werknemer AS WN WHERE WN.InhoudingsPlichtigeId = ", ")"},
    {"DELETE FROM qs_Adres WHERE WerknemerId IN (SELECT WN.WerknemerId "
     "FROM qs_Werknemer AS WN WHERE WN.InhoudingsPlichtigeId = ", ")"},
    {"DELETE FROM qs_Werknemer WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_Adres WHERE InhoudingsPlichtigeId = ", ""},
    {"DELETE FROM qs_InhoudingsPlichtige WHERE InhoudingsPlichtigeId = ", ""},
}};

const char* const kSavepoint = "VerwijderInhoudingsplichtige";

bool voerAllesUit(dao::Database& db, std::int32_t id)
{
    const std::string idTekst = std::to_string(id);
    for (const Verwijdering& v : kVerwijderingen) {
        if (!db.Execute(v.voor + idTekst + v.na, dao::dbFailOnError))
            return false;
    }
    return true;
}

std::string veldTekst(const dao::Recordset& rs, const char* naam)
{
    const std::optional<dao::Value> waarde = rs.GetValue(naam);
    return waarde ? NullNaarTekst(*waarde) : std::string();
}

} // namespace

bool VerwijderInhoudingsplichtigeStil(dao::Database* db, std::int32_t lInhoudingsplichtigeId)
{
    if (lInhoudingsplichtigeId <= 0)
        return true;
    if (!db)
        return false;
    // A savepoint on the connection that runs the deletes makes them one unit, whether or
    // not a transaction of its workspace is already open.
    const bool transactie = db->Transactions();
    dao::ClearError();
    bool gelukt = !transactie || db->Execute(std::string("SAVEPOINT ") + kSavepoint, dao::dbFailOnError);
    if (gelukt)
        gelukt = voerAllesUit(*db, lInhoudingsplichtigeId);
    if (gelukt && transactie)
        gelukt = db->Execute(std::string("RELEASE ") + kSavepoint, dao::dbFailOnError);
    if (gelukt)
        return true;

    const dao::Error fout = dao::LastError();
    // A full disk may have ended the transaction already; the undo then fails harmlessly.
    if (transactie)
        (void)db->Execute(std::string("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint);
    if (SchrijfGeweigerd(fout.Number))
        LegLogLeeg(*db);
    dao::RestoreError(fout);
    return false;
}

bool VerwijderInhoudingsplichtige(dao::Database* db, std::int32_t lInhoudingsplichtigeId)
{
    if (VerwijderInhoudingsplichtigeStil(db, lInhoudingsplichtigeId))
        return true;
    dao::Error fout = dao::LastError();
    // From a database that may only be read nothing can be deleted, whatever failed first.
    const GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    if (db && verbinding.alleenLezen() && verbinding.database().get() == db)
        fout = verbinding.schrijfWeigering();
    QString melding = QStringLiteral("Verwijderen van deze inhoudingsplichtige is mislukt!");
    if (db) {
        const std::filesystem::path pad(db->Name());
        const QString reden = OpslagFoutMelding(fout, pad.filename().string(), pad.parent_path().string(),
                                                QStringLiteral("verwijder de inhoudingsplichtige daarna opnieuw"));
        if (!reden.isEmpty())
            melding += QStringLiteral("\r\n") + reden + QStringLiteral("\r\nEr is niets verwijderd.");
    }
    ToonMelding(melding, vbCritical);
    return false;
}

std::int16_t GeefInhoudingsplichtige(dao::Database* db, std::int32_t& lInhoudingsplichtigeId,
                                     std::string& sTekst, bool bNieuwste, Fout* fout)
{
    sTekst.clear();
    if (!db)
        return 0;
    const std::string kolommen = "SELECT InhoudingsPlichtigeId, Naam, TweedeNaam, Loonbelastingnummer, Belastingjaar, "
                                 "NaamBeoordeling, NaamBestand FROM qs_InhoudingsPlichtige WHERE InhoudingsPlichtigeId = ";
    const std::string sql = bNieuwste
        ? kolommen + "(SELECT Max(MX.InhoudingsPlichtigeId) FROM qs_InhoudingsPlichtige AS MX) ORDER BY Naam"
        : kolommen + std::to_string(lInhoudingsplichtigeId);

    dao::ClearError();
    std::unique_ptr<dao::Recordset> rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    if (!rs) {
        if (fout)
            *fout = Fout(dao::LastError());
        return 0;
    }
    std::int16_t resultaat = 0;
    if (!rs->IsEOF()) {
        const std::optional<dao::Value> id = rs->GetValue("InhoudingsPlichtigeId");
        const std::optional<std::int32_t> getal = id ? NullNaarGetal(*id) : std::nullopt;
        if (!getal) {
            if (fout)
                *fout = Fout(dao::errTypeConversion, "Typen komen niet overeen");
            rs->Close();
            return 0;
        }
        lInhoudingsplichtigeId = *getal;
        sTekst = veldTekst(*rs, "Naam");
        const std::string tweedeNaam = veldTekst(*rs, "TweedeNaam");
        if (!tweedeNaam.empty())
            sTekst += ", " + tweedeNaam;
        sTekst += " (";
        const std::string nummer = veldTekst(*rs, "Loonbelastingnummer");
        if (!nummer.empty())
            sTekst += nummer + ", ";
        sTekst += veldTekst(*rs, "Belastingjaar") + ")";
        resultaat = 1;
    }
    rs->Close();
    return resultaat;
}

} // namespace kpw
