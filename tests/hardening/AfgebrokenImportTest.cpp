// An import killed at any moment leaves its database as it was or, once the import has
// committed, whole: for each import type a child process imports a large generated file into a
// database that already holds an earlier import and is killed while it reads, while it writes,
// halfway through its commit and during the checkpoint after it; the payroll import also right
// after its load and during its post-import run, its commit and its checkpoint. Then the
// database must pass its integrity check and hold exactly what it held before, or exactly what
// an import that was not interrupted leaves. A compaction killed between removing the old log
// and renaming its copy over the file leaves the file as it was; one killed while it copies
// leaves its unfinished copy, which the next compaction removes.
#include "AfbreekLaag.h"
#include "DatabaseInhoud.h"
#include "KindProces.h"
#include "../ProgrammaMap.h"

#include "AdfLezer.h"
#include "DataSetTabellen.h"
#include "GrootboekGenerator.h"
#include "HerstelEnComprimeer.h"
#include "LoonGenerator.h"
#include "Melding.h"
#include "TestStructuurDatabase.h"
#include "VerwerkLoonGegevens.h"

#include <dao/Dao.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// The compaction test's child names here the path whose replacement it must not survive.
static std::string g_doodBijHernoemenNaar;

// Stands in for the C library's rename in this test program (the file system library calls it
// through here too): the compaction test's child dies with SIGKILL when its compacted copy is
// about to replace the database, after the old log was removed.
extern "C" int rename(const char* van, const char* naar) noexcept
{
    if (!g_doodBijHernoemenNaar.empty() && g_doodBijHernoemenNaar == naar)
        sterf();
    static const auto echt = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    return echt(van, naar);
}

namespace {

namespace fs = std::filesystem;

// The write-ahead log passes this size only when the import's uncommitted pages spill out of
// the page cache, long before a large import commits.
constexpr off_t kDrempel = 4 << 20;
constexpr std::chrono::seconds kLimiet{300};
// A checkpoint is killed at this page: some pages copied into the file, most not.
constexpr int kCheckpointPagina = 8;

// A loader library opened from the program folder, as the program opens it.
class Lader {
public:
    explicit Lader(const std::string& naam)
        : m_handle(::dlopen((programmaMap() / naam).c_str(), RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~Lader()
    {
        if (m_handle)
            ::dlclose(m_handle);
    }
    template <class F>
    F functie(const char* naam) const
    {
        return m_handle ? reinterpret_cast<F>(::dlsym(m_handle, naam)) : nullptr;
    }

private:
    void* m_handle;
};

enum class Punt {
    Geen, Lezen, Schrijven, Commit, Checkpoint,
    NaLaden, Nabewerking, NabewerkingCommit, NabewerkingCheckpoint,
};

const char* naam(Punt punt)
{
    switch (punt) {
    case Punt::Geen: return "not interrupted";
    case Punt::Lezen: return "while reading";
    case Punt::Schrijven: return "while writing";
    case Punt::Commit: return "halfway through the commit";
    case Punt::Checkpoint: return "during the checkpoint";
    case Punt::NaLaden: return "right after the payroll load";
    case Punt::Nabewerking: return "during the post-import run";
    case Punt::NabewerkingCommit: return "halfway through the post-import run's commit";
    case Punt::NabewerkingCheckpoint: return "during the post-import run's checkpoint";
    }
    return "?";
}

// In the child, before the import: the moments inside the database engine.
void wapen(Punt punt)
{
    installeerAfbreekLaag();
    if (punt == Punt::Commit)
        doodBijCommit();
    else if (punt == Punt::Checkpoint)
        doodBijCheckpoint(kCheckpointPagina);
}

// In the child, between the payroll load and the post-import run: that run's moments, and the
// progress line to hand to it.
kpw::VoortgangsMelder wapenNabewerking(Punt punt)
{
    switch (punt) {
    case Punt::NaLaden:
        sterf();
    case Punt::Nabewerking:
        // The second progress text comes after the code mappings and flags, before the totals.
        return [](const QString& tekst) {
            if (tekst.endsWith(QStringLiteral("stap 3 van 3")))
                sterf();
        };
    case Punt::NabewerkingCommit:
        doodBijCommit();
        break;
    case Punt::NabewerkingCheckpoint:
        doodBijCheckpoint(kCheckpointPagina);
        break;
    default:
        break;
    }
    return {};
}

enum class Na { ZoalsVoor, Volledig };

struct Afbreekpunt {
    Punt punt;
    Na na;
};

// The moments of both ledger imports, and what the database holds after each.
const std::vector<Afbreekpunt> kGrootboekPunten = {
    {Punt::Lezen, Na::ZoalsVoor}, {Punt::Schrijven, Na::ZoalsVoor},
    {Punt::Commit, Na::ZoalsVoor}, {Punt::Checkpoint, Na::Volledig},
};

class AfgebrokenImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string sjabloon = (fs::temp_directory_path() / "kpw-hardening-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sjabloon.data()), nullptr);
        m_map = sjabloon;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_map, ec);
    }
    std::string pad(const std::string& naam) const { return (m_map / naam).string(); }

    // Kills werk at each point in turn, each time on the database as it was before, and
    // compares what it holds afterwards, once opened as the program opens it (m_naOpenen).
    void onderbreekOpElkPunt(const std::string& database, const std::string& bron,
                             const std::function<int(Punt)>& werk, const std::vector<Afbreekpunt>& punten)
    {
        const DatabaseInhoud voor = leesInhoud(database);
        ASSERT_EQ(voor.integriteit, "ok");
        // Whatever the log holds when a child starts is that child's own writing.
        ASSERT_FALSE(fs::exists(database + "-wal"));
        const std::string bewaard = pad("voor.mdb");
        fs::copy_file(database, bewaard);

        DatabaseInhoud volledig;
        if (std::any_of(punten.begin(), punten.end(), [](const Afbreekpunt& p) { return p.na == Na::Volledig; })) {
            ASSERT_EQ(voerUitInKind([&] { return werk(Punt::Geen); }), 0);
            m_naOpenen(database);
            volledig = leesInhoud(database);
            ASSERT_EQ(volledig.integriteit, "ok");
            ASSERT_NE(volledig.objecten, voor.objecten);
        }

        for (const Afbreekpunt& p : punten) {
            SCOPED_TRACE(naam(p.punt));
            for (const char* extra : {"", "-wal", "-shm"})
                fs::remove(database + extra);
            fs::copy_file(bewaard, database);

            Moment moment;
            if (p.punt == Punt::Lezen)
                moment = zodraGelezen(bron, 0.5);
            else if (p.punt == Punt::Schrijven)
                moment = zodraGroter(database + "-wal", kDrempel);
            const Onderbreking afloop = onderbreek([&] { return werk(p.punt); }, moment, kLimiet);
            std::printf("%s: %s\n", naam(p.punt), afloop.verloop.c_str());
            EXPECT_TRUE(afloop.gedood) << afloop.verloop;
            if (!afloop.gedood)
                continue;

            m_naOpenen(database);
            const DatabaseInhoud na = leesInhoud(database);
            EXPECT_EQ(na.integriteit, "ok") << afloop.verloop;
            EXPECT_EQ(na.objecten, p.na == Na::ZoalsVoor ? voor.objecten : volledig.objecten) << afloop.verloop;
        }
    }

    // What the program does on opening the database, before anything reads it.
    std::function<void(const std::string&)> m_naOpenen = [](const std::string&) {};
    fs::path m_map;
};

// ---- ledger XML, through the ledger loader's export --------------------------------------

using LeesXaf = int (*)(const char* bron, const char* database, const char* prefix);

bool maakDataSet(const std::string& database, const char* type, const std::string& naam)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Hardening", "admin", "");
    auto db = fs::exists(database) ? ws->OpenDatabase(database) : ws->CreateDatabase(database);
    if (!db)
        return false;
    const kpw::Fout fout = kpw::TestStructuurDatabase(db.get(), type, naam);
    db->Close();
    return !fout.pending();
}

TEST_F(AfgebrokenImport, LedgerXml)
{
    const Lader finvorix("libfinvorix.so");
    const auto lees = finvorix.functie<LeesXaf>("zkmLeesVonkelierXmlViewer");
    ASSERT_NE(lees, nullptr) << ::dlerror();
    const std::string database = pad("KPW.mdb");
    const std::string klein = pad("klein.xaf"), groot = pad("groot.xaf");
    ASSERT_GT(GrootboekGenerator(1).Schrijf(klein, 200), 0);
    ASSERT_GT(GrootboekGenerator(2).Schrijf(groot, 400000), 0);

    // An earlier data set, and the tables the import dialog makes before it calls the loader.
    ASSERT_TRUE(maakDataSet(database, "XAF", "Oud"));
    ASSERT_EQ(lees(klein.c_str(), database.c_str(), "Oud"), 0);
    ASSERT_TRUE(maakDataSet(database, "XAF", "Groot"));

    onderbreekOpElkPunt(database, groot, [&](Punt punt) {
        wapen(punt);
        return lees(groot.c_str(), database.c_str(), "Groot");
    }, kGrootboekPunten);
}

// ---- flat ledger file, through the core's flat reader -------------------------------------

// A flat ledger file: the header record and n mutation records over a few journals, accounts
// and relations.
void schrijfAdf(const std::string& pad, int n)
{
    auto regel = [](int lengte, std::initializer_list<std::pair<int, std::string>> velden) {
        std::string r(lengte, ' ');
        for (const auto& [positie, tekst] : velden)
            r.replace(positie - 1, tekst.size(), tekst);
        return r;
    };
    std::ofstream uit(pad, std::ios::binary);
    uit << regel(274, {{1, "VESPO1.00.00"}, {113, "Hardening BV"}, {223, std::to_string(n)}}) << "\r\n";
    for (int i = 0; i < n; ++i) {
        const std::string bedrag = std::to_string(100 + i % 9000);
        uit << regel(496, {{1, "D" + std::to_string(i % 7)}, {21, "Dagboek"}, {56, std::to_string(i)},
                           {101, std::to_string(1000 + i % 300)}, {131, "Rekening"}, {166, "15032005"},
                           {256, "Mutatie " + std::to_string(i)}, {i % 2 ? 286 : 302, bedrag},
                           {346, "R" + std::to_string(i % 400)}, {406, "Relatie"}})
            << "\r\n";
    }
}

bool leesAdf(const std::string& database, const std::string& bron, const std::string& naam)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Hardening", "admin", "");
    auto db = fs::exists(database) ? ws->OpenDatabase(database) : ws->CreateDatabase(database);
    if (!db)
        return false;
    kpw::AdfLezer lezer(*db, naam);
    const bool gelukt = lezer.vulTabel(*ws, bron, [&](dao::Error& fout) {
        const kpw::Fout f = kpw::TestStructuurDatabase(db.get(), "ADF", naam);
        fout = dao::Error{f.Number, f.Description, f.Source};
        return !f.pending();
    });
    db->Close();
    return gelukt;
}

TEST_F(AfgebrokenImport, FlatLedgerFile)
{
    const std::string database = pad("KPW.mdb");
    const std::string klein = pad("klein.adf"), groot = pad("groot.adf");
    schrijfAdf(klein, 100);
    schrijfAdf(groot, 200000);
    ASSERT_TRUE(leesAdf(database, klein, "Oud"));

    onderbreekOpElkPunt(database, groot, [&](Punt punt) {
        wapen(punt);
        return leesAdf(database, groot, "Groot") ? 0 : 1;
    }, kGrootboekPunten);
}

// ---- payroll XML, through the payroll loader's export and the post-import run ------------

using LeesXas = int (*)(const char* bron, const char* doel, void (*voortgang)(int));

TEST_F(AfgebrokenImport, PayrollXml)
{
    const Lader salvorix("libsalvorix.so");
    const auto lees = salvorix.functie<LeesXas>("zkmLeesVonkelierXmlCallback");
    ASSERT_NE(lees, nullptr) << ::dlerror();
    const std::string database = pad("KPWXAS.mdb");
    fs::copy_file(programmaMap() / "kpwqs_sjabloon.022", database);
    const std::string klein = pad("klein.xas"), groot = pad("groot.xas");
    schrijfLoonbestand(klein, LoonBestandOpties{.werknemers = 3});
    schrijfLoonbestand(groot, LoonBestandOpties{.werknemers = 10000});
    ASSERT_EQ(lees(klein.c_str(), database.c_str(), nullptr), 0);
    ASSERT_TRUE(kpw::VerwerkLoonGegevens(database, klein, "Klein", 0, 1));

    m_naOpenen = [](const std::string& pad) {
        dao::DBEngine engine;
        auto ws = engine.CreateWorkspace("Hardening", "admin", "");
        auto db = ws->OpenDatabase(pad);
        ASSERT_TRUE(db && kpw::VerwijderOnvoltooideWerkgevers(*db)) << dao::LastError().Description;
        db->Close();
    };
    onderbreekOpElkPunt(database, groot, [&](Punt punt) {
        wapen(punt);
        if (const int resultaat = lees(groot.c_str(), database.c_str(), nullptr); resultaat != 0)
            return resultaat;
        const kpw::VoortgangsMelder voortgang = wapenNabewerking(punt);
        return kpw::VerwerkLoonGegevens(database, groot, "Groot", 0, 1, voortgang) ? 0 : 1;
    }, {
        {Punt::Lezen, Na::ZoalsVoor}, {Punt::Schrijven, Na::ZoalsVoor}, {Punt::Commit, Na::ZoalsVoor},
        {Punt::Checkpoint, Na::ZoalsVoor}, {Punt::NaLaden, Na::ZoalsVoor}, {Punt::Nabewerking, Na::ZoalsVoor},
        {Punt::NabewerkingCommit, Na::ZoalsVoor}, {Punt::NabewerkingCheckpoint, Na::Volledig},
    });
}

// ---- compaction after the deletion of a data set ------------------------------------------

TEST_F(AfgebrokenImport, CompactionAfterADeletion)
{
    const std::string database = pad("KPW.mdb");
    const std::string bron = pad("bron.adf");
    schrijfAdf(bron, 20000);
    ASSERT_TRUE(leesAdf(database, bron, "Blijft"));
    ASSERT_TRUE(leesAdf(database, bron, "Weg"));
    // A deletion committed by a process killed before it closed the file: only its log holds it.
    ASSERT_EQ(voerUitInKind([&] {
        dao::DBEngine engine;
        auto ws = engine.CreateWorkspace("Hardening", "admin", "");
        auto db = ws->OpenDatabase(database);
        if (!db || kpw::VerwijderDataSetTabellen(*db, "Weg").pending())
            return 1;
        sterf();
    }), -1);
    ASSERT_TRUE(fs::exists(database + "-wal"));
    // Read from a copy, which the reading checkpoints, so the original keeps its log.
    for (const char* extra : {"", "-wal"})
        fs::copy_file(database + extra, pad("kijk.mdb") + extra);
    const DatabaseInhoud voor = leesInhoud(pad("kijk.mdb"));
    ASSERT_EQ(voor.integriteit, "ok");
    ASSERT_EQ(voor.objecten.count("Weg_Mutaties"), 0u);

    const Onderbreking afloop = onderbreek([&] {
        g_doodBijHernoemenNaar = database;
        kpw::HerstelEnComprimeer(database);
        return 0;
    }, {}, kLimiet);
    ASSERT_TRUE(afloop.gedood) << afloop.verloop;
    // Killed between the two steps: the compacted copy is complete, the old log is gone.
    EXPECT_TRUE(fs::exists(pad("ABCD9879.MDB")));
    EXPECT_FALSE(fs::exists(database + "-wal"));

    const DatabaseInhoud na = leesInhoud(database);
    EXPECT_EQ(na.integriteit, "ok");
    EXPECT_EQ(na.objecten, voor.objecten);

    // The next compaction clears what the killed one left and finishes.
    ASSERT_EQ(voerUitInKind([&] {
        kpw::HerstelEnComprimeer(database);
        return 0;
    }), 0);
    EXPECT_FALSE(fs::exists(pad("ABCD9879.MDB")));
    EXPECT_EQ(leesInhoud(database).objecten, voor.objecten);
}

// The files of the folder whose names begin with the text.
std::vector<std::string> beginnendMet(const fs::path& map, const std::string& begin)
{
    std::vector<std::string> namen;
    for (const auto& item : fs::directory_iterator(map))
        if (item.path().filename().string().rfind(begin, 0) == 0)
            namen.push_back(item.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

TEST_F(AfgebrokenImport, CompactionKilledWhileItCopies)
{
    const std::string database = pad("KPW.mdb");
    const std::string bron = pad("bron.adf");
    schrijfAdf(bron, 20000);
    ASSERT_TRUE(leesAdf(database, bron, "Blijft"));
    const DatabaseInhoud voor = leesInhoud(database);
    ASSERT_EQ(voor.integriteit, "ok");

    // Killed at a page write into the copy, halfway through: the copy and its journal stay.
    const Onderbreking afloop = onderbreek([&] {
        wapen(Punt::Checkpoint);
        kpw::HerstelEnComprimeer(database);
        return 0;
    }, {}, kLimiet);
    ASSERT_TRUE(afloop.gedood) << afloop.verloop;
    const std::vector<std::string> over = beginnendMet(m_map, "ABCD9879.MDB.compact-");
    ASSERT_FALSE(over.empty());
    std::printf("left by the killed compaction: %zu files, %s\n", over.size(), over.front().c_str());
    EXPECT_EQ(leesInhoud(database).objecten, voor.objecten);

    // The next compaction removes them in its clearing phase and finishes.
    ASSERT_EQ(voerUitInKind([&] {
        kpw::HerstelEnComprimeer(database);
        return 0;
    }), 0);
    EXPECT_EQ(beginnendMet(m_map, "ABCD9879"), std::vector<std::string>{});
    const DatabaseInhoud na = leesInhoud(database);
    EXPECT_EQ(na.integriteit, "ok");
    EXPECT_EQ(na.objecten, voor.objecten);
}

} // namespace
