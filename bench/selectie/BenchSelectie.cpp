// The selections offscreen. The value pick list on a column of 1,000,000 distinct values
// (loading and showing its first screen) against the raw SELECT DISTINCT ... ORDER BY through
// sqlite3 stepping every row, in the same run; a child run per column reports the resident
// memory with the list shown, for the large column and an empty one. The query builder's Init
// (and showing it) on the grid benchmark's mutation table of 1,000 and of 1,000,000 rows. The
// run ends with the ratios: pick list / raw, memory above the empty column, Init large / small.
#include "Geheugen.h"
#include "KindRun.h"
#include "Meting.h"
#include "MutatieTabel.h"
#include "Offscreen.h"
#include "RuwLezen.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "views/dlg_BeschikbaarSelectie.h"
#include "views/dlg_SelectieCriteria.h"

#include <dao/Dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace {

using meting::Klok;
using meting::gemiddeldMs;
using meting::seconden;
constexpr long kWaarden = 1000000;
constexpr long kKlein = 1000;
constexpr long kGroot = 1000000;

std::string gWaardenPad;
std::shared_ptr<dao::Database> gWaardenDb;
std::map<long, std::shared_ptr<dao::Database>> gMutaties;   // rows -> ledger database

// A table "w_Waarden" of `aantal` distinct texts in a scrambled order, and an empty "w_Leeg".
std::string maakWaarden(const std::string& pad, long aantal)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(pad.c_str(), &db) != SQLITE_OK)
        return sqlite3_errmsg(db);
    const std::string sql =
        "PRAGMA cache_size = -400000; BEGIN;"
        "CREATE TABLE w_Waarden(waarde TEXT(30) COLLATE NOCASE, n LONG);"
        "CREATE TABLE w_Leeg(waarde TEXT(30) COLLATE NOCASE, n LONG);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(aantal - 1) + ") "
        "INSERT INTO w_Waarden SELECT iif(i % 2, 'Waarde ', 'waarde ') || printf('%07d', (i * 7919) % " +
        std::to_string(aantal) + "), i FROM n; COMMIT; PRAGMA journal_mode = WAL;";
    std::string fout;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fout = sqlite3_errmsg(db);
    sqlite3_close(db);
    return fout;
}

// Loads the one pick list for the column and shows it; false when the load fails.
bool toonKeuzelijst(const char* tabel)
{
    auto& dlg = kpw::dlg_BeschikbaarSelectie::Instantie();
    dlg.setQueryTabelNaam(QString::fromLatin1(tabel));
    dlg.setQueryVeldNaam(QStringLiteral("waarde"));
    dlg.setToonAantalKolommen(1);
    dlg.setMultiSelect(true);
    dlg.setOmschrijving(QStringLiteral("waarde"));
    if (dlg.laad().pending())
        return false;
    dlg.show();
    meting::teken(dlg);
    return dlg.beschikbaar().aantal() > 0 || std::strcmp(tabel, "w_Leeg") == 0;
}

void Keuzelijst(benchmark::State& state)
{
    kpw::GedeeldeVerbinding::instantie().gebruik(gWaardenDb);
    double totaal = 0;
    for (auto _ : state) {
        const auto begin = Klok::now();
        const bool gelukt = toonKeuzelijst("w_Waarden");
        const double t = seconden(begin);
        kpw::dlg_BeschikbaarSelectie::Instantie().hide();
        if (!gelukt) {
            state.SkipWithError("the pick list did not load");
            return;
        }
        state.SetIterationTime(t);
        totaal += t;
    }
    meting::noteer(state, "Keuzelijst", totaal);
}

// The pick list's own query on a connection of its own, every row stepped and its text read.
void RuwDistinct(benchmark::State& state)
{
    const double totaal
        = meting::meetLeesRijen(state, gWaardenPad, "select distinct [waarde] from [w_Waarden] order by [waarde]");
    meting::noteer(state, "RuwDistinct", totaal);
}

// The builder opened fresh on the mutation table: Init, shown, closed.
void Init(benchmark::State& state)
{
    auto& dlg = kpw::dlg_SelectieCriteria::Instantie();
    kpw::GedeeldeVerbinding::instantie().gebruik(gMutaties.at(state.range(0)));
    double totaal = 0;
    for (auto _ : state) {
        kpw::WisSelectieCriteria();
        const auto begin = Klok::now();
        dlg.setTabelNaam(QStringLiteral("m_Mutaties"));
        dlg.Init();
        dlg.show();
        QApplication::processEvents();
        const double t = seconden(begin);
        const bool gelukt = dlg.rijen().size() == 21;
        dlg.reject();
        if (!gelukt) {
            state.SkipWithError("Init did not make a row per field");
            return;
        }
        state.SetIterationTime(t);
        totaal += t;
    }
    meting::noteerPerMaat(state, "Init", totaal);
}

BENCHMARK(Init)->Arg(kKlein)->Arg(kGroot)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Keuzelijst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RuwDistinct)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Child run: the pick list shown on one column; prints the resident memory in MB.
int meetGeheugen(const std::string& pad, const char* tabel)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    kpw::GedeeldeVerbinding::instantie().gebruik(ws->OpenDatabase(pad));
    if (!kpw::gDatabase || !toonKeuzelijst(tabel))
        return 1;
    std::printf("%.1f\n", meting::geheugen().residentMb);
    return 0;
}

double geheugenVan(const char* programma, const char* tabel)
{
    return meting::kindGetallen(programma, {"--geheugen", gWaardenPad, tabel}, 1)[0];
}

void rapport(const char* programma)
{
    const double lijst = gemiddeldMs("Keuzelijst");
    const double ruw = gemiddeldMs("RuwDistinct");
    std::cout << "\npick list of 1,000,000 distinct values: " << lijst << " ms, raw SELECT DISTINCT ... ORDER BY "
              << ruw << " ms, ratio " << (ruw > 0 ? lijst / ruw : 0) << " (at most 2)\n";
    const double leeg = geheugenVan(programma, "w_Leeg");
    const double vol = geheugenVan(programma, "w_Waarden");
    std::cout << "resident memory with the pick list shown: " << leeg << " MB (empty column), " << vol
              << " MB (1,000,000 values), " << vol - leeg << " MB more (at most 200)\n";
    const double klein = gemiddeldMs("Init", kKlein);
    const double groot = gemiddeldMs("Init", kGroot);
    std::cout << "query builder Init: " << klein << " ms (1,000 rows), " << groot << " ms (1,000,000 rows), ratio "
              << (klein > 0 ? groot / klein : 0) << " (at most 1.5)\n";
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = meting::offscreenApplicatie(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--geheugen") == 0)
        return meetGeheugen(argv[2], argv[3]);

    benchmark::Initialize(&argc, argv);
    QTemporaryDir map;
    gWaardenPad = map.filePath(QStringLiteral("KPW.mdb")).toStdString();
    const auto begin = Klok::now();
    if (const std::string fout = maakWaarden(gWaardenPad, kWaarden); !fout.empty()) {
        std::cerr << "cannot make the benchmark database: " << fout << "\n";
        return 1;
    }
    std::cerr << kWaarden << " values written in " << seconden(begin) << " s\n";
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    gWaardenDb = ws->OpenDatabase(gWaardenPad);
    kpw::GedeeldeVerbinding::instantie().gebruik(gWaardenDb);
    if (!kpw::gDatabase || !toonKeuzelijst("w_Leeg")) {   // fonts and styles load before any clock runs
        std::cerr << dao::LastError().Description << "\n";
        return 1;
    }
    for (const long rijen : {kKlein, kGroot}) {
        const std::string pad = map.filePath(QStringLiteral("KPW%1.mdb").arg(rijen)).toStdString();
        if (const std::string fout = gridbench::maakDatabase(pad, "m", rijen); !fout.empty()) {
            std::cerr << "cannot make the benchmark database: " << fout << "\n";
            return 1;
        }
        gMutaties[rijen] = ws->OpenDatabase(pad);
    }
    benchmark::RunSpecifiedBenchmarks();
    rapport(argv[0]);
    gMutaties.clear();
    gWaardenDb.reset();
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    ws->Close();
    benchmark::Shutdown();
    return 0;
}
