// One transaction over the work of several openers of a file: what an opener commits on its
// own workspace stays undone until the joined transaction commits, and goes with its rollback,
// a disk that refuses a write included, leaving nothing in the file's log. The file is held
// from the begin to the commit against other processes, in its log or out of it.
#include "TempDir.h"
#include "../../AnderProgramma.h"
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

// The tests that hold for both kinds of joined transaction run once for each. The fixture's own
// connection is closed first, as the window closes its own for a run, so that the file can
// leave its log.
class JoinedTransactionTest : public DaoTest,
                              public ::testing::WithParamInterface<JoinedTransaction::JournalKind> {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        exec("CREATE TABLE t (x MEMO)");
        exec("INSERT INTO t VALUES ('voor')");
        db->Close();
    }

    // A join of the file of the kind under test, which left the log when it was asked to.
    std::unique_ptr<JoinedTransaction> begin()
    {
        auto samen = std::make_unique<JoinedTransaction>(path, GetParam());
        EXPECT_TRUE(samen->IsActive()) << LastError().Description;
        EXPECT_EQ(samen->LeftLog(), GetParam() == JoinedTransaction::RollbackJournal);
        return samen;
    }

    // The rows of t, read on a connection of its own (one for reading is served by no join).
    long rijenApart()
    {
        DBEngine apart;
        auto werk = apart.CreateWorkspace("Apart", "admin", "");
        auto lezer = werk->OpenDatabase(path, false, true);
        return lezer ? telRijen(*lezer) : -1;
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(BothKinds, JoinedTransactionTest,
                         ::testing::Values(JoinedTransaction::WriteAheadLog, JoinedTransaction::RollbackJournal),
                         [](const auto& kind) {
                             return kind.param == JoinedTransaction::WriteAheadLog ? "InTheLog" : "OutOfTheLog";
                         });

TEST_P(JoinedTransactionTest, WhatAnOpenerCommittedGoesWithTheJoinedRollbackAndStaysWithItsCommit)
{
    for (const bool vastleggen : {false, true}) {
        SCOPED_TRACE(vastleggen);
        {
            const auto samen = begin();
            ASSERT_TRUE(samen->IsActive());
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
            EXPECT_EQ(rijenApart(), 1);
            if (vastleggen) {
                ASSERT_TRUE(samen->Commit()) << LastError().Description;
            }
        }
        EXPECT_EQ(rijenApart(), vastleggen ? 4 : 1);
    }
}

// From its begin to its commit the join holds the file against other processes: another
// program that waits a short while for it to write is refused, and the join's commit lands.
TEST_P(JoinedTransactionTest, AnotherProcessCannotWriteTheFileDuringAJoinAndTheCommitLands)
{
    const auto samen = begin();
    ASSERT_TRUE(samen->IsActive());
    ASSERT_TRUE(laadRijen(path, 3, 10)) << LastError().Description;
    EXPECT_EQ(kpwtest::schrijfAlsAnderProgramma(path, 100, "INSERT INTO t VALUES ('ander')"),
              kpwtest::AndereSchrijver::Geweigerd);
    ASSERT_TRUE(samen->Commit()) << LastError().Description;
    EXPECT_EQ(rijenApart(), 4);
}

// A read that another process holds past the busy time keeps a join that left the log from its
// commit: the commit fails as a file held (and the work is undone); a short one is waited for.
// In the log a commit waits for no reader.
TEST_P(JoinedTransactionTest, AReadOfAnotherProcessAtTheCommitIsWaitedForOrRefusesIt)
{
    for (const bool kort : {true, false}) {
        SCOPED_TRACE(kort ? "a short read" : "a read held past the busy time");
        const auto samen = begin();
        ASSERT_TRUE(samen->IsActive());
        ASSERT_TRUE(laadRijen(path, 3, 10)) << LastError().Description;
        kpwtest::AnderProgramma lezer(path, kpwtest::AnderProgramma::Lezen, kort ? 300 : -1);
        ASSERT_TRUE(lezer.holdt());
        const bool vastgelegd = samen->Commit();
        const long nummer = LastError().Number;
        EXPECT_EQ(lezer.laatLos(), 0);
        const bool wacht = GetParam() == JoinedTransaction::RollbackJournal && !kort;
        EXPECT_EQ(vastgelegd, !wacht);
        if (wacht) {
            EXPECT_EQ(nummer, errFileLocked);
        }
        EXPECT_EQ(rijenApart(), wacht ? 1 : 4);
        auto weer = ws->OpenDatabase(path);
        ASSERT_TRUE(weer && weer->Execute("DELETE FROM t WHERE x <> 'voor'", dbFailOnError)) << LastError().Description;
        weer->Close();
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

// Another process writing the file past the busy time keeps a join from beginning: refused as
// a file held, with nothing of the join left.
TEST_F(DaoTest, AJoinOfAFileAnotherProcessWritesIsRefusedAsAFileHeld)
{
    exec("CREATE TABLE t (x MEMO)");
    db->Close();
    kpwtest::AnderProgramma schrijver(path, kpwtest::AnderProgramma::Schrijfslot, -1);
    ASSERT_TRUE(schrijver.holdt());
    JoinedTransaction samen(path, JoinedTransaction::RollbackJournal);
    EXPECT_FALSE(samen.IsActive());
    EXPECT_EQ(LastError().Number, errFileLocked) << LastError().Description;
    EXPECT_FALSE(IsDatabaseFileOpen(path));
    EXPECT_EQ(schrijver.laatLos(), 0);
}

// A second join of a file that one already holds is refused: it would end the first one's
// serving, leave that one's openers on a handle it closes, and make every later opener wait on
// the first one's lock.
TEST_P(JoinedTransactionTest, ASecondJoinOfTheSameFileIsRefusedAndTheFirstGoesOnServing)
{
    {
        const auto samen = begin();
        ASSERT_TRUE(samen->IsActive());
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
        ASSERT_TRUE(samen->Commit()) << LastError().Description;
    }
    EXPECT_EQ(rijenApart(), 4);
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
TEST_P(JoinedTransactionTest, TwoThreadsOpeningTheFileDuringAJoinAreBothServedByIt)
{
    const auto samen = begin();
    ASSERT_TRUE(samen->IsActive());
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
    ASSERT_TRUE(samen->Commit()) << LastError().Description;
    for (const auto& draad : open) {
        for (const auto& db : draad)
            EXPECT_FALSE(db->IsOpen());
    }
    EXPECT_EQ(rijenApart(), 3);
}
