// One transaction over the work of several openers of a file: what an opener commits on its
// own workspace stays undone until the joined transaction commits, and goes with its rollback,
// a disk that refuses a write included, leaving nothing in the file's log.
#include "TempDir.h"
#include "../../KleineCache.h"
#include "../../Schrijfbeperking.h"

#include <sqlite3.h>

#include <filesystem>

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
