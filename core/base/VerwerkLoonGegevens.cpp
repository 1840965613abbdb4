// The payroll post-import pipeline: the stored queries of the payroll database in their fixed
// order, on a connection of the run's own. The queries do all the work set-based; this code
// only sequences them, collects the flag counts and reports progress.
#include "VerwerkLoonGegevens.h"

#include "Algemeen.h"
#include "CData.h"
#include "CDatabase.h"
#include "Inhoudingsplichtige.h"
#include "OpenFoutMelding.h"
#include "ZonderEigenFout.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace kpw {
namespace {

// Mappings resolve one code column each against the reference tables. The first four work on
// all rows of their table, the others on the employer's rows.
constexpr std::array<std::string_view, 4> kMappingsAlleRijen = {
    "qs_qdAdresLandUpd",
    "qs_qdUrenRegSoortUrenUpd",
    "qs_qdGrondPremieLoonUpd",
    "qs_qdWnLegitimatieLegitimatieUpd",
};
constexpr std::array<std::string_view, 10> kMappingsWerkgever = {
    "qs_qdIvVarCodeAutoUpd",
    "qs_qdIvVarLoonBelKleurUpd",
    "qs_qdIvVarLoonBelSpeciaalUpd",
    "qs_qdIvVarLoonBelTabelUpd",
    "qs_qdIvVarLoonBelTijdVakUpd",
    "qs_qdIvVarVakBonUpd",
    "qs_qdIvVastSoortInkomenUpd",
    "qs_qdLoonBetComLoonComUpd",
    "qs_qdLoonComCodeBelastUpd",
    "qs_qdLoonComLoonComDVUpd",
};

struct Controle {
    std::string_view query;
    bool perWerkgever;
    std::string_view melding;
};
constexpr std::array<Controle, 11> kControles = {{
    {"qs_qdUrenRegSoortUrenFoutUpd", false, "Onbekende urencode in urenregistratie"},
    {"qs_qdWnLegitimatieLegitimatieFoutUpd", false, "Onbekende code legitimatie in werknemer-legitimatie"},
    {"qs_qdGrondPremieLoonFoutUpd", false, "Onbekende grondslagcode in grondslagpremieloon"},
    {"qs_qdIvVarCodeAutoFoutUpd", true, "Onbekende code auto in inkomstenverhouding variabel"},
    {"qs_qdIvVarLoonBelKleurFoutUpd", true, "Onbekende loonbelastingkleurcode in inkomstenverhouding variabel"},
    {"qs_qdIvVarLoonBelTabelFoutUpd", true, "Onbekende loonbelastingsoortcode in inkomstenverhouding variabel"},
    {"qs_qdIvVarLoonBelTijdVakFoutUpd", true, "Onbekende loonbelastingtijdvakcode in inkomstenverhouding variabel"},
    {"qs_qdIvVarVakBonFoutUpd", true, "Onbekende vakantieboncode in inkomstenverhouding variabel"},
    {"qs_qdIvVastSoortInkomenFoutUpd", true, "Onbekende code soort inkomen in inkomstenverhouding vast"},
    {"qs_qdLoonComCodeBelastFoutUpd", true, "Onbekende code looncomponent Dravenhof in loontoekenning"},
    {"qs_qdLoonComLoonComDVFoutUpd", true, "Onbekende code looncomponent Dravenhof in looncomponenten"},
}};

// One derivation block: terms added to the work table, then the derived amount stored.
struct Term {
    std::string_view query;
    std::string_view code;
};
constexpr std::array<Term, 3> kBlokA = {{
    {"qs_qdBerekenIns1", "06"}, {"qs_qdBerekenIns2", "07"}, {"qs_qdLoonstaatIns3", "08"},
}};
constexpr std::array<Term, 5> kBlokB = {{
    {"qs_qdBerekenIns1", "08"}, {"qs_qdBerekenIns3", "09"}, {"qs_qdBerekenIns3", "10"},
    {"qs_qdBerekenIns2", "11"}, {"qs_qdLoonstaatIns3", "14"},
}};
constexpr std::array<Term, 7> kBlokC = {{
    {"qs_qdBerekenIns3", "03"}, {"qs_qdBerekenIns2", "07"}, {"qs_qdBerekenIns3", "09"},
    {"qs_qdBerekenIns2", "15"}, {"qs_qdBerekenIns2", "16"}, {"qs_qdBerekenIns2", "11"},
    {"qs_qdLoonstaatIns3", "18-2"},
}};
constexpr std::array<Term, 4> kBlokD = {{
    {"qs_qdBerekenIns1", "18-2"}, {"qs_qdBerekenIns3", "50"}, {"qs_qdBerekenIns2", "51"},
    {"qs_qdLoonstaatIns3", "52-2"},
}};

constexpr std::array<std::string_view, 7> kTotalen = {
    "qs_qdVerzamelloonstaatIns1", "qs_qdVerzamelloonstaatIns2", "qs_qdTempLoonstaatIns1",
    "qs_qdTempLoonstaatIns2",     "qs_qdTempLoonstaatIns3",     "qs_qdMetaLoonslipIns1",
    "qs_qdMetaLoonslipIns2",
};
constexpr std::array<std::string_view, 4> kTekensNettoUitkeringen = {"!", ".", "[", "]"};

void toonStap(const VoortgangsMelder& weergave, std::string_view regel1, int stapNummer, int aantalStappen)
{
    ToonVoortgang(weergave, QString::fromUtf8(regel1.data(), static_cast<qsizetype>(regel1.size()))
                      + QStringLiteral("\r\n\r\nEven geduld a.u.b."),
                  QStringLiteral("Initialiseren database stap %1 van %2").arg(stapNummer).arg(aantalStappen));
}

class Run {
public:
    Run(CData& data, std::int32_t werkgever)
        : m_data(data), m_werkgever{{"pIhPId", dao::Value(std::to_string(werkgever))}},
          m_werkgeverControle{{"pIhpId", dao::Value(std::to_string(werkgever))}}
    {
    }

    // After a refused write nothing more runs: every further write would be refused as well.
    std::int32_t voerUit(std::string_view query, const ParameterLijst& args = {})
    {
        if (m_geweigerd)
            return -1;
        const dao::FirstFailure stap;
        const std::int32_t aantal = m_data.Execute(std::string(query), dao::dbFailOnError, args);
        m_geweigerd = aantal == -1 && SchrijfGeweigerd(stap.Failure().Number);
        return aantal;
    }

    bool geweigerd() const { return m_geweigerd; }

    bool mappings()
    {
        for (std::string_view q : kMappingsAlleRijen) {
            if (voerUit(q) == -1)
                return false;
        }
        for (std::string_view q : kMappingsWerkgever) {
            if (voerUit(q, m_werkgever) == -1)
                return false;
        }
        return voerUit("qs_qdLoonComponentDummyIns", m_werkgever) != -1;
    }

    // The warning lines, or nullopt when a flag query failed or is missing.
    std::optional<std::string> controles()
    {
        std::string waarschuwing;
        for (const Controle& c : kControles) {
            const std::int32_t aantal = voerUit(c.query, c.perWerkgever ? m_werkgeverControle : ParameterLijst{});
            if (aantal == -1)
                return std::nullopt;
            if (aantal > 0)
                waarschuwing += std::string(c.melding) + " (" + std::to_string(aantal) + " rij(en))\r\n";
        }
        return waarschuwing;
    }

    template <std::size_t N>
    void blok(const std::array<Term, N>& termen)
    {
        for (const Term& t : termen)
            voerUit(t.query, {m_werkgever[0], {"pCode", dao::Value(std::string(t.code))}});
        voerUit("qs_qdBerekenDel");
    }

    // From here on a failing query has shown its text; the run goes on regardless.
    void afleidingen()
    {
        voerUit("qs_qdLoonstaatIns1", m_werkgever);
        voerUit("qs_qdLoonstaatIns2", m_werkgever);
        voerUit("qs_qdBerekenDel");
        blok(kBlokA);
        blok(kBlokB);
        blok(kBlokC);
        blok(kBlokD);
        for (std::string_view q : kTotalen)
            voerUit(q, m_werkgever);
        betalingVolgorde();
        for (std::string_view teken : kTekensNettoUitkeringen)
            voerUit("qs_qdLooncomponentUpd", {{"pCode", dao::Value("50")}, {"pTeken", dao::Value(teken)}});
        voerUit("qs_qdWerknemerGebDatUpd");
    }

    // The explorer's order of the payments.
    void betalingVolgorde()
    {
        voerUit("qs_qdBetalingVolgordeDel", m_werkgever);
        voerUit("qs_qdBetalingVolgordeIns", m_werkgever);
    }

    // Bound parameters: the names are stored exactly as given. The investigation name marks the
    // employer as imported, so a run that cannot record it has failed.
    bool legVast(const std::string& sBestand, const std::string& sBeoordeling)
    {
        return voerUit("qs_qdInhoudingsPlichtigeUpd", {m_werkgever[0], {"pBestand", dao::Value(sBestand)},
                                                       {"pBeoordeling", dao::Value(sBeoordeling)}})
            > 0;
    }

private:
    CData& m_data;
    ParameterLijst m_werkgever;
    ParameterLijst m_werkgeverControle;
    bool m_geweigerd = false;
};

// The newest employer, the one just loaded; nullopt when it cannot be read.
std::optional<std::int32_t> nieuwsteWerkgever(CData& data)
{
    const dao::Value waarde = data.SelectScalarValue("qs_qdMaxInhpSel", "InhpId");
    if (waarde.IsNull())
        return std::nullopt;
    const std::optional<std::int32_t> id = NullNaarGetal(waarde);
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

// Undoes what the run wrote so far and deletes the loaded employer.
void verwijderWerkgever(CDatabase& db, std::int32_t werkgever)
{
    (void)db.RollbackTran();
    (void)VerwijderInhoudingsplichtige(db.DatabaseObject().get(), werkgever);
}

// A write the database refused: what the run wrote goes back, and the refusal stays in
// dao::LastError() for the import run to name. The loaded employer cannot be deleted without
// writing: the import run's transaction, which the load joined, takes it back.
bool geweigerd(CDatabase& db)
{
    (void)db.RollbackTran();
    return false;
}

bool mislukt(CDatabase& db, std::int32_t werkgever)
{
    verwijderWerkgever(db, werkgever);
    ToonMelding("Initialiseren van de database is mislukt! Deze inhoudingsplichtige is niet geladen!", vbOKOnly);
    return false;
}

} // namespace

bool VerwijderOnvoltooideWerkgevers(dao::Database& db)
{
    std::vector<std::int32_t> onvoltooid;
    {
        auto rs = db.OpenRecordset(
            "SELECT InhoudingsPlichtigeId FROM qs_InhoudingsPlichtige WHERE NaamBeoordeling IS NULL", dao::dbOpenSnapshot);
        if (!rs)
            return false;
        for (; !rs->IsEOF(); (void)rs->MoveNext()) {
            const auto id = rs->GetValue("InhoudingsPlichtigeId");
            if (!id)
                return false;
            onvoltooid.push_back(static_cast<std::int32_t>(id->AsInt64()));
        }
    }
    // Nobody asked for these deletes: a failure is the caller's to tell, as the cause it has.
    for (const std::int32_t id : onvoltooid) {
        if (!VerwijderInhoudingsplichtigeStil(&db, id))
            return false;
    }
    return true;
}

bool VerwerkLoonGegevens(const std::string& sDatabasePad, const std::string& sXmlPad,
                         const std::string& sNaamBeoordeling, std::int16_t iStap, std::int16_t iAantalStappen,
                         const VoortgangsMelder& weergave)
{
    CDatabase db;
    std::int32_t werkgever = 0;
    try {
        if (!db.Init(sDatabasePad))
            return false;
        CData data;
        data.SetDatabase(&db);
        data.LaatSchrijfFoutenAanAanroeper();

        const int totaal = 3 * iAantalStappen;
        toonStap(weergave, "Uitvoeren van bewerkingen op de database. Dit kan enige tijd in beslag nemen.", 3 * iStap + 2,
                 totaal);

        const std::optional<std::int32_t> id = nieuwsteWerkgever(data);
        if (!id)
            return false;
        werkgever = *id;

        // One transaction: a run that is killed or fails halfway leaves none of its changes,
        // and the employer without its investigation name (see VerwijderOnvoltooideWerkgevers).
        if (!db.BeginTran())
            return mislukt(db, werkgever);
        Run run(data, werkgever);
        std::optional<std::string> waarschuwing;
        if (run.mappings())
            waarschuwing = run.controles();
        if (!waarschuwing && run.geweigerd())
            return geweigerd(db);
        if (!waarschuwing) {
            verwijderWerkgever(db, werkgever);
            return false;
        }
        gWaarschuwing = *waarschuwing;

        toonStap(weergave, "Uitvoeren van tellingen. Dit kan enige tijd in beslag nemen.", 3 * iStap + 3, totaal);
        run.afleidingen();
        if (!run.legVast(GeefBestandsNaam(sXmlPad, true), sNaamBeoordeling))
            return run.geweigerd() ? geweigerd(db) : mislukt(db, werkgever);
        const dao::FirstFailure commit;
        if (!db.CommitTran())
            // A refused commit has undone the run itself.
            return SchrijfGeweigerd(commit.Failure().Number) ? false : mislukt(db, werkgever);
        return true;
    } catch (...) {
        return mislukt(db, werkgever);
    }
}

} // namespace kpw
