// The post-import pipeline on a copy of the real payroll template, with an employer whose wage
// statements were computed by hand (fixtures/werkgever_twee_werknemers.sql).
#include "LoonDatabaseOmgeving.h"
#include "../../KleineCache.h"
#include "../../Schrijfbeperking.h"

#include <Algemeen.h>
#include <VerwerkLoonGegevens.h>

#include <dao/Dao.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace kpwtest;

namespace {

// Reads a fixture file whole, byte for byte, into a string.
std::string leesFixture(const std::string& naam)
{
    std::ifstream in(fixture(naam), std::ios::binary);
    std::stringstream tekst;
    tekst << in.rdbuf();
    return tekst.str();
}

// The two progress texts a run with stap 0 and stappen 1 reports: steps 2 and 3 of 3.
const char* const kEersteStap = "Uitvoeren van bewerkingen op de database. Dit kan enige tijd in beslag nemen.\r\n\r\n"
                                "Even geduld a.u.b.\r\nInitialiseren database stap 2 van 3";
const char* const kTweedeStap = "Uitvoeren van tellingen. Dit kan enige tijd in beslag nemen.\r\n\r\n"
                                "Even geduld a.u.b.\r\nInitialiseren database stap 3 van 3";

// Fixture for each test: a copy of the payroll template loaded with the hand-computed employer. An
// earlier warning is set so the tests can see whether a run replaces it.
class VerwerkLoonGegevensTest : public LoonDatabaseOmgeving {
protected:
    void SetUp() override
    {
        LoonDatabaseOmgeving::SetUp();
        voerUit(leesFixture("werkgever_twee_werknemers.sql"));
        // A run that stops early leaves this text in place; a completed run overwrites it.
        kpw::gWaarschuwing = "oude waarschuwing";
    }

    // Step numbers are 3 × stap + 2 and 3 × stap + 3 out of 3 × stappen. The defaults therefore
    // give 2 and 3 of 3, and stap 1 with stappen 2 gives 5 and 6 of 6.
    bool verwerk(const std::string& beoordeling = "Controle 2005", std::int16_t stap = 0, std::int16_t stappen = 1)
    {
        return kpw::VerwerkLoonGegevens(m_database, "/dossiers/2005/Loon 2005.xas", beoordeling, stap, stappen,
                                        voortgang());
    }

    // What the main window does before it reads the overview: the employer's totals query.
    void maakVerzamelLoonstaatQuery(int werkgever)
    {
        // Each "= 0" in the stored SQL is replaced with the employer id. The search restarts after
        // the replaced position.
        std::string sql = waarde("SELECT SQL FROM MSysQueries WHERE Name = 'q_tempverzamelloonstaat'");
        for (auto p = sql.find("= 0"); p != std::string::npos; p = sql.find("= 0", p + 1))
            sql.replace(p, 3, "= " + std::to_string(werkgever));
        // A separate engine connection deletes the stored query and appends the rewritten one
        // under the same name.
        dao::DBEngine engine;
        auto ws = engine.CreateWorkspace("Test", "admin", "");
        auto db = ws->OpenDatabase(m_database);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->QueryDefs().Delete("q_tempverzamelloonstaat"));
        auto qd = db->CreateQueryDef("q_tempverzamelloonstaat", sql);
        ASSERT_TRUE(db->QueryDefs().Append(qd));
        db->Close();
    }

    // Counts a table's rows matching a condition. The default condition "1" counts every row.
    long aantal(const std::string& tabel, const std::string& voorwaarde = "1")
    {
        return std::stol(waarde("SELECT Count(*) FROM " + tabel + " WHERE " + voorwaarde));
    }
};

using PayrollTemplateTest = LoonDatabaseOmgeving;

TEST_F(PayrollTemplateTest, HoldsEveryStoredQueryAndTableThePipelineAndTheOverviewsUse)
{
    const char* const queries[] = {
        "qs_qdMaxInhpSel", "qs_qdAdresLandUpd", "qs_qdUrenRegSoortUrenUpd", "qs_qdGrondPremieLoonUpd",
        "qs_qdWnLegitimatieLegitimatieUpd", "qs_qdIvVarCodeAutoUpd", "qs_qdIvVarLoonBelKleurUpd",
        "qs_qdIvVarLoonBelSpeciaalUpd", "qs_qdIvVarLoonBelTabelUpd", "qs_qdIvVarLoonBelTijdVakUpd",
        "qs_qdIvVarVakBonUpd", "qs_qdIvVastSoortInkomenUpd", "qs_qdLoonBetComLoonComUpd", "qs_qdLoonComCodeBelastUpd",
        "qs_qdLoonComLoonComDVUpd", "qs_qdLoonComponentDummyIns", "qs_qdUrenRegSoortUrenFoutUpd",
        "qs_qdWnLegitimatieLegitimatieFoutUpd", "qs_qdGrondPremieLoonFoutUpd", "qs_qdIvVarCodeAutoFoutUpd",
        "qs_qdIvVarLoonBelKleurFoutUpd", "qs_qdIvVarLoonBelTabelFoutUpd", "qs_qdIvVarLoonBelTijdVakFoutUpd",
        "qs_qdIvVarVakBonFoutUpd", "qs_qdIvVastSoortInkomenFoutUpd", "qs_qdLoonComCodeBelastFoutUpd",
        "qs_qdLoonComLoonComDVFoutUpd", "qs_qdLoonstaatIns1", "qs_qdLoonstaatIns2", "qs_qdLoonstaatIns3",
        "qs_qdBerekenDel", "qs_qdBerekenIns1", "qs_qdBerekenIns2", "qs_qdBerekenIns3", "qs_qdVerzamelloonstaatIns1",
        "qs_qdVerzamelloonstaatIns2", "qs_qdTempLoonstaatIns1", "qs_qdTempLoonstaatIns2", "qs_qdTempLoonstaatIns3",
        "qs_qdMetaLoonslipIns1", "qs_qdMetaLoonslipIns2", "qs_qdLooncomponentUpd", "qs_qdWerknemerGebDatUpd",
        "qs_qdInhoudingsPlichtigeUpd", "q_tempverzamelloonstaat", "q_TransformWn2LC", "Q_SomSvDagen",
    };
    for (const char* q : queries) {
        const std::string sql = waarde(std::string("SELECT SQL FROM MSysQueries WHERE Name = '") + q + "'");
        // waarde yields "<geen rij>" when no row matches, so this assertion means the query is
        // stored.
        ASSERT_NE(sql, "<geen rij>") << q;
        // A parameterless SELECT can also be joined by name.
        if (sql.rfind("SELECT", 0) == 0) {
            EXPECT_EQ(waarde(std::string("SELECT type FROM sqlite_master WHERE name = '") + q + "'"), "view") << q;
        }
    }
    for (const char* tabel : {"qs_LoonComponentDV", "qs_LoonComponentDVHulp", "qs_LoonStaat", "qs_Bereken",
                              "qs_VerzamelLoonStaat", "_qs_TempLoonstaat", "_qs_metaloonslip", "qs_BetalingControle",
                              "_qs_tempvls", "_kpw_uitbetalingen", "_kpw_werknemers"})
        EXPECT_EQ(waarde(std::string("SELECT type FROM sqlite_master WHERE name = '") + tabel + "'"), "table") << tabel;
    // The helper table holds 06 and the four derived codes, in this order.
    EXPECT_EQ(waarde("SELECT group_concat(CodeLoonComponentDV, ' ') FROM qs_LoonComponentDVHulp"), "06 08 14 18-2 52-2");
}

TEST_F(VerwerkLoonGegevensTest, DerivesTheWageStatementsOfTheHandComputedEmployer)
{
    ASSERT_TRUE(verwerk());
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_EQ(m_voortgang, QStringList({kEersteStap, kTweedeStap}));

    // 08 = 06 + 07; 14 = 08 - 09 - 10 + 11; 18-2 = -03 + 07 - 09 + 15 + 16 + 11; 52-2 = 18-2 - 50 + 51
    const std::vector<std::vector<std::string>> afgeleid = {
        {"08", "1", "1", "2950.0"},   {"08", "1", "2", "2890.0"},   {"08", "2", "3", "1925.0"},
        {"08", "2", "4", "1950.0"},   {"14", "1", "1", "2950.0"},   {"14", "1", "2", "2925.0"},
        {"14", "2", "3", "1938.0"},   {"14", "2", "4", "1976.0"},   {"18-2", "1", "1", "-2330.0"},
        {"18-2", "1", "2", "-2455.0"}, {"18-2", "2", "3", "-1692.0"}, {"18-2", "2", "4", "-1804.0"},
        {"52-2", "1", "1", "-2315.0"}, {"52-2", "1", "2", "-2455.0"}, {"52-2", "2", "3", "-1662.0"},
        {"52-2", "2", "4", "-1814.0"},
    };
    // Code 06 is left out here; every other derived code is checked per employee and period.
    EXPECT_EQ(rijen("SELECT H.CodeLoonComponentDV, LS.WerknemerId, LS.LoonTijdvakId, LS.Waarde FROM qs_LoonStaat AS LS "
                    "INNER JOIN qs_LoonComponentDVHulp AS H ON LS.LoonComponentDVHId = H.LoonComponentDVHId "
                    "WHERE H.CodeLoonComponentDV <> '06' AND LS.InhoudingsPlichtigeId = 1 ORDER BY 1, 2, 3"),
              afgeleid);

    // Year totals per employee: the base components, then the derived ones; the unknown
    // component ("77") and the undeclared payment ("ZZZ") count under the code-less row.
    const std::vector<std::vector<std::string>> totalen = {
        {"1", "<null>", "15.0"}, {"1", "03", "6100.0"}, {"1", "04", "100.0"},  {"1", "05", "50.0"},
        {"1", "07", "-410.0"},   {"1", "09", "20.0"},   {"1", "10", "10.0"},   {"1", "11", "65.0"},
        {"1", "15", "1620.0"},   {"1", "16", "60.0"},   {"1", "50", "25.0"},   {"1", "51", "40.0"},
        {"1", "06", "6250.0"},   {"1", "08", "5840.0"}, {"1", "14", "5875.0"}, {"1", "18-2", "-4785.0"},
        {"1", "52-2", "-4770.0"}, {"2", "<null>", "7.0"}, {"2", "03", "4100.0"}, {"2", "05", "75.0"},
        {"2", "07", "-300.0"},   {"2", "09", "12.0"},   {"2", "11", "51.0"},   {"2", "15", "820.0"},
        {"2", "16", "45.0"},     {"2", "50", "10.0"},   {"2", "51", "30.0"},   {"2", "06", "4175.0"},
        {"2", "08", "3875.0"},   {"2", "14", "3914.0"}, {"2", "18-2", "-3496.0"}, {"2", "52-2", "-3476.0"},
    };
    // Within each employee, base rows come first because LoonComponentDVHId IS NOT NULL sorts
    // false before true. The NULL code sorts first among them. The totals follow the formulas
    // above: for employee 1, 06 = 6100 + 100 + 50 = 6250 and 08 = 6250 − 410 = 5840. Then 14 =
    // 5840 − 20 − 10 + 65 = 5875 and 52-2 = −4785 − 25 + 40 = −4770.
    EXPECT_EQ(rijen("SELECT V.WerknemerId, IfNull(DV.CodeLoonComponentDV, H.CodeLoonComponentDV), V.Waarde "
                    "FROM qs_VerzamelLoonStaat AS V "
                    "LEFT JOIN qs_LoonComponentDV AS DV ON V.LoonComponentDVId = DV.LoonComponentDVId "
                    "LEFT JOIN qs_LoonComponentDVHulp AS H ON V.LoonComponentDVHId = H.LoonComponentDVHId "
                    "WHERE V.InhoudingsPlichtigeId = 1 "
                    "ORDER BY V.WerknemerId, V.LoonComponentDVHId IS NOT NULL, 2"),
              totalen);

    // Payment totals per wage component; the placeholder (13) holds the undeclared payment.
    EXPECT_EQ(waarde("SELECT group_concat(LoonComponentId || '=' || Waarde, ' ') FROM "
                     "(SELECT * FROM _qs_metaloonslip WHERE InhoudingsPlichtigeId = 1 ORDER BY LoonComponentId)"),
              "1=10200.0 2=100.0 3=125.0 4=-710.0 5=32.0 6=10.0 7=116.0 8=2440.0 9=105.0 10=35.0 11=70.0 12=15.0 13=7.0");
    // The metaloonslip totals above add both employees. For example, 1=10200 is 6100 + 4100, their
    // two 03 totals.
    EXPECT_EQ(aantal("_qs_TempLoonstaat", "InhoudingsPlichtigeId = 1 AND CodeLoonComponentDV = 'SV'"), 4);
}

TEST_F(VerwerkLoonGegevensTest, OverviewHasOneRowPerEmployeeWithTheValueOfEachCaption)
{
    ASSERT_TRUE(verwerk());
    // The overview query is rewritten for employer 1 before q_TransformWn2LC reads it, as the main
    // window does.
    maakVerzamelLoonstaatQuery(1);

    // The bracketed names are the overview's captions. rijen shows a NULL as "<null>".
    const auto r = rijen("SELECT WerknemerId, InkomstenVerhoudingVastId, [SV dagen], [Loon in geld (3)], "
                         "[Loon niet in geld (4)], [Fooien (5)], [Totaal loon (6)], [Aftrek voor alle heffingen (7)], "
                         "[Brutoloon SV (8)], [Loon LH in geld (9)], [Loon LH niet in geld (10)], "
                         "[Ingeh premie WW (11)], [Loon voor loonheffing (14)], [Loonheffing (15)], "
                         "[Ingeh premie ZFW (16)], [Uitbetaald (18)], [Netto uitkeringen (50)], "
                         "[Netto inhoudingen (51)], [Netto loon (52)], [Onbekend] "
                         "FROM q_TransformWn2LC ORDER BY WerknemerId");
    const std::vector<std::vector<std::string>> verwacht = {
        {"1", "1", "41", "6100.0", "100.0", "50.0", "6250.0", "-410.0", "5840.0", "20.0", "10.0", "65.0", "5875.0",
         "1620.0", "60.0", "<null>", "25.0", "40.0", "<null>", "15.0"},
        {"2", "2", "39", "4100.0", "<null>", "75.0", "4175.0", "-300.0", "3875.0", "12.0", "<null>", "51.0", "3914.0",
         "820.0", "45.0", "<null>", "10.0", "30.0", "<null>", "7.0"},
    };
    EXPECT_EQ(r, verwacht);
}

// The warning has one CRLF-ended line per kind of unknown code, in a fixed order and with its row
// count.
TEST_F(VerwerkLoonGegevensTest, UnknownCodesAreFlaggedAndReportedInListOrder)
{
    ASSERT_TRUE(verwerk());
    EXPECT_EQ(kpw::gWaarschuwing, "Onbekende urencode in urenregistratie (3 rij(en))\r\n"
                                  "Onbekende code soort inkomen in inkomstenverhouding vast (1 rij(en))\r\n"
                                  "Onbekende code looncomponent Dravenhof in loontoekenning (1 rij(en))\r\n"
                                  "Onbekende code looncomponent Dravenhof in looncomponenten (1 rij(en))\r\n");
    // Flagged rows point at the list's "Onbekend" row; known codes are resolved.
    EXPECT_EQ(waarde("SELECT group_concat(SoortUrenId, ',') FROM (SELECT SoortUrenId FROM qs_UrenRegistratie "
                     "ORDER BY UrenRegistratieId)"),
              "1,0,0,0,2");
    EXPECT_EQ(waarde("SELECT group_concat(SoortInkomenId, ',') FROM qs_InkomstenVerhoudingVast"), "3,0");
    EXPECT_EQ(waarde("SELECT LoonComponentDVId FROM qs_LoonComponent WHERE IdentLoonComponent = 'ONB'"), "0");
    EXPECT_EQ(waarde("SELECT group_concat(GrondslagPremieId, ',') FROM qs_GrondPremieLoon"), "1,1");
}

TEST_F(VerwerkLoonGegevensTest, NothingFlaggedLeavesTheWarningEmpty)
{
    // These updates make every code known and remove the undeclared payment "ZZZ", so the run has
    // nothing to flag.
    voerUit("UPDATE qs_UrenRegistratie SET SoortUrenCode = '01';"
            "UPDATE qs_InkomstenVerhoudingVast SET SoortInkomenCode = 15;"
            "UPDATE qs_LoonComponent SET CodeLoonComponentDV = '03' WHERE IdentLoonComponent = 'ONB';"
            "DELETE FROM qs_LoonBetalingsComponent WHERE IdentLoonComponent = 'ZZZ';");
    ASSERT_TRUE(verwerk());
    // The run still overwrites the earlier warning, here with an empty text.
    EXPECT_EQ(kpw::gWaarschuwing, "");
}

TEST_F(VerwerkLoonGegevensTest, ASecondEmployerCountsOnlyItsOwnUnknownRows)
{
    ASSERT_TRUE(verwerk());
    // Adds a second employer with one period and one hour row carrying the unknown code "QQ".
    voerUit("INSERT INTO qs_InhoudingsPlichtige (InhoudingsPlichtigeId, Naam, Belastingjaar) VALUES (2, 'Tweede BV', 2005);"
            "INSERT INTO qs_LoonTijdvak (LoonTijdvakId, InhoudingsPlichtigeId, VolgnrPeriode, AantalSVDagen) VALUES (5, 2, 1, 20);"
            "INSERT INTO qs_UrenRegistratie (UrenRegistratieId, LoonTijdvakId, SoortUrenCode) VALUES (6, 5, 'QQ');");
    ASSERT_TRUE(verwerk());
    // Only employer 2's single row is counted, and the first run's text is replaced.
    EXPECT_EQ(kpw::gWaarschuwing, "Onbekende urencode in urenregistratie (1 rij(en))\r\n");
    // After the two runs, two rows with no ident exist.
    EXPECT_EQ(aantal("qs_LoonComponent", "IdentLoonComponent IS NULL"), 2);
}

TEST_F(VerwerkLoonGegevensTest, StoresFileNameAndInvestigationNameAsGiven)
{
    // The quote and the pipe are stored unchanged. Of the path, only the file name is kept.
    ASSERT_TRUE(verwerk("Controle O'Brien | 2005"));
    EXPECT_EQ(rijen("SELECT NaamBestand, NaamBeoordeling FROM qs_InhoudingsPlichtige WHERE InhoudingsPlichtigeId = 1"),
              (std::vector<std::vector<std::string>>{{"Loon 2005.xas", "Controle O'Brien | 2005"}}));
    // The zero date the loader writes for a missing birth date becomes empty; the net payment's
    // description loses its "." and "!".
    EXPECT_EQ(rijen("SELECT Geboortedatum FROM qs_Werknemer ORDER BY WerknemerId"),
              (std::vector<std::vector<std::string>>{{"1970-05-01"}, {"<null>"}}));
    EXPECT_EQ(waarde("SELECT OmschrijvingLoonComponent FROM qs_LoonComponent WHERE IdentLoonComponent = 'NUK'"),
              "Netto reis kosten");
}

TEST_F(VerwerkLoonGegevensTest, StepNumbersNumberTheProgressTexts)
{
    // stap 1 of stappen 2 gives 3 × 1 + 2 = 5 and 6 out of 3 × 2 = 6.
    ASSERT_TRUE(verwerk("x", 1, 2));
    ASSERT_EQ(m_voortgang.size(), 2);
    EXPECT_TRUE(m_voortgang[0].endsWith("\r\nInitialiseren database stap 5 van 6"));
    EXPECT_TRUE(m_voortgang[1].endsWith("\r\nInitialiseren database stap 6 van 6"));
}

TEST_F(VerwerkLoonGegevensTest, AMissingMappingQueryEndsTheRunSilentlyAndRemovesTheEmployer)
{
    // Without this mapping query the run stops after the first progress text, shows nothing and
    // keeps the old warning. It also deletes every row of the employer's imported tables.
    voerUit("DELETE FROM MSysQueries WHERE Name = 'qs_qdAdresLandUpd'");
    EXPECT_FALSE(verwerk());
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_EQ(m_voortgang, QStringList({kEersteStap}));
    EXPECT_EQ(kpw::gWaarschuwing, "oude waarschuwing");
    for (const char* tabel : {"qs_InhoudingsPlichtige", "qs_Werknemer", "qs_LoonComponent", "qs_LoonBetalingsComponent",
                              "qs_LoonTijdvak", "qs_UrenRegistratie", "qs_InkomstenVerhoudingVast"})
        EXPECT_EQ(aantal(tabel), 0) << tabel;
}

TEST_F(VerwerkLoonGegevensTest, AFailingFlagQueryShowsTheEngineTextAndRemovesTheEmployer)
{
    // The flag query is pointed at a missing table. The run shows one message with the engine's
    // text and removes the employer.
    voerUit("UPDATE MSysQueries SET SQL = 'UPDATE qs_GeenTabel SET x = 0' WHERE Name = 'qs_qdGrondPremieLoonFoutUpd'");
    EXPECT_FALSE(verwerk());
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_TRUE(m_meldingen.last().text.contains("qs_GeenTabel")) << m_meldingen.last().text.toStdString();
    EXPECT_EQ(aantal("qs_InhoudingsPlichtige"), 0);
}

TEST_F(VerwerkLoonGegevensTest, AFailingTotalsQueryShowsTheEngineTextAndTheRunStillSucceeds)
{
    // Only the first totals query fails. Its rows (LoonComponentDVId) are missing, while the
    // derived totals and the file name are still written and the run returns true.
    voerUit("UPDATE MSysQueries SET SQL = 'INSERT INTO qs_GeenTabel VALUES (:pIhPId)' WHERE Name = 'qs_qdVerzamelloonstaatIns1'");
    EXPECT_TRUE(verwerk());
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_TRUE(m_meldingen.last().text.contains("qs_GeenTabel"));
    EXPECT_EQ(aantal("qs_VerzamelLoonStaat", "LoonComponentDVId IS NOT NULL"), 0);
    EXPECT_GT(aantal("qs_VerzamelLoonStaat", "LoonComponentDVHId IS NOT NULL"), 0);
    EXPECT_EQ(waarde("SELECT NaamBestand FROM qs_InhoudingsPlichtige"), "Loon 2005.xas");
}

// The investigation name marks a whole employer: a run that cannot record it fails, and the
// transaction takes back everything else the run wrote.
TEST_F(VerwerkLoonGegevensTest, ARunThatCannotRecordTheInvestigationNameFailsAndLeavesNothing)
{
    // Recording the names fails at the last step. This gives two messages, the engine's text first
    // and then the fixed failure text.
    voerUit("UPDATE MSysQueries SET SQL = 'UPDATE qs_GeenTabel SET x = :pBestand || :pBeoordeling || :pIhPId' "
            "WHERE Name = 'qs_qdInhoudingsPlichtigeUpd'");
    EXPECT_FALSE(verwerk());
    ASSERT_EQ(m_meldingen.count(), 2);
    EXPECT_TRUE(m_meldingen.messages()[0].text.contains("qs_GeenTabel"));
    EXPECT_EQ(m_meldingen.last().text, "Initialiseren van de database is mislukt! Deze inhoudingsplichtige is niet geladen!");
    for (const char* tabel : {"qs_InhoudingsPlichtige", "qs_Werknemer", "qs_LoonStaat", "qs_VerzamelLoonStaat",
                              "_qs_metaloonslip", "qs_Bereken"})
        EXPECT_EQ(aantal(tabel), 0) << tabel;
}

TEST_F(VerwerkLoonGegevensTest, WithoutAReadableEmployerIdNothingRuns)
{
    const struct {
        const char* geval;
        const char* sql;
        int meldingen;
    } gevallen[] = {
        {"no employer", "DELETE FROM qs_InhoudingsPlichtige", 0},
        {"query missing", "DELETE FROM MSysQueries WHERE Name = 'qs_qdMaxInhpSel'", 0},
        {"query fails", "UPDATE MSysQueries SET SQL = 'SELECT Max(x) AS InhpId FROM qs_GeenTabel' "
                        "WHERE Name = 'qs_qdMaxInhpSel'", 1},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.geval);
        // Each case starts from a rebuilt database: teardown, file removed, setup. No case sees
        // another case's writes.
        TearDown();
        std::filesystem::remove(m_database);
        SetUp();
        // Drops any messages from setup, so only this run's messages are counted.
        m_meldingen.clear();
        voerUit(geval.sql);
        EXPECT_FALSE(verwerk());
        EXPECT_EQ(m_meldingen.count(), geval.meldingen);
        // No wage statement, no placeholder component and no resolved hour code may exist.
        EXPECT_EQ(aantal("qs_LoonStaat"), 0);
        EXPECT_EQ(aantal("qs_LoonComponent", "IdentLoonComponent IS NULL"), 0);
        EXPECT_EQ(aantal("qs_UrenRegistratie", "SoortUrenId IS NOT NULL"), 0);
    }
}

// The disk fills when the counts begin. The look-up of the payment order's query comes after the
// refused write and succeeds; the refusal is still what the run leaves for the import to name,
// and the pipeline tells nothing itself.
TEST_F(VerwerkLoonGegevensTest, ALookUpAfterARefusedCountLeavesTheRefusalForTheImportToName)
{
    const KleineCache kleineCache;
    std::optional<VolleSchijf> vol;
    // The progress callback creates VolleSchijf when the counting step is announced. Per the
    // test's own comment, writes from then on are refused.
    const kpw::VoortgangsMelder vulBijTellingen = [&](const QString& tekst) {
        if (tekst.startsWith(QStringLiteral("Uitvoeren van tellingen")))
            vol.emplace();
    };
    // Clears the error so that LastError afterwards reflects only this run.
    dao::ClearError();
    const bool gelukt = kpw::VerwerkLoonGegevens(m_database, "/dossiers/2005/Loon 2005.xas", "Controle 2005", 0, 1,
                                                 vulBijTellingen);
    const dao::Error fout = dao::LastError();
    const bool gevuld = vol.has_value();
    // The flag and the error are taken before vol is released. The later query then runs with
    // writes no longer refused.
    vol.reset();
    ASSERT_TRUE(gevuld);
    EXPECT_FALSE(gelukt);
    EXPECT_EQ(fout.Number, dao::errDiskFull) << fout.Description;
    EXPECT_EQ(m_meldingen.count(), 0);
    // The investigation name was never recorded, so no employer row has one.
    EXPECT_EQ(waarde("SELECT count(*) FROM qs_InhoudingsPlichtige WHERE NaamBeoordeling IS NOT NULL"), "0");
}

TEST_F(VerwerkLoonGegevensTest, ADatabaseThatCannotBeOpenedShowsOneMessageAndNoProgress)
{
    // The database path lies in a folder that does not exist, so it cannot be opened. The run
    // shows one message and reports no progress.
    EXPECT_FALSE(kpw::VerwerkLoonGegevens(m_map.pad("ontbreekt/KPWXAS.mdb"), "a.xas", "x", 0, 1, voortgang()));
    EXPECT_EQ(m_meldingen.count(), 1);
    EXPECT_TRUE(m_voortgang.isEmpty());
}

} // namespace
