// Opening and creating databases, running SQL, prepared statements and workspace transactions.
#include "TempDir.h"
#include "../../Schrijfbeperking.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace dao;

TEST_F(DaoTest, CreatedDatabaseIsWalWithQueryTableAndFullPath)
{
    EXPECT_EQ(db->Name(), std::filesystem::absolute(path).string());
    EXPECT_TRUE(db->Transactions());
    EXPECT_EQ(column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(column("SELECT count(*) FROM MSysQueries"), std::vector<std::string>{"0"});
}

TEST_F(DaoTest, CreateDatabaseRefusesAnExistingFile)
{
    ClearError();
    EXPECT_FALSE(ws->CreateDatabase(path));
    EXPECT_EQ(LastError().Number, errObjectExists);
}

TEST(Workspace, OpenReportsMissingFileBadPathAndNonDatabase)
{
    TempDir dir;
    DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    struct Case {
        std::string path;
        long number;
    };
    std::ofstream(dir.file("text.mdb")) << "this is no database, only text that is long enough to read";
    for (const Case& c : {Case{dir.file("missing.mdb"), errFileNotFound},
                          Case{dir.file("nofolder/x.mdb"), errInvalidPath},
                          Case{"", errInvalidPath},
                          Case{dir.file("text.mdb"), errSql}}) {
        ClearError();
        EXPECT_FALSE(ws->OpenDatabase(c.path)) << c.path;
        EXPECT_EQ(LastError().Number, c.number) << c.path << ": " << LastError().Description;
        EXPECT_FALSE(IsDatabaseFileOpen(c.path)) << "a failed open must not stay registered";
    }
}

// A failure for want of room or of write access has a number of its own, for opening a file and
// for writing into one alike; a damaged file or bad SQL stays an SQL failure.
TEST(Workspace, NoRoomAndNoWriteAccessHaveTheirOwnNumbers)
{
    TempDir dir;
    DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    const std::string pad = dir.file("KPW.mdb");
    {
        auto db = ws->CreateDatabase(pad);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->Execute("CREATE TABLE t (x MEMO)"));
        db->Close();
    }
    ClearError();
    {
        const kpwtest::GeenSchrijfrecht slot(dir.path());
        EXPECT_FALSE(ws->OpenDatabase(pad));
    }
    EXPECT_EQ(LastError().Number, errNoWriteAccess) << LastError().Description;
    ClearError();
    {
        const kpwtest::VolleSchijf vol;
        EXPECT_FALSE(ws->OpenDatabase(pad));
    }
    EXPECT_EQ(LastError().Number, errDiskFull) << LastError().Description;
    EXPECT_FALSE(std::filesystem::exists(pad + "-wal")) << "the open without room left its log";
    EXPECT_FALSE(std::filesystem::exists(pad + "-shm")) << "the open without room left its shared memory";

    // A file that may not grow further: SQLite's own "full".
    auto db = ws->OpenDatabase(pad);
    ASSERT_TRUE(db) << LastError().Description;
    ASSERT_TRUE(db->Execute("PRAGMA max_page_count = 3"));
    ClearError();
    EXPECT_FALSE(db->Execute("INSERT INTO t VALUES (randomblob(100000))", dbFailOnError));
    EXPECT_EQ(LastError().Number, errDiskFull) << LastError().Description;
    EXPECT_FALSE(db->Execute("INSERT INTO nosuch VALUES (1)", dbFailOnError));
    EXPECT_EQ(LastError().Number, errSql);
    db->Close();
}

// A file opened for reading where it may not be written is read as it is, its writes refused as
// such, and nothing is left beside it: a plain reader would fail for want of its shared-memory
// file, or leave that file and a log behind with the database's read-only mode. Rows a writer
// left in its log are read through that log.
TEST(Workspace, AFileThatMayNotBeWrittenIsReadAsItIsAndNothingComesBesideIt)
{
    TempDir dir;
    DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    const std::string pad = dir.file("KPW.mdb");
    {
        auto db = ws->CreateDatabase(pad);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->Execute("CREATE TABLE t (x LONG); INSERT INTO t VALUES (1), (2)"));
        db->Close();
    }
    const auto bestanden = [&] {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    };
    const std::vector<std::string> voor = bestanden();
    ASSERT_EQ(voor, std::vector<std::string>{"KPW.mdb"});
    const auto leest = [&](const char* geval, long rijen) {
        ClearError();
        auto db = ws->OpenDatabase(pad, false, true);
        ASSERT_TRUE(db) << geval << ": " << LastError().Description;
        auto rs = db->OpenRecordset("SELECT count(*) AS n FROM t", dbOpenSnapshot);
        ASSERT_TRUE(rs) << geval << ": " << LastError().Description;
        EXPECT_EQ(rs->GetValue("n").value_or(Value()).AsText(), std::to_string(rijen)) << geval;
        rs->Close();
        EXPECT_FALSE(db->Execute("INSERT INTO t VALUES (3)", dbFailOnError)) << geval;
        EXPECT_EQ(LastError().Number, errNoWriteAccess) << geval << ": " << LastError().Description;
        db->Close();
    };
    {
        const kpwtest::GeenSchrijfrecht bestand(pad), map(dir.path());
        leest("read-only folder and file", 2);
    }
    EXPECT_EQ(bestanden(), voor);
    {
        const kpwtest::GeenSchrijfrecht bestand(pad);
        leest("read-only file", 2);
    }
    EXPECT_EQ(bestanden(), voor);
    // Without room anywhere, not even for a copy to read from, it is refused as such, and its
    // failed try at a shared-memory file leaves nothing beside it.
    {
        const kpwtest::VolleSchijf vol;
        ClearError();
        EXPECT_FALSE(ws->OpenDatabase(pad));
        EXPECT_FALSE(ws->OpenDatabase(pad, false, true));
        EXPECT_EQ(LastError().Number, errDiskFull) << LastError().Description;
    }
    EXPECT_EQ(bestanden(), voor);

    // A writer's rows still in its log, with the log's shared memory beside it.
    sqlite3* schrijver = nullptr;
    ASSERT_EQ(sqlite3_open(pad.c_str(), &schrijver), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(schrijver, "PRAGMA wal_autocheckpoint = 0; INSERT INTO t VALUES (5)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        const kpwtest::GeenSchrijfrecht bestand(pad), map(dir.path());
        leest("a log with rows in a read-only folder", 3);
    }
    sqlite3_close(schrijver);
}

// A commit cut off in a rollback journal (a payroll import killed while it commits) left pages
// of its own in the file: only a writer can take them out again. Where nobody may write, the
// file is not read as it is, with those pages in it, but refused.
TEST(Workspace, AFileWithAJournalToUndoIsNotReadWhereNobodyMayWrite)
{
    TempDir dir;
    const std::string pad = dir.file("KPWXAS.mdb");
    const std::string kopie = dir.file("kopie.mdb");
    sqlite3* schrijver = nullptr;
    ASSERT_EQ(sqlite3_open(pad.c_str(), &schrijver), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(schrijver,
                           "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 10;"
                           "CREATE TABLE t (x LONG, y TEXT); INSERT INTO t VALUES (1, 'a');"
                           "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                           " INSERT INTO t SELECT i, printf('%0500d', i) FROM n;"
                           "UPDATE t SET y = 'b' WHERE x = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The file and its journal as a kill in the middle of that transaction leaves them.
    std::filesystem::copy_file(pad, kopie);
    std::filesystem::copy_file(pad + "-journal", kopie + "-journal");
    sqlite3_exec(schrijver, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(schrijver);
    ASSERT_GT(std::filesystem::file_size(kopie + "-journal"), 0u);

    DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    {
        const kpwtest::GeenSchrijfrecht bestand(kopie), map(dir.path());
        ClearError();
        auto db = ws->OpenDatabase(kopie, false, true);
        EXPECT_FALSE(db) << "read with the cut-off commit's pages in it";
        EXPECT_NE(LastError().Number, 0);
    }
    // Where it may be written, its next writer undoes the journal and the file reads as before
    // the commit.
    auto db = ws->OpenDatabase(kopie);
    ASSERT_TRUE(db) << LastError().Description;
    auto rs = db->OpenRecordset("SELECT count(*) AS n, max(y) AS y FROM t", dbOpenSnapshot);
    ASSERT_TRUE(rs) << LastError().Description;
    EXPECT_EQ(rs->GetValue("n").value_or(Value()).AsText(), "1");
    EXPECT_EQ(rs->GetValue("y").value_or(Value()).AsText(), "a");
}

TEST_F(DaoTest, ExecuteCountsAffectedRowsAndReportsSqlErrors)
{
    exec("CREATE TABLE t (id LONG, naam TEXT(20) COLLATE NOCASE)");
    exec("INSERT INTO t VALUES (1, 'a'); INSERT INTO t VALUES (2, 'b'); INSERT INTO t VALUES (3, 'b')");
    EXPECT_EQ(db->RecordsAffected(), 3);
    exec("UPDATE t SET id = id + 10 WHERE naam = 'B'");
    EXPECT_EQ(db->RecordsAffected(), 2);
    exec("UPDATE t SET id = 0 WHERE naam = 'zzz'");
    EXPECT_EQ(db->RecordsAffected(), 0) << "no match is 0, not -1";
    exec("CREATE TABLE u (x LONG)");
    EXPECT_EQ(db->RecordsAffected(), 0) << "DDL after DML must not repeat the old count";

    ClearError();
    EXPECT_FALSE(db->Execute("INSERT INTO nosuch VALUES (1)", dbFailOnError));
    EXPECT_EQ(LastError().Number, errSql);
    EXPECT_NE(LastError().Description.find("no such table"), std::string::npos);
    EXPECT_FALSE(db->Execute("UPDATE t SET id = :p", 0)) << "an unbound parameter is refused";
    EXPECT_EQ(LastError().Number, errTooFewParameters);
}

TEST_F(DaoTest, PreparedStatementBindsEveryTypeAndKeepsBindingsBetweenRows)
{
    exec("CREATE TABLE t (a LONG, b DOUBLE, c TEXT(10) COLLATE NOCASE, d LONG)");
    auto st = db->Prepare("INSERT INTO t VALUES (?1, ?2, ?3, :d)");
    ASSERT_TRUE(st) << LastError().Description;
    EXPECT_EQ(st->ParameterIndex("d"), 4);
    EXPECT_EQ(st->ParameterIndex(":d"), 4);
    EXPECT_EQ(st->ParameterIndex("nosuch"), 0);
    st->BindInt64(1, 1);
    st->BindDouble(2, 2.5);
    st->BindText(3, std::string_view("xyz").substr(0, 2));
    st->BindNull(4);
    ASSERT_TRUE(st->Execute());
    EXPECT_EQ(st->RecordsAffected(), 1);
    st->Bind(1, Value(2));
    ASSERT_TRUE(st->Execute());   // the other bindings stay
    {
        std::string shortLived = "tijdelijk";
        st->BindText(3, shortLived);   // the text is copied: the caller's string may go
        shortLived.assign(9, '#');
    }
    st->Bind(1, Value(3));
    ASSERT_TRUE(st->Execute());
    st->BindText(3, std::string_view());   // an empty text, not Null
    st->Bind(4, Value("7"));
    ASSERT_TRUE(st->Execute());
    EXPECT_EQ(column("SELECT a || '|' || b || '|' || ifnull(c, 'null') || '|' || ifnull(d, 'null') FROM t"),
              (std::vector<std::string>{"1|2.5|xy|null", "2|2.5|xy|null", "3|2.5|tijdelijk|null", "3|2.5||7"}));

    ClearError();
    EXPECT_FALSE(db->Prepare("INSERT INTO t VALUES (1, 1, 'a', 1); DELETE FROM t"));
    EXPECT_FALSE(db->Prepare("SELECT * FROM nosuch"));
    EXPECT_EQ(LastError().Number, errSql);
}

TEST_F(DaoTest, StatementFailureIsReportedAndStatementStaysUsable)
{
    exec("CREATE TABLE t (a LONG NOT NULL)");
    auto st = db->Prepare("INSERT INTO t VALUES (?)");
    ASSERT_TRUE(st);
    st->BindNull(1);
    EXPECT_FALSE(st->Execute());
    EXPECT_NE(LastError().Description.find("NOT NULL"), std::string::npos);
    st->BindInt64(1, 7);
    EXPECT_TRUE(st->Execute());
    db->Close();
    EXPECT_FALSE(IsDatabaseFileOpen(path)) << "a statement still held does not keep the file open";
    st->BindInt64(1, 8);
    EXPECT_FALSE(st->Execute());
    EXPECT_EQ(LastError().Number, errNotOpen);
}

TEST_F(DaoTest, WorkspaceRollbackCoversAllItsDatabasesAndLeavesNoRows)
{
    auto second = ws->CreateDatabase(dir.file("second.mdb"));
    ASSERT_TRUE(second);
    exec("CREATE TABLE t (a LONG)");
    ASSERT_TRUE(second->Execute("CREATE TABLE u (a LONG)"));

    ASSERT_TRUE(ws->BeginTrans());
    EXPECT_TRUE(ws->InTransaction());
    exec("INSERT INTO t VALUES (1)");
    ASSERT_TRUE(second->Execute("INSERT INTO u VALUES (1)"));
    ASSERT_TRUE(ws->Rollback());
    EXPECT_FALSE(ws->InTransaction());
    EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"0"});
    auto rs = second->OpenRecordset("SELECT count(*) FROM u");
    EXPECT_EQ(rs->GetValue(0)->AsLong(), 0);

    ASSERT_TRUE(ws->BeginTrans());
    exec("INSERT INTO t VALUES (2)");
    ASSERT_TRUE(ws->BeginTrans());   // nested: the inner rollback keeps the outer work
    exec("INSERT INTO t VALUES (3)");
    ASSERT_TRUE(ws->Rollback());
    ASSERT_TRUE(ws->CommitTrans(0));
    EXPECT_EQ(column("SELECT a FROM t"), std::vector<std::string>{"2"});

    ClearError();
    EXPECT_FALSE(ws->CommitTrans(0)) << "commit without a transaction";
    EXPECT_EQ(LastError().Number, errNoTransaction);
}

TEST_F(DaoTest, CommitThatFailsLeavesNoTransactionOpen)
{
    // A deferred constraint makes the final release fail; the work must not stay pending on
    // the connection, holding the file's write lock for good.
    exec("PRAGMA foreign_keys = ON");
    exec("CREATE TABLE ouder (id INTEGER PRIMARY KEY)");
    exec("CREATE TABLE kind (ouderId LONG REFERENCES ouder(id) DEFERRABLE INITIALLY DEFERRED)");

    ASSERT_TRUE(ws->BeginTrans());
    exec("INSERT INTO kind VALUES (7)");
    ClearError();
    EXPECT_FALSE(ws->CommitTrans(0));
    EXPECT_NE(LastError().Description.find("FOREIGN KEY"), std::string::npos) << LastError().Description;
    EXPECT_FALSE(ws->InTransaction());
    EXPECT_NE(sqlite3_get_autocommit(db->Handle()), 0) << "the transaction was left open";
    EXPECT_EQ(column("SELECT count(*) FROM kind"), std::vector<std::string>{"0"});

    // The same for a single change made atomically by the layer itself.
    exec("CREATE TABLE los (a LONG)");
    exec("INSERT INTO ouder VALUES (1)");
    exec("INSERT INTO kind VALUES (1)");
    ClearError();
    EXPECT_FALSE(db->TableDefs().Delete("ouder"));
    EXPECT_NE(sqlite3_get_autocommit(db->Handle()), 0) << "the table change was left open";
    EXPECT_TRUE(db->TableDefs().Item("ouder"));
}

// On a full disk SQLite undoes the whole transaction itself, savepoints and all, when it cannot
// spill an INSERT's pages into the log (a page cache of a few pages, a file that may not grow).
// Undoing it again is done, not a failure, and the refusal stays the error the caller reads: at
// one level and nested alike. With room again the workspace works as before.
TEST_F(DaoTest, RollbackAfterAnInsertTheDiskRefusedSucceedsAndKeepsTheRefusal)
{
    exec("CREATE TABLE t (x MEMO)");
    exec("INSERT INTO t VALUES ('voor')");
    exec("PRAGMA cache_size = 10");
    for (const int diepte : {1, 2}) {
        SCOPED_TRACE(diepte);
        for (int i = 0; i < diepte; ++i)
            ASSERT_TRUE(ws->BeginTrans());
        ClearError();
        {
            const kpwtest::VolleSchijf vol;
            bool geweigerd = false;
            for (int i = 0; i < 50 && !geweigerd; ++i)
                geweigerd = !db->Execute("INSERT INTO t VALUES (randomblob(20000))", dbFailOnError);
            ASSERT_TRUE(geweigerd) << "the INSERTs were never refused";
            ASSERT_EQ(LastError().Number, errDiskFull) << LastError().Description;
            ASSERT_NE(sqlite3_get_autocommit(db->Handle()), 0) << "SQLite kept the transaction: nothing to show";
            for (int i = 0; i < diepte; ++i)
                EXPECT_TRUE(ws->Rollback()) << LastError().Description;
        }
        EXPECT_EQ(LastError().Number, errDiskFull) << LastError().Description;
        EXPECT_FALSE(ws->InTransaction());
        EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"1"});
    }
    ASSERT_TRUE(ws->BeginTrans());
    exec("INSERT INTO t VALUES (randomblob(20000))");
    ASSERT_TRUE(ws->CommitTrans()) << LastError().Description;
    EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"2"});
}

TEST(Workspace, TwoConnectionsToOneFileInOneThread)
{
    TempDir dir;
    DBEngine engine;
    auto main = engine.CreateWorkspace("Algemeen", "admin", "");
    auto loader = engine.CreateWorkspace("Loader", "admin", "");
    auto created = main->CreateDatabase(dir.file("KPW.mdb"));
    ASSERT_TRUE(created);
    ASSERT_TRUE(created->Execute("CREATE TABLE t (a LONG)"));
    ASSERT_TRUE(created->Execute("INSERT INTO t VALUES (1)"));
    auto writer = loader->OpenDatabase(dir.file("KPW.mdb"));
    ASSERT_TRUE(writer) << LastError().Description;

    auto reading = created->OpenRecordset("t", dbOpenDynaset);
    ASSERT_TRUE(reading);
    ASSERT_TRUE(loader->BeginTrans());
    auto insert = writer->Prepare("INSERT INTO t VALUES (?)");
    for (int i = 2; i <= 100; ++i) {
        insert->BindInt64(1, i);
        ASSERT_TRUE(insert->Execute()) << LastError().Description;
    }
    ASSERT_TRUE(loader->CommitTrans()) << LastError().Description;
    EXPECT_EQ(reading->GetValue("a")->AsLong(), 1);
    auto after = created->OpenRecordset("SELECT count(*) FROM t");
    EXPECT_EQ(after->GetValue(0)->AsLong(), 100);

    ASSERT_TRUE(loader->BeginTrans());
    ASSERT_TRUE(writer->Execute("DELETE FROM t"));
    ASSERT_TRUE(loader->Rollback());
    after = created->OpenRecordset("SELECT count(*) FROM t");
    EXPECT_EQ(after->GetValue(0)->AsLong(), 100);
}

TEST_F(DaoTest, ClosedDatabaseRefusesWorkAndWorkspaceCloseClosesDatabases)
{
    db->Close();
    db->Close();   // idempotent
    EXPECT_FALSE(db->IsOpen());
    EXPECT_FALSE(IsDatabaseFileOpen(path));
    EXPECT_FALSE(db->Execute("SELECT 1"));
    EXPECT_EQ(LastError().Number, errNotOpen);
    EXPECT_FALSE(db->OpenRecordset("SELECT 1"));

    auto reopened = ws->OpenDatabase(path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(IsDatabaseFileOpen(path));
    ws->Close();
    EXPECT_FALSE(reopened->IsOpen());
    EXPECT_FALSE(IsDatabaseFileOpen(path));
}
