// The payroll database writer through the load export, on fresh copies of the template: the
// rows and ids of a load, the columns left empty, progress, and each failing step undoing the
// whole load.
#include "Fixture.h"
#include "Salvorix.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

using salvorix::bibliotheek;

// The order matters: aantallen() pairs counts with these names by position, and inhoud() and
// Db::aantallen() walk the tables in this order.
const std::vector<std::string> kTabellen = {
    "qs_InhoudingsPlichtige", "qs_Adres", "qs_LoonComponent", "qs_Werknemer", "qs_WnLegitimatie",
    "qs_InkomstenVerhoudingVast", "qs_InkomstenverhoudingVar", "qs_LoonTijdvak", "qs_GrondPremieLoon",
    "qs_UrenRegistratie", "qs_LoonBetalingsComponent",
};

// Each Db is its own SQLite connection to the file. A test can therefore read or lock the database
// beside the library's own connection, as the writer test does.
class Db {
public:
    explicit Db(const std::string& pad) { sqlite3_open(pad.c_str(), &m_db); }
    ~Db() { sqlite3_close(m_db); }

    // Every row of the query as "a|b|c" lines, Null as "-".
    std::vector<std::string> rijen(const std::string& sql) const
    {
        std::vector<std::string> uit;
        sqlite3_stmt* s = nullptr;
        // On a failed prepare the statement stays null. The loop guard then skips stepping, and
        // sqlite3_finalize accepts null.
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(m_db);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string rij;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                if (i > 0)
                    rij += '|';
                const auto* t = sqlite3_column_text(s, i);
                // An SQL Null has no text and shows as "-". Other values use SQLite's text form,
                // so a REAL 2000 reads back as "2000.0".
                rij += t ? reinterpret_cast<const char*>(t) : "-";
            }
            uit.push_back(rij);
        }
        sqlite3_finalize(s);
        return uit;
    }
    // Only the first row counts. A missing row gives "<geen rij>" so the comparison fails visibly
    // instead of indexing an empty vector.
    std::string waarde(const std::string& sql) const
    {
        const auto r = rijen(sql);
        return r.empty() ? "<geen rij>" : r[0];
    }
    void voerUit(const std::string& sql) const
    {
        char* fout = nullptr;
        // sqlite3_exec runs every statement in the string in turn, so one call can hold several
        // statements separated by semicolons.
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &fout), SQLITE_OK) << (fout ? fout : "");
        sqlite3_free(fout);
    }
    // The rows of every payroll table, to compare a database before and after a load.
    std::vector<std::string> inhoud() const
    {
        std::vector<std::string> alles;
        for (const auto& t : kTabellen) {
            // Rows are prefixed with their table and ordered by the first column. Two snapshots
            // are then equal only when no row was added, removed or changed, whatever order rows
            // were written in.
            for (const auto& r : rijen("SELECT * FROM " + t + " ORDER BY 1"))
                alles.push_back(t + ":" + r);
        }
        return alles;
    }
    std::vector<std::string> aantallen() const
    {
        std::vector<std::string> uit;
        for (const auto& t : kTabellen)
            uit.push_back(t + "=" + waarde("SELECT count(*) FROM " + t));
        return uit;
    }

private:
    sqlite3* m_db = nullptr;
};

// map is declared before doel, so it is built first; doel's initialiser needs map.pad() to copy
// the template into it.
struct Laden {
    fixture::TempMap map;
    std::string doel = salvorix::kopieerSjabloon(map.pad().string());

    // Writing under the same name again overwrites the earlier source, so two loads in one object
    // read the same file path.
    int laad(const std::string& xml, const std::string& naam = "loon.xas")
    {
        const std::string bron = map.schrijf(naam, xml);
        salvorix::voortgangen().clear();
        return bibliotheek().LeesVonkelierXmlCallback(bron.c_str(), doel.c_str(), salvorix::volgVoortgang);
    }
};

// n must hold one count per table, in kTabellen order. It is read by position, with no length
// check.
std::vector<std::string> aantallen(std::initializer_list<int> n)
{
    std::vector<std::string> uit;
    auto it = n.begin();
    for (const auto& t : kTabellen)
        uit.push_back(t + "=" + std::to_string(*it++));
    return uit;
}

TEST(Schrijver, FixtureIntoAnEmptyDatabase)
{
    Laden l;
    ASSERT_EQ(l.laad(fixture::payrollXml("00002", 1)), 0) << bibliotheek().GeefFouttekst();
    EXPECT_EQ(bibliotheek().GeefFouten(), 0);
    EXPECT_EQ(std::string(bibliotheek().GeefFouttekst()), "");
    Db db(l.doel);
    // One payroll message with one employee gives three addresses: the employer's, plus the
    // employee's Dutch and foreign ones.
    EXPECT_EQ(db.aantallen(), aantallen({1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(db.waarde("SELECT InhoudingsPlichtigeId, OnderzoekId, Belastingjaar, BerichtCode, DatumAanmaak, DatumAanmaakBericht, "
                        "KlantnrLoonserviceBureau, Loonbelastingnummer, Naam, NaamApplicatie, TweedeNaam, VersieApplicatie, "
                        "VersieVonkeLier, VersieNrBericht, TotLoonGeld, TotLoonGeldLnhef, BdrVrlAfSO, ValutaCode "
                        "FROM qs_InhoudingsPlichtige"),
              "1|-|2006|LH010|2006-02-01|2006-02-02|K42|123456789L01|Bakkerij De Korenschoof|Loonpakket|Noord|3.1|00002|00002|"
              "1234.56|1000.25|7.5|EUR");
    // Employer address first, then the employee's Dutch and foreign address.
    EXPECT_EQ(db.rijen("SELECT AdresId, InhoudingsPlichtigeId, WerknemerId, Straat, Huisnummer, HuisnummerToevoeging, Postcode, "
                       "Plaats, PostcodeBL, HuisnummerBL, Begindatum, Einddatum, CodeLand FROM qs_Adres ORDER BY AdresId"),
              (std::vector<std::string>{"1|1|-|-|12|a|1234AB|-|-|-|-|-|-",
                                        "2|-|1|Dorpsstraat|3|-|5678CD|Utrecht|-|-|2005-01-01|-|-",
                                        "3|-|1|Meir|-|-|-|Antwerpen|-|7|2004-02-01|-|BE"}));
    EXPECT_EQ(db.waarde("SELECT * FROM qs_LoonComponent"), "1|-|1|L001|Salaris|T|03|-");
    EXPECT_EQ(db.waarde("SELECT * FROM qs_Werknemer"), "1|1|P1|100000001|Jansen|J|van|1970-03-15|1|2");
    EXPECT_EQ(db.waarde("SELECT WnLegitimatieId, WerknemerId, NummerLegitimatie, DatumAfgifte, DatumGeldigTm, PlaatsAfgifte, "
                        "CodeLegitimatie FROM qs_WnLegitimatie"),
              "1|1|X123|2003-05-01|-|Utrecht|01");
    EXPECT_EQ(db.waarde("SELECT InkomstenVerhoudingVastId, WerknemerId, InhoudingsPlichtigeId, AansluitnrUWV, Begindatum, Einddatum, "
                        "JaarloonBijzBeloningen, BeroepCode, BeroepOmschrijving, CAOCode, SoortInkomenCode "
                        "FROM qs_InkomstenVerhoudingVast"),
              "1|1|1|UWV1|2006-01-01|-|1500.5|B1|Bakker|C9|15");
    // The factor compares unequal to the double 0.8 but within 1e-7 of it, because it is stored in
    // single precision. For the same reason BPMWaardeAuto 25000.10 reads back as 25000.099609375.
    EXPECT_EQ(db.waarde("SELECT InkomstenVerhoudingVarId, InhoudingsPlichtigeId, DeeltijdFactor = CAST(0.8 AS REAL), "
                        "abs(DeeltijdFactor - 0.8) < 1e-7, VerzekerdWAO, VakantieBonnen, VerminderingLageLonen, "
                        "VerminderingZeevaart, Regeling30Procent, BPMWaardeAuto, IngangsDatumAuto, EinddatumAuto, CodeAutoCode, "
                        "VakBonCode, LoonBelKleurCode, LoonBelTijdvakCode, LoonBelTabelCode, LoonBelSpeciaalCode, LoonHefKorting, "
                        "VoordeelToe, BdrGrondAfWVA FROM qs_InkomstenverhoudingVar"),
              "1|1|0|1|J|N|N|N|N|25000.099609375|2006-01-01|2006-12-31|1|01|3|2|1|4|J|N|12.5");
    EXPECT_EQ(db.waarde("SELECT * FROM qs_LoonTijdvak"), "1|1|1|1|1|2006-01-01|2006-01-31|22");
    EXPECT_EQ(db.waarde("SELECT * FROM qs_GrondPremieLoon"), "1|-|1|WW|2000.0");
    EXPECT_EQ(db.waarde("SELECT UrenRegistratieId, LoonTijdvakId, WerknemerId, AantalUren, TariefPerUur, SoortUrenCode "
                        "FROM qs_UrenRegistratie"),
              "1|1|1|160.0|12.5|01");
    EXPECT_EQ(db.waarde("SELECT LoonBetalingsComponentId, LoonTijdvakId, WerknemerId, InhoudingsPlichtigeId, Waarde, RekeningNummer, "
                        "IBANRekeningNummer, IdentLoonComponent FROM qs_LoonBetalingsComponent"),
              "1|1|1|1|2000.0|123456789|NL00BANK0123456789|L001");
}

// Ids carry on from the first load. Employer 2 owns employees 3 and 4, and address ids 6 to 10
// follow the first load's 1 to 5 (one employer address plus two per employee).
TEST(Schrijver, SecondLoadNumbersOnWithDisjointIds)
{
    Laden l;
    const std::string xml = fixture::payrollXml("00002", 2);
    ASSERT_EQ(l.laad(xml), 0);
    ASSERT_EQ(l.laad(xml), 0) << bibliotheek().GeefFouttekst();
    Db db(l.doel);
    EXPECT_EQ(db.aantallen(), aantallen({2, 10, 2, 4, 4, 4, 4, 4, 4, 4, 4}));
    // Per employer: its address, then per employee the Dutch and the foreign address.
    EXPECT_EQ(db.rijen("SELECT AdresId, InhoudingsPlichtigeId, WerknemerId FROM qs_Adres ORDER BY AdresId"),
              (std::vector<std::string>{"1|1|-", "2|-|1", "3|-|1", "4|-|2", "5|-|2", "6|2|-", "7|-|3", "8|-|3", "9|-|4",
                                        "10|-|4"}));
    EXPECT_EQ(db.rijen("SELECT WerknemerId, InhoudingsPlichtigeId FROM qs_Werknemer ORDER BY 1"),
              (std::vector<std::string>{"1|1", "2|1", "3|2", "4|2"}));
    EXPECT_EQ(db.rijen("SELECT LoonTijdvakId, InkomstenVerhoudingVastId, InkomstenVerhoudingVarId, InhoudingsPlichtigeId "
                       "FROM qs_LoonTijdvak ORDER BY 1"),
              (std::vector<std::string>{"1|1|1|1", "2|2|2|1", "3|3|3|2", "4|4|4|2"}));
    // No payment may point to a pay period of an employer other than its employee's.
    EXPECT_EQ(db.waarde("SELECT count(*) FROM qs_LoonBetalingsComponent AS B JOIN qs_LoonTijdvak AS T USING (LoonTijdvakId) "
                        "JOIN qs_Werknemer AS W ON W.WerknemerId = B.WerknemerId "
                        "WHERE T.InhoudingsPlichtigeId <> W.InhoudingsPlichtigeId"),
              "0");
}

// Under version 00003 the reduction columns stay Null, while the other indicators in the same row
// are still filled.
TEST(Schrijver, VersionThreeLeavesTheReductionColumnsEmpty)
{
    Laden l;
    ASSERT_EQ(l.laad(fixture::payrollXml("00003", 1)), 0) << bibliotheek().GeefFouttekst();
    Db db(l.doel);
    EXPECT_EQ(db.waarde("SELECT VerminderingLageLonen, VerminderingLangdurigWerkloos, VerminderingOnderwijs, VerminderingScholingNP, "
                        "VerminderingKinderOpvang, VerminderingBetaaldOuderschap, VerminderingArboNP, VerminderingSpeurOntw, "
                        "VerminderingZeevaart, VerzekerdWAO, GemoedsBezwaarde, Regeling30Procent FROM qs_InkomstenverhoudingVar"),
              "-|-|-|-|-|-|-|-|-|J|N|N");
}

TEST(Schrijver, AbsentValuesAndDates)
{
    Laden l;
    std::string xml = fixture::payrollXml("00004", 1);
    // An absent indicator is stored as "0", not as a Null.
    xml = fixture::vervang(xml, "<indvrmll>N</indvrmll>", "");                          // absent indicator: "0"
    xml = fixture::vervang(xml, "<gebdat>19700315</gebdat>", "<gebdat>1970</gebdat>");  // partial date of birth
    // 30 February is not a date, so DatumAfgifte becomes a Null.
    xml = fixture::vervang(xml, "<datafg>2003-05-01</datafg>", "<datafg>2003-02-30</datafg>");
    // Dropping ingdat from the Dutch address leaves Begindatum of address 2 Null.
    xml = fixture::vervang(xml, "<stradrnl><ingdat>2005-01-01</ingdat>", "<stradrnl>");
    // The name is cut to its first 35 characters: "Vandenbergh-Oudshoorn van Rijckevor".
    xml = fixture::vervang(xml, "<signnm>Jansen</signnm>", "<signnm>Vandenbergh-Oudshoorn van Rijckevorsel tot Z</signnm>");
    ASSERT_EQ(l.laad(xml), 0) << bibliotheek().GeefFouttekst();
    Db db(l.doel);
    EXPECT_EQ(db.waarde("SELECT VerminderingLageLonen FROM qs_InkomstenverhoudingVar"), "0");
    EXPECT_EQ(db.waarde("SELECT Geboortedatum, Naam FROM qs_Werknemer"), "1970-01-01|Vandenbergh-Oudshoorn van Rijckevor");
    EXPECT_EQ(db.waarde("SELECT DatumAfgifte FROM qs_WnLegitimatie"), "-");
    EXPECT_EQ(db.waarde("SELECT Begindatum FROM qs_Adres WHERE AdresId = 2"), "-");
}

TEST(Schrijver, BirthDatesByLength)
{
    // Eight characters give a full date and six give year and month with day 01. An impossible
    // date gives Null, three characters give 1899-12-30, and longer text uses its first eight
    // characters.
    const std::pair<const char*, const char*> gevallen[] = {
        {"19700315", "1970-03-15"}, {"197003", "1970-03-01"}, {"19700431", "-"}, {"197", "1899-12-30"},
        {"1970031512", "1970-03-15"},       // the first eight characters
    };
    for (const auto& [gebdat, verwacht] : gevallen) {
        Laden l;
        ASSERT_EQ(l.laad(fixture::vervang(fixture::payrollXml(), "<gebdat>19700315</gebdat>",
                                          std::string("<gebdat>") + gebdat + "</gebdat>")),
                  0);
        EXPECT_EQ(Db(l.doel).waarde("SELECT Geboortedatum FROM qs_Werknemer"), verwacht) << gebdat;
    }
}

TEST(Schrijver, ProgressForSeveralEmployeeCounts)
{
    // After the shared 0 to 50 prefix, the extra values do not grow with the count. 7 employees
    // add five values, 10 add four and 14 add six; 0 and 1 employees add none.
    const std::pair<int, std::vector<int>> gevallen[] = {
        {0, {}}, {1, {}}, {3, {60, 70}}, {7, {60, 70, 80, 90, 100}}, {10, {60, 70, 80, 90}},
        {12, {60, 70, 80, 90, 100}}, {13, {60, 70, 80, 90, 100}}, {14, {60, 70, 80, 90, 100, 110}},
        {15, {60, 70, 80, 90}}, {16, {60, 70, 80, 90}},
    };
    for (const auto& [werknemers, verder] : gevallen) {
        Laden l;
        ASSERT_EQ(l.laad(fixture::payrollXml("00002", werknemers)), 0) << bibliotheek().GeefFouttekst();
        std::vector<int> verwacht = {0, 10, 20, 30, 40, 50};
        verwacht.insert(verwacht.end(), verder.begin(), verder.end());
        EXPECT_EQ(salvorix::voortgangen(), verwacht) << werknemers;
        EXPECT_EQ(Db(l.doel).waarde("SELECT count(*) FROM qs_Werknemer"), std::to_string(werknemers));
    }
}

// code is both the return value of the load and the value of GeefFouten. tabel and voorwaarde
// build the trigger that refuses an insert. omschrijving is the step's name in the error text.
struct StapGeval {
    int code;
    const char* tabel;
    const char* voorwaarde;
    const char* omschrijving;
};

TEST(Schrijver, EachFailingStepUndoesTheWholeLoad)
{
    // Several conditions pick one row inside a step. SofiNummer 100000002 refuses the second
    // employee of a load, and WerknemerId > 3 refuses the fourth employee (the second load's
    // last). Earlier rows of that same step must be undone too. The three qs_Adres conditions tell
    // the employer, Dutch and foreign addresses apart.
    const StapGeval gevallen[] = {
        {-3, "qs_InhoudingsPlichtige", "1", "het verwerken van de inhoudingsplichtige gegevens"},
        {-4, "qs_Adres", "NEW.InhoudingsPlichtigeId IS NOT NULL", "het verwerken van de adres inhoudingsplichtige"},
        {-5, "qs_LoonComponent", "1", "het verwerken van de looncomponenten inhoudingsplichtige"},
        {-6, "qs_Werknemer", "NEW.SofiNummer = '100000002'", "het verwerken van de werknemer"},
        {-7, "qs_WnLegitimatie", "1", "het verwerken van de legitimatie"},
        {-8, "qs_Adres", "NEW.WerknemerId IS NOT NULL AND NEW.CodeLand IS NULL", "het verwerken van het Nederlandse adres werknemer"},
        {-9, "qs_Adres", "NEW.CodeLand IS NOT NULL", "het verwerken van het buitenlandse adres werknemer"},
        {-10, "qs_InkomstenVerhoudingVast", "1", "het verwerken van de inkomstenverhouding vast"},
        {-11, "qs_InkomstenverhoudingVar", "1", "het verwerken van de inkomstenverhouding variabel"},
        {-12, "qs_GrondPremieLoon", "1", "het verwerken van de grondslagpremieloon"},
        {-13, "qs_LoonTijdvak", "1", "het verwerken van het loontijdvak"},
        {-14, "qs_UrenRegistratie", "1", "het verwerken van de urenregistratie"},
        {-15, "qs_LoonBetalingsComponent", "NEW.WerknemerId > 3", "het verwerken van de loonbetalingscomponent"},
    };
    for (const auto& g : gevallen) {
        Laden l;
        const std::string xml = fixture::payrollXml("00002", 2);
        // The first load runs before the trigger exists, so the database holds data that the
        // failing second load must leave exactly as it was.
        ASSERT_EQ(l.laad(xml), 0);
        Db db(l.doel);
        // RAISE(ABORT, ...) fails the insert with this message. The load must show it both after
        // the step's name and as the warning text.
        db.voerUit(std::string("CREATE TRIGGER kapot BEFORE INSERT ON ") + g.tabel + " WHEN " + g.voorwaarde
                   + " BEGIN SELECT RAISE(ABORT, 'geweigerd door de test'); END;");
        const auto voor = db.inhoud();
        EXPECT_EQ(l.laad(xml), g.code) << g.omschrijving;
        EXPECT_EQ(bibliotheek().GeefFouten(), g.code);
        EXPECT_EQ(std::string(bibliotheek().GeefFouttekst()),
                  std::string("Er heeft zich een fout voorgedaan met ") + g.omschrijving + ":\ngeweigerd door de test");
        EXPECT_EQ(std::string(bibliotheek().GeefWaarschuwingentekst()), "geweigerd door de test");
        EXPECT_EQ(db.inhoud(), voor) << g.omschrijving;
    }
}

TEST(Schrijver, TextsThatAreNoNumbersAndSinglePrecisionRange)
{
    // "nan" and "inf" read as no number (0), never as a Null or an infinite payment.
    const std::pair<const char*, const char*> geenGetal[] = {{"nan", "0.0"}, {"inf", "0.0"}, {"-Infinity", "0.0"}};
    // "nan", "inf" and "-Infinity" are stored as 0, never as a Null or an infinite amount.
    for (const auto& [tekst, verwacht] : geenGetal) {
        Laden l;
        const std::string xml = fixture::vervang(fixture::payrollXml(), "<bdr>2000</bdr>", std::string("<bdr>") + tekst + "</bdr>");
        ASSERT_EQ(l.laad(xml), 0) << tekst << ": " << bibliotheek().GeefFouttekst();
        EXPECT_EQ(Db(l.doel).waarde("SELECT Waarde FROM qs_LoonBetalingsComponent"), verwacht) << tekst;
    }
    // A number beyond single precision fails the step of its column instead of storing infinity;
    // the largest that fits is stored.
    const struct {
        const char* wat;
        const char* door;
        int resultaat;
        const char* melding;
    } bereik[] = {
        {"<dltfct>0.8</dltfct>", "<dltfct>1e39</dltfct>", -11, "De waarde 1e+39 past niet in kolom DeeltijdFactor."},
        {"<bpmauto>25000.10</bpmauto>", "<bpmauto>-3.5e38</bpmauto>", -11, "De waarde -3.5e+38 past niet in kolom BPMWaardeAuto."},
        {"<bpmauto>25000.10</bpmauto>", "<bpmauto>3.4e38</bpmauto>", 0, ""},
    };
    for (const auto& g : bereik) {
        Laden l;
        // No load has run yet, so voor is the template's own rows, which a refused load must leave
        // unchanged.
        Db db(l.doel);
        const auto voor = db.inhoud();
        EXPECT_EQ(l.laad(fixture::vervang(fixture::payrollXml(), g.wat, g.door)), g.resultaat) << g.door;
        if (g.resultaat == 0) {
            // A range, not equality, because 3.4e38 is stored rounded to single precision.
            EXPECT_EQ(db.waarde("SELECT BPMWaardeAuto > 3.39e38 AND BPMWaardeAuto < 3.41e38 FROM qs_InkomstenverhoudingVar"), "1");
            continue;
        }
        EXPECT_EQ(std::string(bibliotheek().GeefFouttekst()),
                  std::string("Er heeft zich een fout voorgedaan met het verwerken van de inkomstenverhouding variabel:\n") + g.melding);
        EXPECT_EQ(db.inhoud(), voor) << g.door;
    }
}

TEST(Schrijver, DatabaseThatCannotBeOpened)
{
    fixture::TempMap map;
    const std::string bron = map.schrijf("loon.xas", fixture::payrollXml());
    // 4096 bytes of 'x' are no SQLite database, so opening fails with -2. Only the start of the
    // text is checked, with rfind(..., 0) == 0, since the reason behind it is not fixed here.
    const std::string doel = map.schrijf("KPWXAS.mdb", std::string(4096, 'x'));
    EXPECT_EQ(bibliotheek().LeesVonkelierXml(bron.c_str(), doel.c_str()), -2);
    EXPECT_EQ(bibliotheek().GeefFouten(), -2);
    const std::string tekst = bibliotheek().GeefFouttekst();
    EXPECT_EQ(tekst.rfind("Er heeft zich een fout voorgedaan met het openen van de database '" + doel + "':\n", 0), 0u) << tekst;
}

TEST(Schrijver, MissingMaxQueryFailsOutsideTheSteps)
{
    Laden l;
    Db db(l.doel);
    // MaxWerknemer is removed both as a row of MSysQueries and as a view. The load then returns
    // 200 while GeefFouten gives -1, and nothing is written.
    db.voerUit("DELETE FROM MSysQueries WHERE Name = 'MaxWerknemer'; DROP VIEW MaxWerknemer;");
    const auto voor = db.inhoud();
    EXPECT_EQ(l.laad(fixture::payrollXml()), 200);
    EXPECT_EQ(bibliotheek().GeefFouten(), -1);
    const std::string tekst = bibliotheek().GeefFouttekst();
    EXPECT_EQ(tekst.rfind("Er heeft zich een fout voorgedaan met het verwerken van de gegevens naar de database: \n", 0), 0u) << tekst;
    EXPECT_EQ(db.inhoud(), voor);
}

TEST(Schrijver, WaitsForAnotherWriterToFinish)
{
    // Another connection writes the file for half a second; the load waits for it, as the
    // busy timeout allows, instead of failing on the locked file.
    Laden l;
    Db ander(l.doel);
    // WAL mode and BEGIN IMMEDIATE make this connection hold the write lock until the thread
    // commits.
    ander.voerUit("PRAGMA journal_mode=WAL; BEGIN IMMEDIATE; DELETE FROM qs_Werknemer;");
    // The thread uses ander by reference. The join before any check keeps ander alive and finishes
    // the commit before the count is read.
    std::thread klaar([&ander] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ander.voerUit("COMMIT");
    });
    const int resultaat = l.laad(fixture::payrollXml());
    klaar.join();
    EXPECT_EQ(resultaat, 0) << bibliotheek().GeefFouttekst();
    // One employee means the load wrote after the other connection's delete had committed.
    EXPECT_EQ(Db(l.doel).waarde("SELECT count(*) FROM qs_Werknemer"), "1");
}

TEST(Schrijver, TemplateTablesAsTheDatabaseLayerReadsThem)
{
    Laden l;
    Db db(l.doel);
    // The check of a payroll database looks for this exact spelling.
    EXPECT_EQ(db.waarde("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'qs_InkomstenverhoudingVar'"),
              "qs_InkomstenverhoudingVar");
    EXPECT_EQ(db.waarde("SELECT type FROM pragma_table_info('qs_Werknemer') WHERE name = 'WerknemerId'"), "INTEGER");
    // The template holds twelve Max queries. MaxOnderzoek gives a Null MaxId while its table is
    // empty.
    EXPECT_EQ(db.waarde("SELECT count(*) FROM MSysQueries WHERE Name LIKE 'Max%'"), "12");
    EXPECT_EQ(db.waarde("SELECT MaxId FROM MaxOnderzoek"), "-");
}

} // namespace
