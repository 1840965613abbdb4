// Deleting and finding one employer of the payroll database.
#include "Inhoudingsplichtige.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "InGebruikMelding.h"
#include "LogLegen.h"
#include "OpenFoutMelding.h"
#include "SqlNaam.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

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

// About how many bytes the deletion adds to the database's log, which the disk must have room
// for: the pages it changes (per table, the share of its rows that goes of the leaf pages of the
// table and its indexes, one more per tree where that share begins inside a page, and all their
// interior pages), the free-list pages that take the pages it frees and the file's first page,
// each written to the log with its frame header, behind the log's own header. 0 when that cannot
// be read.
double teWijzigenBytes(dao::Database& db, std::int32_t id)
{
    constexpr double kLogKop = 32;
    constexpr double kFrameKop = 24;
    struct Paginas {
        double blad = 0;
        double binnen = 0;
        double bomen = 0;
    };
    std::map<std::string, Paginas> paginas;
    double paginaGrootte = 0;
    std::unique_ptr<dao::Recordset> rs = db.OpenRecordset(
        "SELECT lower(s.tbl_name), sum(d.pagetype <> 'internal'), sum(d.pagetype = 'internal'), max(d.pgsize), "
        "count(DISTINCT d.name) FROM dbstat AS d JOIN sqlite_schema AS s ON s.name = d.name GROUP BY 1",
        dao::dbOpenSnapshot);
    for (bool verder = rs && !rs->IsEOF(); verder; verder = rs->MoveNext() && !rs->IsEOF()) {
        paginas[rs->GetValue(0)->AsText()]
            = {rs->GetValue(1)->AsDouble(), rs->GetValue(2)->AsDouble(), rs->GetValue(4)->AsDouble()};
        paginaGrootte = std::max(paginaGrootte, rs->GetValue(3)->AsDouble());
    }
    if (paginaGrootte <= 0)
        return 0;
    const std::string verwijder = "DELETE FROM ";
    double gewijzigd = 0;
    for (const Verwijdering& v : kVerwijderingen) {
        const std::string rest = v.voor.substr(verwijder.size());
        const std::string tabel = rest.substr(0, rest.find(' '));
        auto weg = db.OpenRecordset("SELECT count(*) FROM " + rest + std::to_string(id) + v.na, dao::dbOpenSnapshot);
        auto alle = db.OpenRecordset("SELECT count(*) FROM " + tabel, dao::dbOpenSnapshot);
        const double n = alle ? alle->GetValue(0)->AsDouble() : 0;
        const double w = weg ? weg->GetValue(0)->AsDouble() : 0;
        if (n > 0 && w > 0) {
            const Paginas& p = paginas[QString::fromStdString(tabel).toLower().toStdString()];
            gewijzigd += std::ceil(p.blad * w / n) + p.bomen + p.binnen;
        }
    }
    // A free-list trunk page lists the numbers of (page size / 4 - 2) freed pages.
    const double trunks = std::ceil(gewijzigd / (paginaGrootte / 4 - 2));
    return kLogKop + (gewijzigd + trunks + 1) * (paginaGrootte + kFrameKop);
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
    const dao::FirstFailure verwijderen;
    bool gelukt = !transactie || db->Execute(std::string("SAVEPOINT ") + kSavepoint, dao::dbFailOnError);
    if (gelukt)
        gelukt = voerAllesUit(*db, lInhoudingsplichtigeId);
    if (gelukt && transactie)
        gelukt = db->Execute(std::string("RELEASE ") + kSavepoint, dao::dbFailOnError);
    if (gelukt)
        return true;

    // A full disk may have ended the transaction already; the undo then fails harmlessly.
    if (transactie)
        (void)db->Execute(std::string("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint);
    if (SchrijfGeweigerd(verwijderen.Failure().Number))
        LegLogLeeg(*db);
    return false;
}

bool VerwijderInhoudingsplichtige(dao::Database* db, std::int32_t lInhoudingsplichtigeId)
{
    const dao::FirstFailure verwijderen;
    if (VerwijderInhoudingsplichtigeStil(db, lInhoudingsplichtigeId))
        return true;
    dao::Error fout = verwijderen.Failure();
    // From a database that may only be read nothing can be deleted, whatever failed first.
    const GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    if (db && verbinding.alleenLezen() && verbinding.schrijfWeigering().Number != 0 && verbinding.database().get() == db)
        fout = verbinding.schrijfWeigering();
    QString melding = QStringLiteral("Verwijderen van deze inhoudingsplichtige is mislukt!");
    if (db) {
        const std::filesystem::path pad(db->Name());
        const QString daarna = QStringLiteral("verwijder de inhoudingsplichtige daarna opnieuw");
        const QString reden = DoorAnderInGebruik(fout.Number)
                                ? InGebruikMelding(pad.filename().string(), daarna)
                                : OpslagFoutMelding(fout, pad.filename().string(), pad.parent_path().string(), daarna);
        if (!reden.isEmpty())
            melding += QStringLiteral("\r\n") + reden;
        const bool geenRuimte = OorzaakVan(fout.Number) == OpenOorzaak::GeenRuimte;
        dao::FirstFailure schatten;
        const double nodig = geenRuimte ? teWijzigenBytes(*db, lInhoudingsplichtigeId) : 0;
        schatten.Forget();
        if (nodig > 0)
            melding += QStringLiteral("\r\nHet verwijderen heeft ongeveer %1 MB vrije ruimte nodig.")
                           .arg(std::max(1.0, std::ceil(nodig / (1024 * 1024))));
        if (!reden.isEmpty())
            melding += QStringLiteral("\r\nEr is niets verwijderd.");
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
