// The working databases: creating, checking and replacing the ledger and payroll databases
// as the global connection, in a temporary data folder.
#include "WerkDatabaseOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "OpenTabDatabase.h"

#include <ui/UserFolders.h>

#include <filesystem>

using namespace kpw;
using namespace kpwtest;

namespace {

// Versie table as an older ledger would have it. It is used to build outdated files below.
const std::string kVersieTabel = "CREATE TABLE Versie(RecID INTEGER PRIMARY KEY, ApplicatieVersie TEXT(50) COLLATE NOCASE);";
// A file of 4096 'x' bytes, which SQLite cannot open as a database.
const std::string kGeenDatabase(4096, 'x');

// Fixture for the two working databases in the temporary folder: the ledger KPW.mdb, opened for
// tabs 0 and 1, and the payroll database KPWXAS.mdb, opened for tab 2.
class OpenTabDatabaseTest : public WerkDatabaseOmgeving {
protected:
    std::string grootboek() const { return m_map.pad("KPW.mdb"); }
    std::string loon() const { return m_map.pad("KPWXAS.mdb"); }

    // A template of the current structure in the temporary folder.
    void gebruikSjabloon()
    {
        // Builds a current payroll database (Kalpawerk, 2.2) as the template and registers it with
        // ZetSjabloonPad. OpenTabDatabase(2) then copies this file and not the shipped one.
        const std::string sjabloon = m_map.pad("sjabloon.022");
        maakLoonDatabase(sjabloon, "Kalpawerk", "2.2");
        ZetSjabloonPad(sjabloon);
    }
};

TEST_F(OpenTabDatabaseTest, MissingLedgerDatabaseIsCreatedWithItsVersion)
{
    // With no file present, tab 0 creates the ledger and makes it both the shared connection's
    // file and the global gDatabase.
    ASSERT_TRUE(OpenTabDatabase(0));
    EXPECT_EQ(GedeeldeVerbinding::instantie().bestand(), grootboek());
    ASSERT_TRUE(gDatabase && gDatabase->IsOpen());
    EXPECT_EQ(GeefDbVersie(gDatabase.get()), "2.2");
    EXPECT_EQ(telRijen(grootboek(), "Versie"), 1);
    EXPECT_EQ(m_meldingen.count(), 0);

    // The created Versie table has an auto-increment long RecID, a 50-character text
    // ApplicatieVersie and one index, "naamindex".
    std::shared_ptr<dao::TableDef> versie = gDatabase->TableDefs().Item("Versie");
    ASSERT_TRUE(versie);
    ASSERT_EQ(versie->Fields().size(), 2u);
    EXPECT_EQ(versie->Fields()[0].Name(), "RecID");
    EXPECT_EQ(versie->Fields()[0].Type(), dao::dbLong);
    EXPECT_NE(versie->Fields()[0].Attributes() & dao::dbAutoIncrField, 0);
    EXPECT_EQ(versie->Fields()[1].Name(), "ApplicatieVersie");
    EXPECT_EQ(versie->Fields()[1].Type(), dao::dbText);
    EXPECT_EQ(versie->Fields()[1].Size(), 50);
    ASSERT_EQ(versie->Indexes().size(), 1u);
    EXPECT_EQ(versie->Indexes()[0].Name(), "naamindex");
}

TEST_F(OpenTabDatabaseTest, CurrentLedgerDatabaseIsKept)
{
    ASSERT_TRUE(OpenTabDatabase(0));
    // An extra table that is still there after reopening through tab 1 shows that a ledger at the
    // current version is kept as it is.
    ASSERT_TRUE(gDatabase->Execute("CREATE TABLE \"test2024_vonkelier\"(Type TEXT(10))"));
    ASSERT_TRUE(OpenTabDatabase(1));
    EXPECT_EQ(telRijen(grootboek(), "test2024_vonkelier"), 0);
    EXPECT_EQ(m_meldingen.count(), 0);
}

// One outdated ledger: naam becomes the test name, sql builds the old file, and meldingen is the
// number of messages expected while it is replaced.
struct VerouderdGeval {
    const char* naam;
    std::string sql;
    int meldingen;
};

class VerouderdeGrootboekDatabase : public OpenTabDatabaseTest,
                                    public ::testing::WithParamInterface<VerouderdGeval> {};

TEST_P(VerouderdeGrootboekDatabase, IsRecreatedEmpty)
{
    // The marker table oud_vonkelier lets the test prove that the file was recreated and not
    // patched.
    maakDatabase(grootboek(), GetParam().sql + "CREATE TABLE oud_vonkelier(Type TEXT(10));");
    ASSERT_TRUE(OpenTabDatabase(1));
    EXPECT_EQ(leesWaarde(grootboek(), "SELECT ApplicatieVersie FROM Versie"), "2.2");
    EXPECT_EQ(leesWaarde(grootboek(), "SELECT count(*) FROM sqlite_master WHERE name = 'oud_vonkelier'"), "0");
    EXPECT_EQ(m_meldingen.count(), GetParam().meldingen);
}

// An earlier version, a missing Versie table and a lower-case "versie" table are each recreated
// silently. An empty Versie table and a NULL version are recreated too, but each gives one
// message.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, VerouderdeGrootboekDatabase,
    ::testing::Values(
        VerouderdGeval{"vorigeVersie", kVersieTabel + "INSERT INTO Versie(ApplicatieVersie) VALUES('2.1');", 0},
        VerouderdGeval{"zonderVersieTabel", "CREATE TABLE iets(x LONG);", 0},
        VerouderdGeval{"versieInKleineLetters",
                       "CREATE TABLE versie(RecID INTEGER PRIMARY KEY, ApplicatieVersie TEXT(50));"
                       "INSERT INTO versie(ApplicatieVersie) VALUES('2.2');",
                       0},
        VerouderdGeval{"legeVersieTabel", kVersieTabel, 1},
        VerouderdGeval{"legeVersie", kVersieTabel + "INSERT INTO Versie(ApplicatieVersie) VALUES(NULL);", 1}),
    [](const auto& info) { return std::string(info.param.naam); });

TEST_F(OpenTabDatabaseTest, UnreadableLedgerDatabaseIsReportedAndLeftAlone)
{
    // Unreadable content makes the open fail with one critical message and leaves every byte of
    // the file in place.
    schrijfBestand(grootboek(), kGeenDatabase);
    EXPECT_FALSE(OpenTabDatabase(0));
    EXPECT_TRUE(bestandsInhoud(grootboek()) == kGeenDatabase);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    EXPECT_EQ(m_meldingen.last().title, "Kalpawerk");
}

TEST_F(OpenTabDatabaseTest, LedgerDatabaseWithADamagedVersionTableIsLeftAlone)
{
    // With 4096-byte pages and Versie at root page 2, that table's page spans bytes 4096 to 8191.
    // Filling it with 0xff damages only the version table.
    maakDatabase(grootboek(), "PRAGMA page_size = 4096;" + kVersieTabel
                                  + "INSERT INTO Versie(ApplicatieVersie) VALUES('2.1');");
    ASSERT_EQ(leesWaarde(grootboek(), "SELECT rootpage FROM sqlite_master WHERE name = 'Versie'"), "2");
    std::string inhoud = bestandsInhoud(grootboek());
    ASSERT_GE(inhoud.size(), 8192u);
    inhoud.replace(4096, 4096, std::string(4096, '\xff'));
    schrijfBestand(grootboek(), inhoud);

    // The open fails with one message, and the damaged page still being there shows that the file
    // was not recreated.
    EXPECT_FALSE(OpenTabDatabase(0));
    // Opening sets the header's journal mode; the damaged page itself is still there.
    EXPECT_TRUE(bestandsInhoud(grootboek()).substr(4096, 4096) == std::string(4096, '\xff'));
    EXPECT_EQ(m_meldingen.count(), 1);
}

TEST_F(OpenTabDatabaseTest, OldGlobalConnectionIsClosedBeforeTheFileIsReplaced)
{
    ASSERT_TRUE(OpenTabDatabase(0));
    // The old connection is held so the test can check it. The version is lowered to force a
    // replacement, and the replacement must close this connection first.
    std::shared_ptr<dao::Database> oud = gDatabase;
    ASSERT_TRUE(oud->Execute("UPDATE Versie SET ApplicatieVersie = '2.1'"));
    ASSERT_TRUE(OpenTabDatabase(1));
    EXPECT_FALSE(oud->IsOpen());
    EXPECT_EQ(GeefDbVersie(gDatabase.get()), "2.2");
}

TEST_F(OpenTabDatabaseTest, MissingDataFolderFailsWithAMessage)
{
    // A data folder two levels below a missing folder: the ledger cannot be created and one
    // message is shown.
    gDataPad = m_map.pad("ontbreekt/dieper");
    EXPECT_FALSE(OpenTabDatabase(0));
    EXPECT_EQ(m_meldingen.count(), 1);

    gebruikSjabloon();
    // Cleared so that only the payroll failure is counted. Its text gives the full path of the
    // file that could not be made.
    m_meldingen.clear();
    EXPECT_FALSE(OpenTabDatabase(2));
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text.toStdString(),
              "Onderzoek " + m_map.pad("ontbreekt/dieper/KPWXAS.mdb") + " kon niet worden aangemaakt!");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
}

TEST_F(OpenTabDatabaseTest, PayrollDatabaseIsCopiedFromTheTemplateAndAccepted)
{
    gebruikSjabloon();
    // The payroll database is copied from the template. A row added afterwards survives the second
    // open, so a current copy is kept and TestLoonDatabase accepts it.
    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_EQ(GedeeldeVerbinding::instantie().bestand(), loon());
    ASSERT_TRUE(gDatabase && gDatabase->IsOpen());
    ASSERT_TRUE(gDatabase->Execute("INSERT INTO qs_Werknemer(Id) VALUES(7)"));

    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_EQ(telRijen(loon(), "qs_Werknemer", "Id = 7"), 1);
    EXPECT_TRUE(TestLoonDatabase(loon()));
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(OpenTabDatabaseTest, ShippedTemplateMakesACurrentPayrollDatabaseAndAnOutdatedCopyIsReplaced)
{
    // Without gebruikSjabloon the shipped template is used. Lowering qs_Beheer's version makes the
    // next open replace the file, so the employer row is gone and the version is 2.2 again.
    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_TRUE(TestLoonDatabase(loon()));
    ASSERT_TRUE(gDatabase->Execute("UPDATE qs_Beheer SET VersieApplicatie = '2.1'"));
    ASSERT_TRUE(gDatabase->Execute("INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, Naam) VALUES(7, 'Oud')"));

    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_EQ(telRijen(loon(), "qs_InhoudingsPlichtige"), 0);
    EXPECT_EQ(leesWaarde(loon(), "SELECT VersieApplicatie FROM qs_Beheer"), "2.2");
    EXPECT_EQ(m_meldingen.count(), 0);
}

// The loader writes an employer without the investigation name, which the post-import run
// records last: an import killed in between must not leave the employer in the tree.
TEST_F(OpenTabDatabaseTest, PayrollEmployerWhoseImportDidNotFinishIsDeletedOnOpening)
{
    ASSERT_TRUE(OpenTabDatabase(2));
    // Employer 2 has no NaamBeoordeling. On reopening, it and its employee 6 are deleted, while
    // employer 1 and employee 5 stay.
    ASSERT_TRUE(gDatabase->Execute("INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, Naam, NaamBeoordeling) "
                                   "VALUES(1, 'Heel', 'Controle'), (2, 'Half', NULL)"));
    ASSERT_TRUE(gDatabase->Execute("INSERT INTO qs_Werknemer(WerknemerId, InhoudingsPlichtigeId) VALUES(5, 1), (6, 2)"));

    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_EQ(leesWaarde(loon(), "SELECT group_concat(Naam) FROM qs_InhoudingsPlichtige"), "Heel");
    EXPECT_EQ(leesWaarde(loon(), "SELECT group_concat(WerknemerId) FROM qs_Werknemer"), "5");
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(OpenTabDatabaseTest, PayrollDatabaseWithADamagedAdministrationTableIsLeftAlone)
{
    gebruikSjabloon();
    maakLoonDatabase(loon(), "Kalpawerk", "2.2");
    // Page size and the root page of qs_Beheer give the byte range to damage.
    const long pagina = std::stol(leesWaarde(loon(), "PRAGMA page_size"));
    const long wortel = std::stol(leesWaarde(loon(), "SELECT rootpage FROM sqlite_master WHERE name = 'qs_Beheer'"));
    std::string inhoud = bestandsInhoud(loon());
    // Pages count from 1, so page n starts at (n-1) times the page size. For example, root page 3
    // with 4096-byte pages starts at byte 8192.
    const auto begin = static_cast<size_t>((wortel - 1) * pagina);
    ASSERT_GE(inhoud.size(), begin + static_cast<size_t>(pagina));
    const std::string kapot(static_cast<size_t>(pagina), '\xff');
    inhoud.replace(begin, kapot.size(), kapot);
    schrijfBestand(loon(), inhoud);

    EXPECT_FALSE(OpenTabDatabase(2));
    // The open fails, and the damaged bytes are still in the file, so it was not replaced by the
    // template.
    EXPECT_TRUE(bestandsInhoud(loon()).substr(begin, kapot.size()) == kapot) << "the file was replaced";
    EXPECT_GE(m_meldingen.count(), 1);
}

// Product and version written into qs_Beheer of a payroll database that is then expected to be
// replaced.
struct BeheerGeval {
    const char* naam;
    const char* product;
    const char* versie;
};

class VerouderdeLoonDatabase : public OpenTabDatabaseTest, public ::testing::WithParamInterface<BeheerGeval> {};

TEST_P(VerouderdeLoonDatabase, IsReplacedByAFreshCopy)
{
    gebruikSjabloon();
    // Builds the outdated payroll file with one employee row. TestLoonDatabase must reject it
    // before the open replaces it.
    maakLoonDatabase(loon(), GetParam().product, GetParam().versie);
    maakDatabase(loon(), "INSERT INTO qs_Werknemer(Id) VALUES(7);");
    EXPECT_FALSE(TestLoonDatabase(loon()));

    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_EQ(telRijen(loon(), "qs_Werknemer"), 0);
    EXPECT_EQ(leesWaarde(loon(), "SELECT NaamApplicatie || '/' || VersieApplicatie FROM qs_Beheer"), "Kalpawerk/2.2");
    EXPECT_TRUE(gDatabase && gDatabase->IsOpen());
}

// An older version, another application name and the right name in lower case are each rejected,
// so the name check is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Gevallen, VerouderdeLoonDatabase,
                         ::testing::Values(BeheerGeval{"vorigeVersie", "Kalpawerk", "2.1"},
                                           BeheerGeval{"andereApplicatie", "Rekenwerk", "2.2"},
                                           BeheerGeval{"naamInKleineLetters", "kalpawerk", "2.2"}),
                         [](const auto& info) { return std::string(info.param.naam); });

TEST_F(OpenTabDatabaseTest, PayrollDatabaseOpenAsGlobalConnectionIsStillReplaced)
{
    gebruikSjabloon();
    // The payroll file that is open as the global connection is still replaced once its version is
    // lowered.
    ASSERT_TRUE(OpenTabDatabase(2));
    ASSERT_TRUE(gDatabase->Execute("UPDATE qs_Beheer SET VersieApplicatie = '2.1'"));
    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_EQ(leesWaarde(loon(), "SELECT VersieApplicatie FROM qs_Beheer"), "2.2");
}

TEST_F(OpenTabDatabaseTest, UnreadablePayrollDatabaseIsReportedAndLeftAlone)
{
    gebruikSjabloon();
    // Unreadable payroll content: the open fails with at least one message and the file is left
    // untouched.
    schrijfBestand(loon(), kGeenDatabase);
    EXPECT_FALSE(OpenTabDatabase(2));
    EXPECT_TRUE(bestandsInhoud(loon()) == kGeenDatabase);
    EXPECT_GE(m_meldingen.count(), 1);
}

TEST_F(OpenTabDatabaseTest, MissingTemplateIsReported)
{
    // With no template file, the open gives one message naming the payroll path and creates
    // nothing.
    ZetSjabloonPad(m_map.pad("ontbreekt.022"));
    EXPECT_FALSE(OpenTabDatabase(2));
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text.toStdString(), "Onderzoek " + loon() + " kon niet worden aangemaakt!");
    EXPECT_FALSE(std::filesystem::exists(loon()));
}

TEST_F(OpenTabDatabaseTest, OtherTabDoesNothing)
{
    // Any tab other than 0, 1 or 2 succeeds without opening a database or creating a file.
    EXPECT_TRUE(OpenTabDatabase(3));
    EXPECT_FALSE(gDatabase);
    EXPECT_FALSE(std::filesystem::exists(grootboek()));
}

TEST_F(OpenTabDatabaseTest, TableTestsDifferOnSystemTables)
{
    ASSERT_TRUE(OpenTabDatabase(0));
    // TabelBestaat finds "VERSIE" in any case, does not report MSysQueries, and returns false for
    // a null database.
    EXPECT_TRUE(TabelBestaat(gDatabase.get(), "VERSIE"));
    EXPECT_TRUE(TabelGevonden(gDatabase.get(), "versie"));
    EXPECT_FALSE(TabelBestaat(gDatabase.get(), "Ontbreekt"));
    EXPECT_FALSE(TabelGevonden(gDatabase.get(), "Ontbreekt"));
    EXPECT_FALSE(TabelBestaat(gDatabase.get(), "MSysQueries"));
    EXPECT_FALSE(TabelBestaat(nullptr, "Versie"));
}

// The shipped settings file puts the data folder, and so both working databases, under the
// user's home folder.
TEST(KpwOptsTest, ShippedFoldersLieUnderTheHomeFolder)
{
    // Reads the settings file shipped beside the program. The path is cleared afterwards so other
    // tests do not read it.
    gIniPad = ui::programFolder() + "/KPWOPTS.INI";
    EXPECT_EQ(LeesIniWaarde("DATAPAD", ""), ui::homeFolder() + "/Kalpawerk/data");
    EXPECT_EQ(LeesIniWaarde("DOSSIERPAD", ""), ui::homeFolder());
    gIniPad.clear();
}

TEST(DatabasePadTest, JoinsDataFolderAndName)
{
    // DatabasePad trims spaces around the folder, adds a separator only when one is missing, and
    // keeps a backslash folder as written. A blank folder gives the bare name.
    const struct {
        const char* map;
        const char* pad;
    } gevallen[] = {
        {"", "KPW.mdb"},
        {"   ", "KPW.mdb"},
        {"/data", "/data/KPW.mdb"},
        {"/data/", "/data/KPW.mdb"},
        {"  /data  ", "/data/KPW.mdb"},
        {"C:\\data\\", "C:\\data\\KPW.mdb"},
    };
    for (const auto& geval : gevallen) {
        gDataPad = geval.map;
        EXPECT_EQ(DatabasePad("KPW.mdb"), geval.pad) << '"' << geval.map << '"';
    }
    gDataPad.clear();
}

} // namespace
