// A connection for reading only where this process may not write, or where the disk has no room,
// while another program with the rights replaces the rows: it reads the old rows or the new ones
// whole, or is refused, and never a file that changes under it. On a read-only mount nobody can
// write, and the file is read making nothing beside it.
#include "TempDir.h"
#include "../../BeperkteSchijf.h"
#include "../../Schrijfbeperking.h"

#include <sqlite3.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

using namespace dao;

namespace {

constexpr int kOud = 2000;
constexpr int kNieuw = 3000;

// Rows of one generation g: n rows with v = g, padded so that they take many pages.
std::string vulSql(int n, int g)
{
    return "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < " + std::to_string(n)
         + ") INSERT INTO t SELECT i, " + std::to_string(g) + ", printf('%0300d', i) FROM r";
}

struct Geval {
    const char* naam;
    const char* journaal;   // the writer's journal mode
    int cache;              // the writer's and the reader's page cache; 0: SQLite's default
    bool geenRuimte;        // the reader's writes refused for room rather than rights
};

// A writer in a process of its own, with every right: it replaces the rows by kNieuw new ones,
// halts before its commit until told, and then commits (and, in log mode, writes its log into
// the file). Told over pipes, so that the reader reads at the worst moments.
class Schrijver {
public:
    Schrijver(const std::string& pad, const Geval& geval)
    {
        if (::pipe(m_naarKind) != 0 || ::pipe(m_naarOuder) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_naarKind[1]);
            ::close(m_naarOuder[0]);
            ::_exit(schrijf(pad, geval) ? 0 : 1);
        }
        ::close(m_naarKind[0]);
        ::close(m_naarOuder[1]);
    }
    ~Schrijver() { (void)klaar(); }

    // Go on to the next halt (true when it got there).
    bool verder()
    {
        const char c = 'g';
        char antwoord = 0;
        return ::write(m_naarKind[1], &c, 1) == 1 && ::read(m_naarOuder[0], &antwoord, 1) == 1;
    }
    // Its exit: true when everything it did succeeded.
    bool klaar()
    {
        if (m_pid <= 0)
            return false;
        int status = 0;
        ::close(m_naarKind[1]);
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    bool wacht()
    {
        char c = 0;
        return ::read(m_naarKind[0], &c, 1) == 1;
    }
    bool meld()
    {
        const char c = 'k';
        return ::write(m_naarOuder[1], &c, 1) == 1;
    }
    bool schrijf(const std::string& pad, const Geval& geval)
    {
        sqlite3* db = nullptr;
        if (!wacht() || sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(db, 5000);
        const std::string begin = std::string("PRAGMA journal_mode = ") + geval.journaal + ";"
                                + (geval.cache ? "PRAGMA cache_size = " + std::to_string(geval.cache) + ";" : "")
                                + "BEGIN IMMEDIATE; DELETE FROM t;" + vulSql(kNieuw, 2);
        bool goed = sqlite3_exec(db, begin.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        goed = meld() && wacht() && goed;
        goed = goed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (goed && std::string(geval.journaal) == "WAL")
            (void)sqlite3_exec(db, "PRAGMA wal_checkpoint(RESTART)", nullptr, nullptr, nullptr);
        goed = meld() && goed;
        sqlite3_close(db);
        return goed;
    }

    int m_naarKind[2] = {-1, -1};
    int m_naarOuder[2] = {-1, -1};
    pid_t m_pid = -1;
};

// What one read saw: the rows of one generation whole, or a refusal (a writer holds the file).
std::string lees(Database& db)
{
    ClearError();
    auto rs = db.OpenRecordset("SELECT count(*) AS n, sum(v = 1) AS oud, sum(v = 2) AS nieuw, "
                               "(SELECT group_concat(quick_check) FROM pragma_quick_check) AS staat FROM t",
                               dbOpenSnapshot);
    if (!rs)
        return "geweigerd: " + LastError().Description;
    const auto tekst = [&](const char* veld) { return rs->GetValue(veld).value_or(Value()).AsText(); };
    const std::string gezien = tekst("n") + "/" + tekst("oud") + "/" + tekst("nieuw") + " " + tekst("staat");
    rs->Close();
    return gezien;
}

bool heel(const std::string& gezien)
{
    return gezien == std::to_string(kOud) + "/" + std::to_string(kOud) + "/0 ok"
        || gezien == std::to_string(kNieuw) + "/0/" + std::to_string(kNieuw) + " ok"
        || (gezien.rfind("geweigerd", 0) == 0 && gezien.find("locked") != std::string::npos);
}

std::vector<std::string> bestanden(const std::filesystem::path& map)
{
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(map))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

void maakBestand(const std::string& pad, const char* journaal)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix"), SQLITE_OK);
    const std::string sql = std::string("PRAGMA journal_mode = ") + journaal
                          + "; CREATE TABLE t (id LONG, v LONG, tekst TEXT);" + vulSql(kOud, 1);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST(Reader, ReadsOldOrNewRowsWholeOrIsRefusedWhileAWriterWithTheRightsReplacesThem)
{
    const Geval gevallen[] = {
        {"rollback journal, small cache, no write access", "DELETE", 16, false},
        {"rollback journal, default cache, no write access", "DELETE", 0, false},
        {"log, small cache, no write access", "WAL", 16, false},
        {"log, default cache, no write access", "WAL", 0, false},
        {"rollback journal, small cache, no room", "DELETE", 16, true},
        {"rollback journal, default cache, no room", "DELETE", 0, true},
        {"log, small cache, no room", "WAL", 16, true},
        {"log, default cache, no room", "WAL", 0, true},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        TempDir dir;
        const std::string pad = dir.file("KPWXAS.mdb");
        maakBestand(pad, geval.journaal);
        const std::vector<std::string> voor = bestanden(dir.path());
        // Forked before this thread gives up its rights, so that the writer keeps them.
        Schrijver schrijver(pad, geval);
        DBEngine engine;
        auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
        std::optional<kpwtest::GeenSchrijfrecht> bestand, map;
        std::optional<kpwtest::BeperkteSchijf> schijf;
        if (geval.geenRuimte) {
            schijf.emplace(dir.path(), 0);
            // A file in rollback-journal mode needs no room to be opened for writing.
            if (std::string(geval.journaal) == "WAL") {
                ClearError();
                EXPECT_FALSE(ws->OpenDatabase(pad));
                EXPECT_EQ(LastError().Number, errDiskFull) << LastError().Description;
            }
        } else {
            bestand.emplace(pad);
            map.emplace(dir.path());
        }
        auto db = ws->OpenDatabase(pad, false, true);
        ASSERT_TRUE(db) << LastError().Description;
        if (geval.cache)
            ASSERT_TRUE(db->Execute("PRAGMA cache_size = " + std::to_string(geval.cache)));
        ASSERT_TRUE(db->Execute("PRAGMA busy_timeout = 200"));
        const std::string eerst = lees(*db);
        EXPECT_EQ(eerst, std::to_string(kOud) + "/" + std::to_string(kOud) + "/0 ok");

        ASSERT_TRUE(schrijver.verder()) << "the writer did not get to its commit";
        const std::string tijdens = lees(*db);
        EXPECT_TRUE(heel(tijdens)) << "before the commit: " << tijdens;
        ASSERT_TRUE(schrijver.verder()) << "the writer did not commit";
        const std::string daarna = lees(*db);
        EXPECT_TRUE(heel(daarna)) << "after the commit: " << daarna;
        EXPECT_TRUE(schrijver.klaar());
        const std::string gesloten = lees(*db);
        EXPECT_TRUE(heel(gesloten)) << "after the writer closed: " << gesloten;
        db->Close();
        EXPECT_EQ(bestanden(dir.path()), voor) << "a file was left beside the database";
    }
}

// A read-only mount, made where this process may mount file systems (otherwise skipped): the file
// is read as it is, with no log, shared-memory or other file beside it.
TEST(Reader, AFileOnAReadOnlyMountIsReadMakingNothingBesideIt)
{
    TempDir dir;
    const std::filesystem::path mount = dir.path() / "schijf";
    std::filesystem::create_directory(mount);
    if (::mount("kpwtest", mount.c_str(), "tmpfs", 0, "size=4m") != 0) {
        GTEST_SKIP() << "no file system can be mounted here";
    }
    const std::unique_ptr<const char, void (*)(const char*)> weg(mount.c_str(), [](const char* m) { ::umount2(m, MNT_DETACH); });
    const std::string pad = (mount / "KPW.mdb").string();
    maakBestand(pad, "WAL");
    ASSERT_EQ(bestanden(mount), std::vector<std::string>{"KPW.mdb"});
    ASSERT_EQ(::mount(nullptr, mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);

    DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    ClearError();
    EXPECT_FALSE(ws->OpenDatabase(pad));
    EXPECT_EQ(LastError().Number, errNoWriteAccess) << LastError().Description;
    auto db = ws->OpenDatabase(pad, false, true);
    ASSERT_TRUE(db) << LastError().Description;
    EXPECT_EQ(lees(*db), std::to_string(kOud) + "/" + std::to_string(kOud) + "/0 ok");
    EXPECT_EQ(bestanden(mount), std::vector<std::string>{"KPW.mdb"});
    db->Close();
    EXPECT_EQ(bestanden(mount), std::vector<std::string>{"KPW.mdb"});
}

// A copy to read from is taken once for the connections that read the file at the same time,
// lies in the runtime folder only while one of them is open, and is taken anew once another
// program has changed the file.
TEST(Reader, ACopyToReadFromIsSharedWhileTheFileIsUnchangedAndGoesWithItsLastReader)
{
    TempDir dir, runtime;
    const char* eerder = std::getenv("XDG_RUNTIME_DIR");
    const std::string bewaard = eerder ? eerder : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    const std::string pad = dir.file("KPW.mdb");
    maakBestand(pad, "WAL");
    DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    std::shared_ptr<Database> eerste, tweede;
    {
        const kpwtest::GeenSchrijfrecht bestand(pad), map(dir.path());
        eerste = ws->OpenDatabase(pad, false, true);
        tweede = ws->OpenDatabase(pad, false, true);
    }
    ASSERT_TRUE(eerste && tweede) << LastError().Description;
    EXPECT_EQ(bestanden(runtime.path()).size(), 1u);
    EXPECT_EQ(lees(*tweede), std::to_string(kOud) + "/" + std::to_string(kOud) + "/0 ok");

    // Changed meanwhile: the next reader reads it as it is now, the first one as it was.
    sqlite3* schrijver = nullptr;
    ASSERT_EQ(sqlite3_open_v2(pad.c_str(), &schrijver, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(schrijver, ("DELETE FROM t;" + vulSql(kNieuw, 2)).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(schrijver);
    std::shared_ptr<Database> derde;
    {
        const kpwtest::GeenSchrijfrecht bestand(pad), map(dir.path());
        derde = ws->OpenDatabase(pad, false, true);
    }
    ASSERT_TRUE(derde) << LastError().Description;
    EXPECT_EQ(bestanden(runtime.path()).size(), 2u);
    EXPECT_EQ(lees(*derde), std::to_string(kNieuw) + "/0/" + std::to_string(kNieuw) + " ok");
    EXPECT_EQ(lees(*eerste), std::to_string(kOud) + "/" + std::to_string(kOud) + "/0 ok");

    eerste->Close();
    EXPECT_EQ(bestanden(runtime.path()).size(), 2u);
    tweede->Close();
    derde->Close();
    EXPECT_TRUE(bestanden(runtime.path()).empty());
    EXPECT_EQ(bestanden(dir.path()), std::vector<std::string>{"KPW.mdb"});
    if (eerder)
        ::setenv("XDG_RUNTIME_DIR", bewaard.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

// Without room, where it may write, a process reads the file from a copy taken under SQLite's
// exclusive lock: a shared-memory file and an empty log that a closed writer left beside it
// tell of nobody at work then, and stay as they were.
TEST(Reader, WithoutRoomALeftSharedMemoryFileDoesNotStopTheRead)
{
    TempDir dir;
    const std::string pad = dir.file("KPWXAS.mdb");
    maakBestand(pad, "WAL");
    {
        std::ofstream(pad + "-shm") << std::string(3, '\0');
        std::ofstream(pad + "-wal");
    }
    const std::vector<std::string> voor = bestanden(dir.path());
    DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    const kpwtest::BeperkteSchijf schijf(dir.path(), 0);
    ClearError();
    auto db = ws->OpenDatabase(pad, false, true);
    ASSERT_TRUE(db) << LastError().Description;
    EXPECT_EQ(lees(*db), std::to_string(kOud) + "/" + std::to_string(kOud) + "/0 ok");
    db->Close();
    EXPECT_EQ(bestanden(dir.path()), voor);
}
