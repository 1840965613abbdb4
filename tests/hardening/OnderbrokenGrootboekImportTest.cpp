// A ledger XML import on the import dialog's road (the data set's tables, the ledger loader,
// the file-type row) killed in a child process at any moment: afterwards the database passes
// its integrity check, the earlier data set is as it was, the new data set shows in the tree
// only when it is whole, and when it does not show, the next start drops its tables and its
// name can be used for a new import.
#include "DatabaseInhoud.h"
#include "KindProces.h"

#include "DataSetTabellen.h"
#include "GrootboekGenerator.h"
#include "GrootboekImport.h"
#include "mainwindow/BoomInhoud.h"

#include <dao/Dao.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr long kRegels = 150000;

// Where the child stops itself, for the parent to kill it there.
enum class Halte { Geen, NaTabellen, NaLaden };

// The dialog's ledger XML road in an engine of its own; 0 when the data set was imported.
int importeer(const std::string& database, const std::string& naam, const std::string& bron,
              Halte halte = Halte::Geen)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Onderbroken", "admin", "");
    auto db = ws->OpenDatabase(database);
    if (!db)
        return 10;
    const kpw::GrootboekImport import(naam, "XAF", bron);
    if (import.bereidVoor(*ws, *db).pending())
        return 11;
    db->Close();
    if (halte == Halte::NaTabellen)
        ::raise(SIGSTOP);
    std::string reden;
    const auto code = import.laad(database, reden);
    if (!code || *code != 0)
        return 12;
    if (halte == Halte::NaLaden)
        ::raise(SIGSTOP);
    return import.rondAf(*ws, database).pending() ? 13 : 0;
}

// Runs werk in a child and kills it once it has stopped itself; false when it ended instead.
bool doodBijHalte(const std::function<int()>& werk)
{
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(werk());
    int status = 0;
    if (kind < 0 || ::waitpid(kind, &status, WUNTRACED) != kind || !WIFSTOPPED(status))
        return false;
    ::kill(kind, SIGKILL);
    ::waitpid(kind, &status, 0);
    return WIFSIGNALED(status);
}

// Runs werk in a child and kills it after the time given; false when it ended before.
bool doodNa(const std::function<int()>& werk, std::chrono::microseconds na)
{
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(werk());
    std::this_thread::sleep_for(na);
    int status = 0;
    if (kind < 0 || ::waitpid(kind, &status, WNOHANG) == kind)
        return false;
    ::kill(kind, SIGKILL);
    ::waitpid(kind, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The objects of one data set in a database's contents.
std::map<std::string, std::string> vanDataSet(const DatabaseInhoud& inhoud, const std::string& naam)
{
    std::map<std::string, std::string> uit;
    for (const auto& [object, beschrijving] : inhoud.objecten)
        if (object.rfind(naam + "_", 0) == 0)
            uit[object] = beschrijving;
    return uit;
}

class OnderbrokenGrootboekImport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string sjabloon = (fs::temp_directory_path() / "kpw-onderbroken-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sjabloon.data()), nullptr);
        s_map = sjabloon;
        ASSERT_GT(GrootboekGenerator(1).Schrijf(pad("klein.xaf"), 200), 0);
        ASSERT_GT(GrootboekGenerator(2).Schrijf(pad("groot.xaf"), kRegels), 0);
        // The database as the program leaves it: an earlier data set, closed cleanly.
        {
            dao::DBEngine engine;
            auto ws = engine.CreateWorkspace("Onderbroken", "admin", "");
            auto db = ws->CreateDatabase(pad("begin.mdb"));
            ASSERT_TRUE(db);
            db->Close();
        }
        ASSERT_EQ(importeer(pad("begin.mdb"), "Oud", pad("klein.xaf")), 0);
        ASSERT_FALSE(fs::exists(pad("begin.mdb-wal")));
        s_begin = leesInhoud(pad("begin.mdb"));
        ASSERT_EQ(s_begin.integriteit, "ok");

        // The whole import once, timed, for what a whole data set holds and when to kill.
        fs::copy_file(pad("begin.mdb"), pad("heel.mdb"));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(importeer(pad("heel.mdb"), "Groot", pad("groot.xaf")), 0);
        s_duur = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        s_heel = vanDataSet(leesInhoud(pad("heel.mdb")), "Groot");
        ASSERT_FALSE(s_heel.empty());
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(s_map, ec);
    }
    static std::string pad(const std::string& naam) { return (s_map / naam).string(); }

    // A fresh copy of the starting database for one interruption.
    std::string nieuweDatabase()
    {
        const std::string database = pad("poging" + std::to_string(++s_poging) + ".mdb");
        fs::copy_file(pad("begin.mdb"), database);
        return database;
    }

    // What a restarted program finds after the interruption described by moment.
    void controleer(const std::string& database, const std::string& moment)
    {
        SCOPED_TRACE(moment);
        const DatabaseInhoud na = leesInhoud(database);
        ASSERT_EQ(na.integriteit, "ok");
        EXPECT_EQ(vanDataSet(na, "Oud"), vanDataSet(s_begin, "Oud"));

        dao::DBEngine engine;
        auto ws = engine.CreateWorkspace("Controle", "admin", "");
        auto db = ws->OpenDatabase(database);
        ASSERT_TRUE(db);
        const auto dataSets = kpw::BoomInhoud::dataSets(*db, QStringLiteral("XAF"));
        ASSERT_TRUE(dataSets);
        EXPECT_TRUE(dataSets->contains(QStringLiteral("Oud")));
        const bool zichtbaar = dataSets->contains(QStringLiteral("Groot"));
        const bool bezet = kpw::NaamBezet(*db, "Groot");
        db->Close();
        if (zichtbaar) {
            EXPECT_EQ(vanDataSet(na, "Groot"), s_heel) << "a data set shows that is not whole";
            ++m_heel;
            return;
        }
        ++m_onvoltooid;
        // The next start drops what the import left, and nothing else.
        {
            auto db3 = ws->OpenDatabase(database);
            ASSERT_TRUE(db3);
            const kpw::Fout f = kpw::VerwijderOnvoltooideImports(*ws, *db3);
            db3->Close();
            ASSERT_FALSE(f.pending()) << f.Description;
        }
        const DatabaseInhoud geopend = leesInhoud(database);
        ASSERT_EQ(geopend.integriteit, "ok");
        EXPECT_TRUE(vanDataSet(geopend, "Groot").empty()) << "left behind: " << vanDataSet(geopend, "Groot").size();
        EXPECT_EQ(vanDataSet(geopend, "Oud"), vanDataSet(s_begin, "Oud"));
        // The name is free again: a new import under it goes through, shows, and holds only its
        // own rows.
        EXPECT_FALSE(bezet);
        ASSERT_EQ(importeer(database, "Groot", pad("klein.xaf")), 0);
        const DatabaseInhoud opnieuw = leesInhoud(database);
        // The same small file as the earlier data set: the same tables and rows.
        EXPECT_EQ(vanDataSet(opnieuw, "Groot").size(), vanDataSet(s_begin, "Oud").size());
        for (const auto& [object, beschrijving] : vanDataSet(s_begin, "Oud")) {
            const auto rijen = beschrijving.find(" | ");
            if (rijen == std::string::npos)
                continue;
            const auto nieuw = opnieuw.objecten.find("Groot" + object.substr(3));
            ASSERT_NE(nieuw, opnieuw.objecten.end()) << object;
            const auto nieuweRijen = nieuw->second.find(" | ");
            ASSERT_NE(nieuweRijen, std::string::npos) << object;
            EXPECT_EQ(nieuw->second.substr(nieuweRijen), beschrijving.substr(rijen)) << object;
        }
        auto db2 = ws->OpenDatabase(database);
        ASSERT_TRUE(db2);
        const auto daarna = kpw::BoomInhoud::dataSets(*db2, QStringLiteral("XAF"));
        db2->Close();
        ASSERT_TRUE(daarna);
        EXPECT_TRUE(daarna->contains(QStringLiteral("Groot")));
    }

    static inline fs::path s_map;
    static inline DatabaseInhoud s_begin;
    static inline std::map<std::string, std::string> s_heel;
    static inline std::chrono::microseconds s_duur{};
    static inline int s_poging = 0;
    int m_heel = 0;
    int m_onvoltooid = 0;
};

// Between the steps: the tables made, and the loader's rows committed without the file-type row.
TEST_F(OnderbrokenGrootboekImport, KilledBetweenTheSteps)
{
    for (const auto& [halte, moment] : {std::pair{Halte::NaTabellen, "after the tables were made"},
                                        std::pair{Halte::NaLaden, "after the loader committed"}}) {
        const std::string database = nieuweDatabase();
        ASSERT_TRUE(doodBijHalte([&, halte = halte] { return importeer(database, "Groot", pad("groot.xaf"), halte); }))
            << moment;
        controleer(database, moment);
    }
    EXPECT_EQ(m_onvoltooid, 2);
}

// While the loader writes: its uncommitted pages fill the write-ahead log.
TEST_F(OnderbrokenGrootboekImport, KilledWhileTheLoaderWrites)
{
    for (const off_t drempel : {off_t{1} << 20, off_t{8} << 20}) {
        const std::string database = nieuweDatabase();
        const Onderbreking afloop = onderbreek(
            [&] { return importeer(database, "Groot", pad("groot.xaf")); }, zodraGroter(database + "-wal", drempel), 300s);
        ASSERT_TRUE(afloop.gedood) << afloop.verloop;
        controleer(database, afloop.verloop);
    }
    EXPECT_EQ(m_onvoltooid, 2);
}

// At moments spread over the whole road, from its first statements to just after its end.
TEST_F(OnderbrokenGrootboekImport, KilledAtAnyMoment)
{
    for (const double deel : {0.0, 0.02, 0.2, 0.5, 0.8, 0.97, 1.0, 1.5}) {
        const std::string database = nieuweDatabase();
        const auto na = std::chrono::duration_cast<std::chrono::microseconds>(s_duur * deel);
        const bool gedood = doodNa([&] { return importeer(database, "Groot", pad("groot.xaf")); }, na);
        controleer(database, "killed after " + std::to_string(na.count()) + " us of " + std::to_string(s_duur.count())
                                 + (gedood ? "" : " (the import had ended)"));
    }
    std::printf("whole data sets: %d, unfinished imports: %d\n", m_heel, m_onvoltooid);
    EXPECT_GT(m_onvoltooid, 0);
}

} // namespace
