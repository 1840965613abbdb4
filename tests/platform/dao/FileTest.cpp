// Database files: the open-file registry refuses deleting, replacing, compacting, repairing
// and exclusive opening of a file that is still open; compact shrinks and keeps every row;
// repair reports a damaged file; a journal left beside a deleted or replaced file goes with it.
#include "TempDir.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace dao;

namespace {
// Fills t with 3000 rows, each carrying 400 'x' characters (the hex of 200 zero bytes with '0'
// replaced), then deletes all but ids 0 … 99, so the file holds many freed pages for compact to
// reclaim.
void fillAndDelete(Database& db)
{
    ASSERT_TRUE(db.Execute("CREATE TABLE t (id LONG, tekst MEMO COLLATE NOCASE)"));
    ASSERT_TRUE(db.Execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                           "INSERT INTO t SELECT i, replace(hex(zeroblob(200)), '0', 'x') FROM n"));
    // The CTE runs i from 0 to 2999, hence 3000 rows.
    ASSERT_EQ(db.RecordsAffected(), 3000);
    ASSERT_TRUE(db.Execute("DELETE FROM t WHERE id >= 100"));
}
}

TEST_F(DaoTest, OpenFileIsRefusedForDeleteCompactRepairCopyAndExclusiveOpen)
{
    const std::string other = dir.file("other.mdb");
    {
        // An empty file used only as the copy source for the replace attempt.
        std::ofstream(other) << "";
    }
    // Each refusal must fail and set errFileInUse.
    auto expectInUse = [](bool result, const char* what) {
        EXPECT_FALSE(result) << what;
        EXPECT_EQ(LastError().Number, errFileInUse) << what;
    };
    ClearError();
    expectInUse(DeleteDatabaseFile(path), "delete");
    expectInUse(engine.CompactDatabase(path, dir.file("ABCD9879.MDB")), "compact");
    expectInUse(engine.RepairDatabase(path), "repair");
    expectInUse(CopyDatabaseFile(other, path), "replace");
    // The fixture's shared open still holds the file, so an exclusive open is refused too.
    expectInUse(ws->OpenDatabase(path, true) != nullptr, "exclusive open");
    // None of the refused operations removed the file.
    EXPECT_TRUE(std::filesystem::exists(path));

    // A path that reaches the same file another way is the same file.
    expectInUse(DeleteDatabaseFile(dir.path().string() + "/./sub/../test.mdb"), "delete by another path");

    db->Close();
    auto exclusive = ws->OpenDatabase(path, true);
    ASSERT_TRUE(exclusive) << LastError().Description;
    // The reverse also holds: an exclusive open keeps out a shared one.
    expectInUse(ws->OpenDatabase(path) != nullptr, "shared open of an exclusive file");
    exclusive->Close();
    EXPECT_TRUE(DeleteDatabaseFile(path)) << LastError().Description;
    EXPECT_FALSE(std::filesystem::exists(path));
    // Deleting a file that is already gone fails with errFileNotFound.
    EXPECT_FALSE(DeleteDatabaseFile(path));
    EXPECT_EQ(LastError().Number, errFileNotFound);
}

TEST_F(DaoTest, CompactShrinksAndKeepsEveryRow)
{
    fillAndDelete(*db);
    // The size is read only after closing, once everything has been written to the file.
    db->Close();
    const auto before = std::filesystem::file_size(path);
    const std::string compacted = dir.file("ABCD9879.MDB");
    ASSERT_TRUE(engine.CompactDatabase(path, compacted)) << LastError().Description;
    EXPECT_LT(std::filesystem::file_size(compacted), before);

    ClearError();
    // Compact does not overwrite an existing destination; it fails with errObjectExists.
    EXPECT_FALSE(engine.CompactDatabase(path, compacted)) << "the destination exists";
    EXPECT_EQ(LastError().Number, errObjectExists);

    // With source and destination the same path, the file is compacted in place.
    ASSERT_TRUE(engine.CompactDatabase(path, path)) << "in place: " << LastError().Description;
    EXPECT_LT(std::filesystem::file_size(path), before);
    for (const auto& file : {path, compacted}) {
        auto reopened = ws->OpenDatabase(file);
        ASSERT_TRUE(reopened) << LastError().Description;
        auto rs = reopened->OpenRecordset("SELECT count(*), sum(id) FROM t");
        // The kept ids are 0 … 99: 100 rows summing to 4950.
        EXPECT_EQ(rs->GetValue(0)->AsLong(), 100);
        EXPECT_EQ(rs->GetValue(1)->AsLong(), 4950);
        auto queries = reopened->OpenRecordset("SELECT count(*) FROM MSysQueries");
        EXPECT_TRUE(queries) << "system tables come along";
    }
    // No temporary file named after this process is left behind by the in-place compaction.
    EXPECT_FALSE(std::filesystem::exists(path + ".compact-" + std::to_string(::getpid())));
}

TEST_F(DaoTest, CompactOfMissingFileFailsAndWritesNothing)
{
    ClearError();
    EXPECT_FALSE(engine.CompactDatabase(dir.file("missing.mdb"), dir.file("ABCD9879.MDB")));
    EXPECT_EQ(LastError().Number, errFileNotFound);
    // A failed compact leaves no destination file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("ABCD9879.MDB")));
}

TEST_F(DaoTest, RepairPassesSoundFileAndReportsDamage)
{
    fillAndDelete(*db);
    db->Close();
    EXPECT_TRUE(engine.RepairDatabase(path)) << LastError().Description;
    // Repair opens the file itself, so afterwards the registry must no longer list it.
    EXPECT_FALSE(IsDatabaseFileOpen(path)) << "repair closes what it opened";

    // Overwrite the pages after the schema page: the header still reads, the table does not.
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        // 12288 filler bytes cover offsets 4096 through 16383.
        const std::string junk(3 * 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    ClearError();
    EXPECT_FALSE(engine.RepairDatabase(path));
    // Damage may be reported either as errDatabaseDamaged or as errSql; both are accepted.
    EXPECT_TRUE(LastError().Number == errDatabaseDamaged || LastError().Number == errSql) << LastError().Number;
    EXPECT_FALSE(LastError().Description.empty());
}

TEST_F(DaoTest, LeftoversOfKilledCompactionsAndCopiesGoAndNothingElse)
{
    db->Close();
    const std::string kopie = dir.file("ABCD9879.MDB");
    // Leftovers are the file name followed by .compact- or .copy-, a number, and optionally
    // -journal, -wal or -shm.
    const char* weg[] = {"ABCD9879.MDB.compact-4711", "ABCD9879.MDB.compact-4711-journal", "ABCD9879.MDB.compact-9-wal",
                         "ABCD9879.MDB.compact-9-shm", "ABCD9879.MDB.copy-4711", "ABCD9879.MDB.copy-12-wal"};
    // Kept: no number, a number followed by other text, another base name, a name with a prefix,
    // and the fixture's own test.mdb.
    const char* blijft[] = {"ABCD9879.MDB", "ABCD9879.MDB.compact-", "ABCD9879.MDB.compact-12a",
                            "ABCD9879.MDB.compact-12-kopie", "KPW.mdb.compact-4711", "xABCD9879.MDB.compact-1",
                            "ABCD9879.MDB.copy-", "ABCD9879.MDB.copy-12-kopie", "KPW.mdb.copy-4711", "test.mdb"};
    for (const char* naam : weg)
        std::ofstream(dir.file(naam)) << "x";
    for (const char* naam : blijft)
        std::ofstream(dir.file(naam), std::ios::app) << "x";
    ASSERT_TRUE(DeleteCompactLeftovers(kopie)) << LastError().Description;
    for (const char* naam : weg)
        EXPECT_FALSE(std::filesystem::exists(dir.file(naam))) << naam;
    for (const char* naam : blijft)
        EXPECT_TRUE(std::filesystem::exists(dir.file(naam))) << naam;

    ClearError();
    EXPECT_FALSE(DeleteCompactLeftovers(dir.file("nofolder/ABCD9879.MDB")));
    // A folder that does not exist gives errInvalidPath.
    EXPECT_EQ(LastError().Number, errInvalidPath);
}

TEST_F(DaoTest, CopyReplacesAClosedFileWhole)
{
    ASSERT_TRUE(db->Execute("CREATE TABLE sjabloon (x LONG)"));
    db->Close();
    const std::string target = dir.file("KPWXAS.mdb");
    auto old = ws->CreateDatabase(target);
    ASSERT_TRUE(old);
    ASSERT_TRUE(old->Execute("CREATE TABLE oud (x LONG)"));
    // The target is still open, so replacing it is refused.
    EXPECT_FALSE(CopyDatabaseFile(path, target));
    EXPECT_EQ(LastError().Number, errFileInUse);
    old->Close();
    ASSERT_TRUE(CopyDatabaseFile(path, target)) << LastError().Description;
    auto copy = ws->OpenDatabase(target);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->TableDefs().Item("sjabloon"));
    // The copy replaced the file whole: the template's table is there and the old file's table is
    // gone.
    EXPECT_FALSE(copy->TableDefs().Item("oud"));
    EXPECT_FALSE(CopyDatabaseFile(dir.file("missing.mdb"), dir.file("x.mdb")));
    EXPECT_EQ(LastError().Number, errFileNotFound);
}

TEST(Registry, OpensFromSeveralWorkspacesCountSeparately)
{
    TempDir dir;
    DBEngine engine;
    auto first = engine.CreateWorkspace("Algemeen", "admin", "");
    auto second = engine.CreateWorkspace("Eigen", "admin", "");
    auto a = first->CreateDatabase(dir.file("KPW.mdb"));
    // Two workspaces open the same file, each open counted on its own.
    auto b = second->OpenDatabase(dir.file("KPW.mdb"));
    ASSERT_TRUE(a && b);
    a->Close();
    // Closing a leaves b's open, so the file still counts as open.
    EXPECT_TRUE(IsDatabaseFileOpen(dir.file("KPW.mdb")));
    second.reset();   // releasing a workspace closes its databases
    EXPECT_FALSE(IsDatabaseFileOpen(dir.file("KPW.mdb")));
    EXPECT_FALSE(b->IsOpen());
}

// A rollback journal that a killed transaction left beside a file belongs to that file: one
// that replaces or follows the file must not have it played back into it.
TEST_F(DaoTest, AJournalLeftBesideAReplacedFileIsNotPlayedIntoTheNewOne)
{
    db->Close();
    const std::string oud = dir.file("oud.mdb");
    std::string journaal;
    {
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open(oud.c_str(), &c), SQLITE_OK);
        // DELETE journal mode keeps a separate -journal file; 3001 rows of 500 random bytes make a
        // file large enough for the journal to grow.
        ASSERT_EQ(sqlite3_exec(c, "PRAGMA journal_mode=DELETE; CREATE TABLE t(x); "
                                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                  "INSERT INTO t SELECT randomblob(500) FROM n;", nullptr, nullptr, nullptr), SQLITE_OK);
        // Pages spilled into the file mid-transaction make the journal hot, as a killed commit does.
        ASSERT_EQ(sqlite3_exec(c, "PRAGMA cache_size=2; BEGIN; UPDATE t SET x = randomblob(500);", nullptr, nullptr, nullptr), SQLITE_OK);
        // The journal is captured while the transaction is still open, before ROLLBACK removes it.
        std::ifstream in(oud + "-journal", std::ios::binary);
        journaal.assign(std::istreambuf_iterator<char>(in), {});
        sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(c);
    }
    // A journal of a few bytes would not prove that a real rollback journal was left beside the
    // file.
    ASSERT_GT(journaal.size(), 1000u);
    const std::string bewaard = dir.file("bewaard.mdb");
    // bewaard keeps the clean old file, so each pass can start from it again.
    std::filesystem::copy_file(oud, bewaard);
    for (const bool kopie : {true, false}) {
        SCOPED_TRACE(kopie ? "replaced by a copy" : "deleted, another file put in its place");
        // Every pass restores the old file and puts the captured journal back beside it.
        std::filesystem::copy_file(bewaard, oud, std::filesystem::copy_options::overwrite_existing);
        std::ofstream(oud + "-journal", std::ios::binary) << journaal;
        if (kopie) {
            ASSERT_TRUE(CopyDatabaseFile(path, oud)) << LastError().Description;
        } else {
            ASSERT_TRUE(DeleteDatabaseFile(oud)) << LastError().Description;
            // A plain filesystem copy, outside the registry, puts the other file in place.
            ASSERT_TRUE(std::filesystem::copy_file(path, oud));
        }
        // The journal must go with the file it belonged to.
        EXPECT_FALSE(std::filesystem::exists(oud + "-journal"));
        auto nieuw = ws->OpenDatabase(oud);
        ASSERT_TRUE(nieuw) << LastError().Description;
        auto rs = nieuw->OpenRecordset("PRAGMA integrity_check", dbOpenSnapshot);
        ASSERT_TRUE(rs) << LastError().Description;
        EXPECT_EQ(rs->GetValue(0)->AsText(), "ok");
        // An intact file without table t shows that nothing of the old file's journal was played
        // into the new one.
        EXPECT_FALSE(nieuw->TableDefs().Item("t"));
        nieuw->Close();
    }
}
