// An import killed halfway leaves its database as it was: for each import type a child process
// imports a large generated file into a database that already holds an earlier import, the
// parent kills it with SIGKILL while it writes, and the database must hold exactly what it
// held before, and pass its integrity check.
#include "DatabaseInhoud.h"
#include "KindProces.h"

#include "AdfLezer.h"
#include "GrootboekGenerator.h"
#include "LoonGenerator.h"
#include "TestStructuurDatabase.h"

#include <dao/Dao.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The write-ahead log passes this size only when the import's uncommitted pages spill out of
// the page cache, long before a large import commits.
constexpr off_t kDrempel = 4 << 20;
constexpr std::chrono::seconds kLimiet{300};

std::string programmaMap()
{
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

// A loader library opened from the program folder, as the program opens it.
class Lader {
public:
    explicit Lader(const std::string& naam)
        : m_handle(::dlopen((programmaMap() + "/" + naam).c_str(), RTLD_NOW | RTLD_LOCAL))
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

    // Kills werk while it writes into database, then compares with the state before.
    void onderbreekEnVergelijk(const std::string& database, const std::function<int()>& werk)
    {
        const DatabaseInhoud voor = leesInhoud(database);
        ASSERT_EQ(voor.integriteit, "ok");
        // Whatever the log holds when the child starts is the child's own writing.
        std::error_code ec;
        ASSERT_EQ(fs::exists(database + "-wal", ec) ? fs::file_size(database + "-wal", ec) : 0, 0u);
        const Onderbreking afloop = onderbreekTijdensSchrijven(werk, database + "-wal", kDrempel, kLimiet);
        ASSERT_TRUE(afloop.gedood) << afloop.verloop;
        RecordProperty("verloop", afloop.verloop);
        std::printf("%s\n", afloop.verloop.c_str());
        const DatabaseInhoud na = leesInhoud(database);
        EXPECT_EQ(na.integriteit, "ok") << afloop.verloop;
        EXPECT_EQ(na.objecten, voor.objecten) << afloop.verloop;
    }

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

    onderbreekEnVergelijk(database, [&] { return lees(groot.c_str(), database.c_str(), "Groot"); });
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

    onderbreekEnVergelijk(database, [&] { return leesAdf(database, groot, "Groot") ? 0 : 1; });
}

// ---- payroll XML, through the payroll loader's export -------------------------------------

using LeesXas = int (*)(const char* bron, const char* doel, void (*voortgang)(int));

TEST_F(AfgebrokenImport, PayrollXml)
{
    const Lader salvorix("libsalvorix.so");
    const auto lees = salvorix.functie<LeesXas>("zkmLeesVonkelierXmlCallback");
    ASSERT_NE(lees, nullptr) << ::dlerror();
    const std::string database = pad("KPWXAS.mdb");
    fs::copy_file(programmaMap() + "/kpwqs_sjabloon.022", database);
    const std::string klein = pad("klein.xas"), groot = pad("groot.xas");
    schrijfLoonbestand(klein, LoonBestandOpties{.werknemers = 3});
    schrijfLoonbestand(groot, LoonBestandOpties{.werknemers = 10000});
    ASSERT_EQ(lees(klein.c_str(), database.c_str(), nullptr), 0);

    onderbreekEnVergelijk(database, [&] { return lees(groot.c_str(), database.c_str(), nullptr); });
}

} // namespace
