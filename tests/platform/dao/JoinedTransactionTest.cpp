// One transaction over the work of several openers of a file: what an opener commits on its
// own workspace stays undone until the joined transaction commits, and goes with its rollback,
// a disk that refuses a write included, leaving nothing in the file's log.
#include "TempDir.h"
#include "../../KleineCache.h"
#include "../../Schrijfbeperking.h"

#include <sqlite3.h>

#include <filesystem>
#include <thread>

using namespace dao;

namespace {

// An opener as a loader is one: an engine and workspace of its own, one transaction of its own
// that it commits; false with the layer's error when a step fails.
bool laadRijen(const std::string& pad, int aantal, int grootte)
{
    DBEngine engine;
    auto ws = engine.CreateWorkspace("Lader", "admin", "");
    auto db = ws->OpenDatabase(pad);
    if (!db || !ws->BeginTrans())
        return false;
    const std::string sql = "INSERT INTO t VALUES (randomblob(" + std::to_string(grootte) + "))";
    for (int i = 0; i < aantal; ++i) {
        if (!db->Execute(sql, dbFailOnError)) {
            const Error fout = LastError();
            (void)ws->Rollback();
            RestoreError(fout);
            return false;
        }
    }
    return ws->CommitTrans();
}

long telRijen(Database& db)
{
    auto rs = db.OpenRecordset("SELECT count(*) FROM t");
    return rs ? rs->GetValue(0)->AsLong() : -1;
}

std::uintmax_t logGrootte(const std::string& pad)
{
    std::error_code fout;
    const std::uintmax_t grootte = std::filesystem::file_size(pad + "-wal", fout);
    return fout ? 0 : grootte;
}

} // namespace

TEST_F(DaoTest, WhatAnOpenerCommittedGoesWithTheJoinedRollbackAndStaysWithItsCommit)
{
    exec("CREATE TABLE t (x MEMO)");
    exec("INSERT INTO t VALUES ('voor')");
    for (const bool vastleggen : {false, true}) {
        SCOPED_TRACE(vastleggen);
        {
            JoinedTransaction samen(path);
            ASSERT_TRUE(samen.IsActive()) << LastError().Description;
            ASSERT_TRUE(laadRijen(path, 3, 10)) << LastError().Description;
            // Another opener joins as well and sees what the first one wrote.
            {
                DBEngine engine;
                auto ws = engine.CreateWorkspace("Pijplijn", "admin", "");
                auto tweede = ws->OpenDatabase(path);
                ASSERT_TRUE(tweede);
                auto rs = tweede->OpenRecordset("SELECT count(*) FROM t");
                EXPECT_EQ(rs->GetValue(0)->AsLong(), 4);
            }
            // Nothing of it is on the file for a connection of its own.
            EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"1"});
            if (vastleggen) {
                ASSERT_TRUE(samen.Commit()) << LastError().Description;
            }
        }
        EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{vastleggen ? "4" : "1"});
    }
}

// The opener's rows take far more pages than its cache holds, so they go into the log as they
// are written; the disk then refuses the next opener's writes. After the rollback the file is
// as before and its log can be emptied without any room: none of it was ever committed.
TEST_F(DaoTest, AJoinedRunTheDiskStoppedLeavesTheFileAsBeforeAndNoLog)
{
    exec("CREATE TABLE t (x MEMO)");
    exec("INSERT INTO t VALUES ('voor')");
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    ASSERT_EQ(logGrootte(path), 0u);
    const auto databaseVoor = std::filesystem::file_size(path);
    {
        const kpwtest::KleineCache klein;
        JoinedTransaction samen(path);
        ASSERT_TRUE(samen.IsActive()) << LastError().Description;
        ASSERT_TRUE(laadRijen(path, 200, 20000)) << LastError().Description;
        ASSERT_GT(logGrootte(path), 1000000u) << "the rows never reached the log";
        const kpwtest::VolleSchijf vol(logGrootte(path) + 8192);
        EXPECT_FALSE(laadRijen(path, 200, 20000));
        EXPECT_EQ(LastError().Number, errDiskFull) << LastError().Description;
        samen.Rollback();
        EXPECT_EQ(LastError().Number, errDiskFull) << "the rollback took the refusal's place";
        EXPECT_FALSE(samen.IsActive());
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
        EXPECT_EQ(logGrootte(path), 0u);
    }
    EXPECT_EQ(std::filesystem::file_size(path), databaseVoor);
    EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"1"});
}

// A second join of a file that one already holds is refused: it would end the first one's
// serving, leave that one's openers on a handle it closes, and make every later opener wait on
// the first one's lock.
TEST_F(DaoTest, ASecondJoinOfTheSameFileIsRefusedAndTheFirstGoesOnServing)
{
    exec("CREATE TABLE t (x MEMO)");
    exec("INSERT INTO t VALUES ('voor')");
    {
        JoinedTransaction samen(path);
        ASSERT_TRUE(samen.IsActive()) << LastError().Description;
        DBEngine engine;
        auto werk = engine.CreateWorkspace("Vroeg", "admin", "");
        auto vroeg = werk->OpenDatabase(path);
        ASSERT_TRUE(vroeg);
        {
            JoinedTransaction genest(path);
            EXPECT_FALSE(genest.IsActive());
            EXPECT_EQ(LastError().Number, errFileInUse) << LastError().Description;
        }
        EXPECT_TRUE(vroeg->Execute("INSERT INTO t VALUES ('vroeg')")) << LastError().Description;
        ASSERT_TRUE(laadRijen(path, 2, 10)) << LastError().Description;
        EXPECT_EQ(telRijen(*vroeg), 4);
        ASSERT_TRUE(samen.Commit()) << LastError().Description;
    }
    EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"4"});
}

// A disk that refuses a write makes SQLite end the whole transaction. What openers write after
// it, in a transaction of their own or statement by statement, fails instead of committing
// beside the join, and the join's rollback leaves the file as before.
TEST_F(DaoTest, AWriteAfterARefusalInsideAJoinFailsAndTheRollbackLeavesTheFileAsBefore)
{
    exec("CREATE TABLE t (x MEMO)");
    exec("INSERT INTO t VALUES ('voor')");
    {
        const kpwtest::KleineCache klein;
        JoinedTransaction samen(path);
        ASSERT_TRUE(samen.IsActive()) << LastError().Description;
        {
            const kpwtest::VolleSchijf vol(std::filesystem::file_size(path) + 64 * 1024);
            ASSERT_FALSE(laadRijen(path, 200, 20000));
            ASSERT_EQ(LastError().Number, errDiskFull) << LastError().Description;
        }
        EXPECT_FALSE(laadRijen(path, 3, 10));
        EXPECT_EQ(LastError().Number, errNoTransaction) << LastError().Description;
        DBEngine engine;
        auto werk = engine.CreateWorkspace("Later", "admin", "");
        auto later = werk->OpenDatabase(path);
        ASSERT_TRUE(later);
        EXPECT_FALSE(later->Execute("INSERT INTO t VALUES ('los')"));
        EXPECT_EQ(LastError().Number, errNoTransaction) << LastError().Description;
        EXPECT_FALSE(samen.Commit());
    }
    EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"1"});
}

// Openers on two threads borrow the joined connection at the same time: each is served by it
// and sees the join's rows, and all are let go when the join ends.
TEST_F(DaoTest, TwoThreadsOpeningTheFileDuringAJoinAreBothServedByIt)
{
    exec("CREATE TABLE t (x MEMO)");
    exec("INSERT INTO t VALUES ('voor')");
    JoinedTransaction samen(path);
    ASSERT_TRUE(samen.IsActive()) << LastError().Description;
    ASSERT_TRUE(laadRijen(path, 2, 10)) << LastError().Description;
    constexpr int keer = 2000;
    int gezien[2] = {0, 0};
    std::vector<std::shared_ptr<Database>> open[2];
    DBEngine engines[2];
    const std::shared_ptr<Workspace> werk[2] = {engines[0].CreateWorkspace("Eerste", "admin", ""),
                                                engines[1].CreateWorkspace("Tweede", "admin", "")};
    auto opener = [&](int draad) {
        for (int i = 0; i < keer; ++i) {
            auto db = werk[draad]->OpenDatabase(path);
            if (db && telRijen(*db) == 3)
                ++gezien[draad];
            if (i % 2 == 0 && db)
                open[draad].push_back(db);   // left open for the join's end
            else if (db)
                db->Close();
        }
    };
    std::thread eerste(opener, 0);
    std::thread tweede(opener, 1);
    eerste.join();
    tweede.join();
    EXPECT_EQ(gezien[0], keer);
    EXPECT_EQ(gezien[1], keer);
    ASSERT_TRUE(samen.Commit()) << LastError().Description;
    for (const auto& draad : open) {
        for (const auto& db : draad)
            EXPECT_FALSE(db->IsOpen());
    }
    EXPECT_EQ(column("SELECT count(*) FROM t"), std::vector<std::string>{"3"});
}
