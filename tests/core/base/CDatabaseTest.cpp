// CDatabase against a fixture database: opening and reopening, the message rules of Execute,
// name lookups, transactions of its own workspace, and the payroll structure test.
#include "CDatabase.h"
#include "CoreDatabaseFixture.h"
#include "../../Schrijfbeperking.h"

using namespace kpw;

namespace {

// The fixture opens no CDatabase of its own; each test builds one, so states before and after Init
// can both be checked.
class CDatabaseTest : public kpwtest::CoreDatabaseFixture {
protected:
    // Reads the first field of the first row. The two marker strings keep "no recordset or no row"
    // apart from "no field 0", so a failing check says which step came up empty.
    dao::Value waarde(CDatabase& db, const std::string& sql)
    {
        auto rs = db.OpenRecordset(sql);
        if (!rs || rs->IsEOF())
            return dao::Value("<geen rij>");
        return rs->GetValue(0).value_or(dao::Value("<geen veld>"));
    }
};

} // namespace

TEST_F(CDatabaseTest, InitOpOntbrekendBestandMeldtEnEenTweedeInitLukt)
{
    CDatabase db;
    // A missing file gives one message with only an Ok button and leaves no database object
    // behind.
    EXPECT_FALSE(db.Init(m_map.pad("ontbreekt.db")));
    ASSERT_EQ(m_recorder.count(), 1);
    EXPECT_FALSE(m_recorder.last().text.isEmpty());
    EXPECT_EQ(m_recorder.last().title, "Kalpawerk");
    EXPECT_EQ(m_recorder.last().buttons, ui::Buttons::Ok);
    EXPECT_EQ(db.DatabaseObject(), nullptr);

    // The failed Init leaves the object usable: the next Init on a valid file succeeds and adds no
    // message, so the count stays at 1.
    EXPECT_TRUE(db.Init(m_pad));
    ASSERT_NE(db.DatabaseObject(), nullptr);
    EXPECT_EQ(m_recorder.count(), 1);
}

TEST_F(CDatabaseTest, InitOpExclusiefGeopendBestandMislukt)
{
    CDatabase eerste;
    // The second argument opens the file exclusively, which is what makes the plain Init of a
    // second CDatabase fail.
    ASSERT_TRUE(eerste.Init(m_pad, true));
    CDatabase tweede;
    EXPECT_FALSE(tweede.Init(m_pad));
    EXPECT_EQ(m_recorder.count(), 1);
    EXPECT_EQ(tweede.DatabaseObject(), nullptr);
}

TEST_F(CDatabaseTest, TweedeInitSluitDeEersteEnCloseDbTweemaal)
{
    kpwtest::maakDatabase(m_map.pad("tweede.db"), "CREATE TABLE x(a LONG);");
    CDatabase db;
    ASSERT_TRUE(db.Init(m_pad));
    const auto eerste = db.DatabaseObject();
    ASSERT_TRUE(db.Init(m_map.pad("tweede.db")));
    // Reopening closes the previous database object, so only the new file's tables are visible.
    EXPECT_FALSE(eerste->IsOpen());
    EXPECT_NE(db.GetTableDef("x"), nullptr);

    db.closeDb();
    EXPECT_EQ(db.DatabaseObject(), nullptr);
    // closeDb on an already closed database does nothing and shows nothing.
    db.closeDb();
    EXPECT_EQ(db.DatabaseObject(), nullptr);
    // The workspace stays: a new Init works and no message was shown on the way.
    EXPECT_TRUE(db.Init(m_pad));
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CDatabaseTest, ExecuteMeldtAlleenBijFailOnError)
{
    CDatabase db;
    ASSERT_TRUE(db.Init(m_pad));
    EXPECT_EQ(db.Execute("INSERT INTO t(Id) VALUES (1)"), -1);       // default option 128
    ASSERT_EQ(m_recorder.count(), 1);
    EXPECT_TRUE(m_recorder.last().text.contains("UNIQUE")) << m_recorder.last().text.toStdString();
    EXPECT_EQ(m_recorder.last().icon, ui::Icon::None);

    EXPECT_EQ(db.Execute("INSERT INTO t(Id) VALUES (1)", 0), -1);
    // Adding dbConsistent to dbFailOnError adds no message either, so reporting depends on more
    // than the dbFailOnError bit merely being set.
    EXPECT_EQ(db.Execute("INSERT INTO t(Id) VALUES (1)", dao::dbFailOnError | dao::dbConsistent), -1);
    EXPECT_EQ(m_recorder.count(), 1);

    EXPECT_EQ(db.Execute("UPDATE t SET Naam = 'x' WHERE Id = 99"), 0);
    // The return counts the rows changed: none for Id 99, two for the rows with IhPId 12.
    EXPECT_EQ(db.Execute("UPDATE t SET Naam = 'x' WHERE IhPId = 12"), 2);
    EXPECT_EQ(m_recorder.count(), 1);

    CDatabase leeg;
    // Execute on a CDatabase that was never opened returns -1 rather than failing.
    EXPECT_EQ(leeg.Execute("UPDATE t SET Naam = 'x'"), -1);
}

TEST_F(CDatabaseTest, OpenRecordsetMeldtTenzijOnderdrukt)
{
    CDatabase db;
    EXPECT_EQ(db.OpenRecordset("t"), nullptr);                        // nothing open: no message
    ASSERT_TRUE(db.Init(m_pad));
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM bestaatniet", dao::dbOpenForwardOnly, 0, 0, true), nullptr);
    EXPECT_EQ(m_recorder.count(), 0);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM bestaatniet"), nullptr);
    EXPECT_EQ(m_recorder.count(), 1);
    EXPECT_EQ(waarde(db, "SELECT Naam FROM t WHERE Id = 3"), dao::Value("c"));
}

TEST_F(CDatabaseTest, NaamOpzoekingenEnToevoegingen)
{
    CDatabase db;
    EXPECT_EQ(db.GetTableDef("t"), nullptr);
    ASSERT_TRUE(db.Init(m_pad));

    const auto td = db.GetTableDef("T");
    ASSERT_NE(td, nullptr);
    // Lookups ignore case and return the name as stored, "t" for "T".
    EXPECT_EQ(td->Name(), "t");
    const auto qd = db.GetQueryDef("Q_UPD");
    ASSERT_NE(qd, nullptr);
    EXPECT_EQ(qd->Name(), "q_Upd");
    EXPECT_EQ(db.GetQueryDef("q_Onbekend"), nullptr);
    EXPECT_EQ(db.GetTableDef("MSysQueries"), nullptr);               // system tables stay hidden

    auto dubbel = db.DatabaseObject()->CreateQueryDef("Q_upd", "SELECT 1");
    // AddQueryDef refuses a name that differs from an existing query only in case, and AddTableDef
    // below refuses "T" because "t" exists. Neither refusal shows a message.
    EXPECT_FALSE(db.AddQueryDef(dubbel));
    auto nieuw = db.DatabaseObject()->CreateQueryDef("q_Nieuw", "SELECT Naam FROM t");
    EXPECT_TRUE(db.AddQueryDef(nieuw));
    EXPECT_NE(db.GetQueryDef("q_nieuw"), nullptr);

    auto tabel = db.DatabaseObject()->CreateTableDef("T");
    ASSERT_TRUE(tabel.AppendField(tabel.CreateField("a", dao::dbLong)));
    EXPECT_FALSE(db.AddTableDef(tabel));
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CDatabaseTest, TransactiesVanDeEigenWerkruimte)
{
    CDatabase db;
    EXPECT_FALSE(db.BeginTran());
    EXPECT_FALSE(db.CommitTran());
    EXPECT_FALSE(db.RollbackTran());
    ASSERT_TRUE(db.Init(m_pad));
    // Commit without a BeginTran fails, even on an open database.
    EXPECT_FALSE(db.CommitTran());                                      // no transaction begun

    ASSERT_TRUE(db.BeginTran());
    EXPECT_EQ(db.Execute("UPDATE t SET Naam = 'terug' WHERE Id = 1"), 1);
    EXPECT_TRUE(db.RollbackTran());
    EXPECT_EQ(waarde(db, "SELECT Naam FROM t WHERE Id = 1"), dao::Value("a"));

    ASSERT_TRUE(db.BeginTran());
    EXPECT_EQ(db.Execute("UPDATE t SET Naam = 'blijft' WHERE Id = 1"), 1);
    EXPECT_TRUE(db.CommitTran());
    CDatabase ander;
    ASSERT_TRUE(ander.Init(m_pad));
    // A second, independently opened CDatabase sees the committed value, so the commit reached the
    // file.
    EXPECT_EQ(waarde(ander, "SELECT Naam FROM t WHERE Id = 1"), dao::Value("blijft"));
    EXPECT_EQ(m_recorder.count(), 0);
}

// A write the disk refused while the page cache spilled: SQLite has undone the transaction
// itself. The rollback is done, and the refusal stays the failure the caller reads, also past a
// later transaction step that fails on its own.
TEST_F(CDatabaseTest, TerugdraaienNaEenGeweigerdeSchrijfactieHoudtDeWeigering)
{
    CDatabase db;
    ASSERT_TRUE(db.Init(m_pad));
    // A small page cache makes the large insert spill pages to disk inside the transaction, so the
    // refused write happens mid-transaction rather than at commit.
    ASSERT_TRUE(db.DatabaseObject()->Execute("PRAGMA cache_size = 10"));
    ASSERT_TRUE(db.BeginTran());
    {
        // The disk refuses writes only while this object lives, that is, until the end of the
        // block.
        const kpwtest::VolleSchijf vol;
        // The recursive select produces the values 100 to 20000, which is 19901 rows, enough to
        // overflow the 10-page cache.
        EXPECT_EQ(db.DatabaseObject()->Execute("INSERT INTO t (Id, IhPId) WITH RECURSIVE r(i) AS (SELECT 100 UNION ALL "
                                               "SELECT i + 1 FROM r WHERE i < 20000) SELECT i, i FROM r"),
                  false);
        ASSERT_EQ(dao::LastError().Number, dao::errDiskFull) << dao::LastError().Description;
        EXPECT_TRUE(db.RollbackTran()) << dao::LastError().Description;
        // SQLite has already undone the transaction, so after the rollback neither a commit nor a
        // second rollback has a transaction to act on.
        EXPECT_FALSE(db.CommitTran());
        EXPECT_FALSE(db.RollbackTran());
    }
    // The disk-full error is still the last error after the two failing transaction steps; they
    // did not overwrite it.
    EXPECT_EQ(dao::LastError().Number, dao::errDiskFull) << dao::LastError().Description;
    // Only the fixture's three rows remain, so none of the inserted rows survived.
    EXPECT_EQ(waarde(db, "SELECT count(*) FROM t"), dao::Value(3));
    ASSERT_TRUE(db.BeginTran());
    EXPECT_EQ(db.Execute("UPDATE t SET Naam = 'weer' WHERE Id = 1"), 1);
    EXPECT_TRUE(db.CommitTran());
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CDatabaseTest, TestDatabaseHerkentAlleenDeEigenLoonDatabase)
{
    struct Geval {
        const char* product;
        const char* versie;
        const char* varNaam;
        int verwacht;
    };
    const Geval gevallen[] = {
        {"Kalpawerk", "2.2", "qs_InkomstenverhoudingVar", 2},
        {"Kalpawerk", "2.1", "qs_InkomstenverhoudingVar", 1},
        {"Kalpawerk", "2.0", "qs_InkomstenverhoudingVar", 0},
        {"Kalpawerk", "2.3", "qs_InkomstenverhoudingVar", -1},
        {"kalpawerk", "2.2", "qs_InkomstenverhoudingVar", -1},
        {"Kalpawerk", "2.2", "qs_InkomstenVerhoudingVar", -1},        // capital V
        {"", "", "qs_InkomstenverhoudingVar", -1},                      // qs_Beheer empty
    };
    int i = 0;
    for (const auto& g : gevallen) {
        const std::string pad = m_map.pad("loon" + std::to_string(i++) + ".db");
        kpwtest::maakLoonDatabase(pad, g.product, g.versie, g.varNaam);
        CDatabase db;
        ASSERT_TRUE(db.Init(pad));
        // With exact product "Kalpawerk", exact query name and the argument "2.2", versions 2.2,
        // 2.1 and 2.0 give 2, 1 and 0. A higher version, any case difference or an empty qs_Beheer
        // gives -1, all without messages.
        EXPECT_EQ(db.TestDatabase("2.2"), g.verwacht) << g.product << " " << g.versie << " " << g.varNaam;
    }
    EXPECT_EQ(m_recorder.count(), 0);

    CDatabase geen;
    // A CDatabase that was never opened gives -1.
    EXPECT_EQ(geen.TestDatabase(""), -1);
}

TEST_F(CDatabaseTest, TestDatabaseZonderBeheerTabelToontDeEngineTekst)
{
    const std::string pad = m_map.pad("loon.db");
    kpwtest::maakLoonDatabase(pad, "Kalpawerk", "2.2");
    kpwtest::maakDatabase(pad, "DROP TABLE qs_Beheer;");
    CDatabase db;
    ASSERT_TRUE(db.Init(pad));
    // Without qs_Beheer, the result is -1 and exactly one message carries the engine's text.
    EXPECT_EQ(db.TestDatabase(""), -1);
    ASSERT_EQ(m_recorder.count(), 1);
    EXPECT_FALSE(m_recorder.last().text.isEmpty());
}
