// Deleting and finding one employer, on a copy of the shipped payroll template. The fixture
// adds a column Eig to every payroll table that tags each row with the employer it belongs
// to, so a test can count what is left per employer.
#include "WerkDatabaseOmgeving.h"
#include "../../AnderProgramma.h"
#include "../../Schrijfbeperking.h"

#include "Algemeen.h"
#include "CData.h"
#include "GedeeldeVerbinding.h"
#include "CDatabase.h"
#include "Inhoudingsplichtige.h"
#include "OpenTabDatabase.h"
#include "VerwerkLoonGegevens.h"

#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

using namespace kpw;
using namespace kpwtest;

namespace {

// The payroll tables that keep rows of employers, as the template lists them: every table with a
// column that ties a row to an employer or to its employees, periods or payments, but the scratch
// tables emptied before each fill. A table that the template gains is checked as well.
std::vector<std::string> werkgeverTabellen(const std::string& pad)
{
    // The underscores are escaped because LIKE reads a bare _ as any one character; with ESCAPE
    // only names that really begin with "_kpw_" are left out. Tables are kept when they have any
    // of the four id columns, and the inner ORDER BY sorts the names so the list comes out sorted.
    const std::string namen = leesWaarde(
        pad, "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_schema AS S WHERE type = 'table' "
             "AND name NOT LIKE '\\_kpw\\_%' ESCAPE '\\' AND name NOT IN ('_qs_tempvls', 'qs_Bereken') AND EXISTS "
             "(SELECT 1 FROM pragma_table_info(S.name) WHERE name IN ('InhoudingsPlichtigeId', 'WerknemerId', "
             "'LoonTijdvakId', 'LoonBetalingsComponentId')) ORDER BY name)");
    std::vector<std::string> uit;
    // The comma-joined names are split back one per getline call. An empty string yields no names,
    // which the size check in SetUp then stops.
    std::stringstream lijst(namen);
    for (std::string naam; std::getline(lijst, naam, ',');)
        uit.push_back(naam);
    return uit;
}

// Employer e with one employee (10e), period (100e) and payment (1000e) and a row in every
// table; the rows that hang on the employee or the period carry no employer id themselves.
std::string werkgeverRijen(int e)
{
    // The ids are spread by powers of ten so the two employers never share one. For e = 2 the
    // employee is 20, the period 200 and the payment 2000.
    const std::string E = std::to_string(e), W = std::to_string(10 * e), P = std::to_string(100 * e),
                      B = std::to_string(1000 * e);
    // Every row gets Eig = e, even the rows keyed only by employee, period or payment, so rijenVan
    // can count per employer. qs_Adres gets two rows: one tied to the employer and one to the
    // employee. The second one's id is the text e followed by "1", which gives 11 for e = 1 and 21
    // for e = 2.
    return "INSERT INTO _qs_BetalingVolgorde(LoonBetalingsComponentId, InhoudingsPlichtigeId, LoonComponentId, "
           "Volgorde, Eig) VALUES(" + B + ", " + E + ", " + B + ", 1, " + E + ");"
           "INSERT INTO _qs_metaloonslip(InhoudingsPlichtigeId, LoonComponentId, Waarde, Eig) VALUES(" + E + ", " + E
           + ", 5.0, " + E + ");"
           "INSERT INTO _qs_TempLoonstaat(InhoudingsPlichtigeId, WerknemerId, Eig) VALUES(" + E + ", " + W + ", " + E + ");"
           "INSERT INTO qs_VerzamelLoonStaat(InhoudingsPlichtigeId, WerknemerId, Waarde, Eig) VALUES(" + E + ", " + W
           + ", 1.0, " + E + ");"
           "INSERT INTO qs_LoonStaat(InhoudingsPlichtigeId, WerknemerId, Waarde, Eig) VALUES(" + E + ", " + W + ", 1.0, "
           + E + ");"
           "INSERT INTO qs_BetalingControle(LoonBetalingsComponentId, Eig) VALUES(" + B + ", " + E + ");"
           "INSERT INTO qs_LoonBetalingsComponent(LoonBetalingsComponentId, LoonTijdvakId, WerknemerId,"
           " InhoudingsPlichtigeId, Eig) VALUES(" + B + ", " + P + ", " + W + ", " + E + ", " + E + ");"
           "INSERT INTO qs_LoonComponent(LoonComponentId, InhoudingsPlichtigeId, Eig) VALUES(" + B + ", " + E + ", " + E
           + ");"
           "INSERT INTO qs_UrenRegistratie(UrenRegistratieId, LoonTijdvakId, WerknemerId, Eig) VALUES(" + E + ", " + P
           + ", " + W + ", " + E + ");"
           "INSERT INTO qs_GrondPremieLoon(GrondPremieLoonId, LoonTijdvakId, Eig) VALUES(" + E + ", " + P + ", " + E + ");"
           "INSERT INTO qs_LoonTijdvak(LoonTijdvakId, InhoudingsPlichtigeId, Eig) VALUES(" + P + ", " + E + ", " + E + ");"
           "INSERT INTO qs_InkomstenverhoudingVar(InkomstenVerhoudingVarId, InhoudingsPlichtigeId, Eig) VALUES(" + E
           + ", " + E + ", " + E + ");"
           "INSERT INTO qs_InkomstenVerhoudingVast(InkomstenVerhoudingVastId, WerknemerId, InhoudingsPlichtigeId, Eig)"
           " VALUES(" + E + ", " + W + ", " + E + ", " + E + ");"
           "INSERT INTO qs_WnLegitimatie(WnLegitimatieId, WerknemerId, Eig) VALUES(" + E + ", " + W + ", " + E + ");"
           "INSERT INTO qs_Adres(AdresId, InhoudingsPlichtigeId, WerknemerId, Eig) VALUES(" + E + ", " + E + ", NULL, "
           + E + ");"
           "INSERT INTO qs_Adres(AdresId, InhoudingsPlichtigeId, WerknemerId, Eig) VALUES(" + E + "1, NULL, " + W + ", "
           + E + ");"
           "INSERT INTO qs_Werknemer(WerknemerId, InhoudingsPlichtigeId, Eig) VALUES(" + W + ", " + E + ", " + E + ");"
           "INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, Naam, Belastingjaar, Eig) VALUES(" + E
           + ", 'Werkgever " + E + "', 2024, " + E + ");";
}

// Builds one ALTER TABLE per listed table, with the name quoted. The inserts of werkgeverRijen
// name Eig, so this batch has to run first. A table that werkgeverRijen fills but that is missing
// from the list would make its insert fail.
std::string eigenaarKolommen(const std::vector<std::string>& tabellen)
{
    std::string sql;
    for (const std::string& tabel : tabellen)
        sql += "ALTER TABLE \"" + tabel + "\" ADD COLUMN Eig LONG;";
    return sql;
}

class InhoudingsplichtigeTest : public WerkDatabaseOmgeving {
protected:
    // The template copy gets the Eig columns and both employers in one BEGIN/COMMIT batch, so
    // every test starts from the same two fully filled employers.
    void SetUp() override
    {
        WerkDatabaseOmgeving::SetUp();
        std::filesystem::copy_file(SjabloonPad(), pad());
        m_tabellen = werkgeverTabellen(pad());
        // werkgeverRijen fills seventeen tables, so a shorter list means the query dropped a
        // table. An ASSERT in SetUp stops the test before it runs.
        ASSERT_GE(m_tabellen.size(), 17u);
        maakDatabase(pad(), "BEGIN;" + eigenaarKolommen(m_tabellen) + werkgeverRijen(1) + werkgeverRijen(2) + "COMMIT;");
    }
    void TearDown() override
    {
        if (m_db)
            m_db->Close();
        WerkDatabaseOmgeving::TearDown();
    }

    std::string pad() const { return m_map.pad("KPWXAS.mdb"); }
    // Each call replaces m_db, so the fixture keeps only the latest connection. Tests that open
    // more than once close the previous one first.
    dao::Database* open()
    {
        m_db = GedeeldeVerbinding::instantie().workspace()->OpenDatabase(pad());
        return m_db.get();
    }
    // Counts by path through telRijen rather than through m_db, so the count sees what was written
    // to the file.
    long rijenVan(int e, const std::string& tabel) const { return telRijen(pad(), tabel, "Eig = " + std::to_string(e)); }

    // Owns the connection that open() returned last; TearDown closes it if there is one.
    std::shared_ptr<dao::Database> m_db;
    std::vector<std::string> m_tabellen;
};

// After employer 1 is deleted, each table still holds employer 2's single row. qs_Adres is the
// exception: it holds two rows, the employer's address and the employee's.
TEST_F(InhoudingsplichtigeTest, DeletesEveryRowOfOneEmployerAndNoneOfAnother)
{
    ASSERT_TRUE(VerwijderInhoudingsplichtige(open(), 1));
    EXPECT_EQ(m_meldingen.count(), 0);
    for (const std::string& tabel : m_tabellen) {
        EXPECT_EQ(rijenVan(1, tabel), 0) << tabel;
        EXPECT_EQ(rijenVan(2, tabel), tabel == "qs_Adres" ? 2 : 1) << tabel;
    }
}

TEST_F(InhoudingsplichtigeTest, FailureHalfwayDeletesNothing)
{
    // The employees' addresses come after thirteen successful deletes.
    maakDatabase(pad(), "ALTER TABLE qs_Adres RENAME TO qs_AdresOud;");
    // The delete reports its failure itself, with exactly one critical message.
    EXPECT_FALSE(VerwijderInhoudingsplichtige(open(), 1));
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Verwijderen van deze inhoudingsplichtige is mislukt!");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    m_db->Close();
    // qs_Adres is skipped because after the rename no table of that name is left to count. Each
    // other table still holds employer 1's row, so the deletes that ran before the failure were
    // undone.
    for (const std::string& tabel : m_tabellen) {
        if (tabel != "qs_Adres") {
            EXPECT_EQ(rijenVan(1, tabel), 1) << tabel;
        }
    }
}

// Another program that holds the payroll file's write lock past the busy time: nothing is
// deleted, and the auditor is told that the file is in use; once it let go, the delete goes.
TEST_F(InhoudingsplichtigeTest, ADeleteWhileAnotherProgramWritesTheFileNamesItAndDeletesNothing)
{
    dao::Database* db = open();
    ASSERT_NE(db, nullptr);
    {
        // The other program exists only within this block, so its lock is let go before the
        // message and the row counts are checked.
        AnderProgramma ander(pad(), AnderProgramma::Schrijfslot, -1);
        // Without a held lock the failing delete below would prove nothing.
        ASSERT_TRUE(ander.holdt());
        EXPECT_FALSE(VerwijderInhoudingsplichtige(db, 1));
        EXPECT_EQ(ander.laatLos(), 0);
    }
    // The one message joins its four lines with "\r\n" and names the file by its bare name.
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text.toStdString(),
              "Verwijderen van deze inhoudingsplichtige is mislukt!\r\n"
              "De database KPWXAS.mdb is in gebruik door een ander programma.\r\n"
              "Sluit dat programma of wacht tot het klaar is en verwijder de inhoudingsplichtige daarna opnieuw.\r\n"
              "Er is niets verwijderd.");
    // Counts are compared with > 0 rather than 1 because qs_Adres holds two rows per employer.
    for (const std::string& tabel : m_tabellen)
        EXPECT_GT(rijenVan(1, tabel), 0) << tabel;
    // The same connection that failed under the lock now deletes, so the failure did not leave it
    // unusable.
    EXPECT_TRUE(VerwijderInhoudingsplichtige(db, 1));
    EXPECT_EQ(rijenVan(1, "qs_Werknemer"), 0);
}

// Without qs_InhoudingsPlichtige the delete cannot finish on a connection that CDatabase opens
// itself. Employer 2's employee and metaloonslip rows surviving show that its earlier deletes were
// undone there too.
TEST_F(InhoudingsplichtigeTest, FailureOnAConnectionOfAnotherWorkspaceDeletesNothing)
{
    maakDatabase(pad(), "DROP TABLE qs_InhoudingsPlichtige;");
    CDatabase eigen;
    ASSERT_TRUE(eigen.Init(pad()));
    EXPECT_FALSE(VerwijderInhoudingsplichtige(eigen.DatabaseObject().get(), 2));
    eigen.closeDb();
    EXPECT_EQ(rijenVan(2, "qs_Werknemer"), 1);
    EXPECT_EQ(rijenVan(2, "_qs_metaloonslip"), 1);
}

// The delete runs inside a transaction the workspace began. It leaves that transaction open, and
// the rollback brings employer 1's rows back.
TEST_F(InhoudingsplichtigeTest, DeletionJoinsATransactionOfItsWorkspace)
{
    dao::Database* db = open();
    dao::Workspace* workspace = GedeeldeVerbinding::instantie().workspace();
    ASSERT_TRUE(workspace->BeginTrans());
    EXPECT_TRUE(VerwijderInhoudingsplichtige(db, 1));
    EXPECT_TRUE(workspace->InTransaction());
    ASSERT_TRUE(workspace->Rollback());
    EXPECT_EQ(rijenVan(1, "qs_InhoudingsPlichtige"), 1);
    EXPECT_EQ(rijenVan(1, "qs_Werknemer"), 1);
}

// The file holds none of the payroll tables, so true with no message for 0 and -4 shows that ids
// below 1 return before any table is touched.
TEST_F(InhoudingsplichtigeTest, NoPositiveIdDeletesNothing)
{
    maakDatabase(m_map.pad("leeg.mdb"), "CREATE TABLE x(y LONG);");
    std::shared_ptr<dao::Database> leeg =
        GedeeldeVerbinding::instantie().workspace()->OpenDatabase(m_map.pad("leeg.mdb"));
    EXPECT_TRUE(VerwijderInhoudingsplichtige(leeg.get(), 0));
    EXPECT_TRUE(VerwijderInhoudingsplichtige(leeg.get(), -4));
    EXPECT_EQ(m_meldingen.count(), 0);
    leeg->Close();
}

// NULL and '' are treated alike, a second name follows after ", ", and a number goes before the
// year inside the brackets. For example: 'de Bol' with '123456789L01' gives "Bakkerij, de Bol
// (123456789L01, 2024)".
TEST_F(InhoudingsplichtigeTest, DisplayTextOfAnEmployer)
{
    const struct {
        const char* tweedeNaam;
        const char* nummer;
        const char* tekst;
    } gevallen[] = {
        {"NULL", "NULL", "Bakkerij (2024)"},
        {"''", "''", "Bakkerij (2024)"},
        {"'de Bol'", "NULL", "Bakkerij, de Bol (2024)"},
        {"NULL", "'123456789L01'", "Bakkerij (123456789L01, 2024)"},
        {"'de Bol'", "'123456789L01'", "Bakkerij, de Bol (123456789L01, 2024)"},
    };
    for (const auto& geval : gevallen) {
        // The update is written to the file through its own path, and each case opens a fresh
        // connection to read it back.
        maakDatabase(pad(), std::string("UPDATE qs_InhoudingsPlichtige SET Naam = 'Bakkerij', TweedeNaam = ")
                                + geval.tweedeNaam + ", Loonbelastingnummer = " + geval.nummer
                                + " WHERE InhoudingsPlichtigeId = 2;");
        std::int32_t id = 2;
        std::string tekst;
        EXPECT_EQ(GeefInhoudingsplichtige(open(), id, tekst, false), 1);
        EXPECT_EQ(tekst, geval.tekst);
        // Closed each round so the next open() does not replace a connection that is still open.
        m_db->Close();
    }
}

TEST_F(InhoudingsplichtigeTest, NewestEmployer)
{
    std::int32_t id = 0;
    std::string tekst;
    // With true the passed id is not looked up. Instead id is set to the highest employer, 2 here,
    // and 1 means one was found.
    EXPECT_EQ(GeefInhoudingsplichtige(open(), id, tekst, true), 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(tekst, "Werkgever 2 (2024)");

    ASSERT_TRUE(m_db->Execute("DELETE FROM qs_InhoudingsPlichtige"));
    id = 5;
    // With no employers left it returns 0, leaves the id it was given untouched and empties the
    // text.
    EXPECT_EQ(GeefInhoudingsplichtige(m_db.get(), id, tekst, true), 0);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(tekst, "");
}

TEST_F(InhoudingsplichtigeTest, LookupInADatabaseWithoutEmployersFails)
{
    maakDatabase(pad(), "DROP TABLE qs_InhoudingsPlichtige;");
    std::int32_t id = 1;
    std::string tekst = "oud";
    Fout fout;
    // A missing table gives 0 and a pending Fout, not a message. The "oud" text is cleared, so a
    // caller never keeps a stale name.
    EXPECT_EQ(GeefInhoudingsplichtige(open(), id, tekst, false, &fout), 0);
    EXPECT_TRUE(fout.pending());
    EXPECT_EQ(tekst, "");
    EXPECT_EQ(m_meldingen.count(), 0);
}

// A delete or the start-up clean-up that the disk refuses, then a look-up that succeeds (the
// employer for the tree, a table read through the program's own connection, the newest
// employer the pipeline asks for): the refusal is still the failure on record for whoever names
// it, and nothing was deleted.
TEST_F(InhoudingsplichtigeTest, ALookUpAfterARefusedDeleteLeavesTheRefusalNamed)
{
    // The two writes are the silent kinds, which report through the error state rather than
    // through a message.
    const struct {
        const char* naam;
        std::function<bool(dao::Database&)> schrijf;
    } stappen[] = {
        {"delete", [](dao::Database& db) { return VerwijderInhoudingsplichtigeStil(&db, 1); }},
        {"start-up clean-up", [](dao::Database& db) { return VerwijderOnvoltooideWerkgevers(db); }},
    };
    // The table and newest-employer look-ups open their own CDatabase by path, so the error state
    // is also tested across connections.
    const struct {
        const char* naam;
        std::function<bool(const std::string&, dao::Database&)> zoek;
    } opzoekingen[] = {
        {"employer", [](const std::string&, dao::Database& db) {
             std::int32_t id = 2;
             std::string tekst;
             return GeefInhoudingsplichtige(&db, id, tekst, false) == 1 && tekst == "Werkgever 2 (2024)";
         }},
        {"table", [](const std::string& pad, dao::Database&) {
             CDatabase eigen;
             return eigen.Init(pad) && eigen.OpenRecordset("qs_InhoudingsPlichtige", dao::dbOpenSnapshot) != nullptr;
         }},
        {"newest employer", [](const std::string& pad, dao::Database&) {
             CDatabase eigen;
             CData data;
             data.SetDatabase(&eigen);
             return eigen.Init(pad) && data.SelectScalarValue("qs_qdMaxInhpSel", "InhpId").AsText() == "2";
         }},
    };
    dao::Database* db = open();
    ASSERT_NE(db, nullptr);
    for (const auto& stap : stappen) {
        for (const auto& opzoeking : opzoekingen) {
            SCOPED_TRACE(std::string(stap.naam) + ", " + opzoeking.naam);
            // Cleared so that the disk-full error checked next comes from this round's write and
            // not from the one before.
            dao::ClearError();
            {
                // The disk refuses writes only while this object lives, so the look-up below runs
                // on a disk that works again.
                const VolleSchijf vol;
                ASSERT_FALSE(stap.schrijf(*db));
            }
            ASSERT_EQ(dao::LastError().Number, dao::errDiskFull) << dao::LastError().Description;
            EXPECT_TRUE(opzoeking.zoek(pad(), *db)) << dao::LastError().Description;
            // A look-up that succeeds does not overwrite the recorded error, so the refusal can
            // still be reported afterwards.
            EXPECT_EQ(dao::LastError().Number, dao::errDiskFull) << dao::LastError().Description;
            EXPECT_EQ(rijenVan(1, "qs_Werknemer"), 1);
        }
    }
    // Neither the silent delete nor the clean-up showed anything to the user.
    EXPECT_EQ(m_meldingen.count(), 0);
}

} // namespace
