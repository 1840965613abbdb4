// The grids offscreen, for a mutation table of 1,000 and of 1,000,000 rows in one run: the
// ledger grid opening the table in a table view and showing the first screen, jumping to the
// last row (Ctrl+End until the view stands on it), and sorting on "debet" with the first screen
// shown; the data grid control setting the same table as its source and fitting its columns
// with the first screen shown. The sort is set against the same ORDER BY through raw sqlite3
// reading the same first block. Child runs per size report resident memory of both grids. The
// run ends with the ratios: large / small for open + jump, sort / raw sort, control / ledger
// grid open, memory above small.
#include "MutatieTabel.h"

#include "views/GridModel.h"
#include "views/GridWeergave.h"
#include "views/ucGrid.h"

#include <dao/Dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace {

using Klok = std::chrono::steady_clock;
constexpr long klein = 1000;
constexpr long groot = 1000000;
const std::string bron = "select * from \"m_Mutaties\"";

std::map<long, std::string> gPaden;
std::map<long, std::shared_ptr<dao::Database>> gDatabases;
std::map<std::string, double> gGemiddeld;   // benchmark name/size -> mean seconds

struct Scherm {
    std::unique_ptr<QTableView> view;
    kpw::GridModel* model = nullptr;
};

void teken(QTableView& view)
{
    QApplication::processEvents();
    view.viewport()->repaint();
}

Scherm open(const std::shared_ptr<dao::Database>& db)
{
    Scherm s;
    s.view = std::make_unique<QTableView>();
    s.view->resize(1280, 720);
    s.model = kpw::GridWeergave::toonGrootboekTabel(s.view.get(), db, bron);
    s.view->show();
    teken(*s.view);
    return s;
}

bool naarEinde(Scherm& s)
{
    s.view->setFocus();
    for (int poging = 0; poging < 100; ++poging) {
        QTest::keyClick(s.view.get(), Qt::Key_End, Qt::ControlModifier);
        teken(*s.view);
        if (!s.model->canFetchMore({}) && s.view->currentIndex().row() == s.model->rowCount() - 1)
            return true;
    }
    return false;
}

double seconden(Klok::time_point begin) { return std::chrono::duration<double>(Klok::now() - begin).count(); }

void noteer(benchmark::State& state, const char* naam, double totaal)
{
    gGemiddeld[std::string(naam) + "/" + std::to_string(state.range(0))] = totaal / static_cast<double>(state.iterations());
}

// Opens the grid afresh per iteration and times `stap` on it, with the opening when asked.
template <typename Stap>
void meetScherm(benchmark::State& state, const char* naam, bool metOpenen, Stap stap)
{
    const auto& db = gDatabases.at(state.range(0));
    double totaal = 0;
    for (auto _ : state) {
        auto begin = Klok::now();
        Scherm s = open(db);
        if (!metOpenen)
            begin = Klok::now();
        const bool gelukt = s.model && stap(s);
        const double t = seconden(begin);
        if (!gelukt) {
            state.SkipWithError((std::string(naam) + " failed: " + dao::LastError().Description).c_str());
            return;
        }
        state.SetIterationTime(t);
        totaal += t;
    }
    noteer(state, naam, totaal);
}

void Openen(benchmark::State& state)
{
    meetScherm(state, "Openen", true, [](Scherm&) { return true; });
}

void NaarLaatsteRij(benchmark::State& state)
{
    meetScherm(state, "NaarLaatsteRij", false,
               [&state](Scherm& s) { return naarEinde(s) && s.model->rowCount() == state.range(0); });
}

void Sorteren(benchmark::State& state)
{
    meetScherm(state, "Sorteren", false, [](Scherm& s) {
        const bool gelukt = s.model->sorteer(s.model->kolomVan(QStringLiteral("debet")), false);
        teken(*s.view);
        return gelukt;
    });
}

// The same ORDER BY on a connection of its own, reading every column of the first block.
void RuwSorteren(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(gPaden.at(state.range(0)).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql = bron + " ORDER BY \"debet\"";
    double totaal = 0;
    for (auto _ : state) {
        const auto begin = Klok::now();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        double som = 0;
        for (int r = 0; r < 256 && sqlite3_step(stmt) == SQLITE_ROW; ++r)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                som += sqlite3_column_type(stmt, c) == SQLITE_TEXT ? sqlite3_column_bytes(stmt, c)
                                                                     : sqlite3_column_double(stmt, c);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(som);
        const double t = seconden(begin);
        state.SetIterationTime(t);
        totaal += t;
    }
    sqlite3_close(db);
    noteer(state, "RuwSorteren", totaal);
}

// The data grid control: the source set, the columns fitted, the first screen drawn.
std::unique_ptr<kpw::ucGrid> openControl(const std::shared_ptr<dao::Database>& db)
{
    auto grid = std::make_unique<kpw::ucGrid>();
    grid->resize(1280, 720);
    grid->setRecordset(kpw::GridRecordset(db, bron));
    grid->MaakKolommenPassend();
    grid->show();
    teken(*grid->GridObject());
    return grid;
}

void ControlOpenen(benchmark::State& state)
{
    const auto& db = gDatabases.at(state.range(0));
    double totaal = 0;
    for (auto _ : state) {
        const auto begin = Klok::now();
        const auto grid = openControl(db);
        const double t = seconden(begin);
        if (grid->ColumnCount() == 0) {
            state.SkipWithError(("control open failed: " + dao::LastError().Description).c_str());
            return;
        }
        state.SetIterationTime(t);
        totaal += t;
    }
    noteer(state, "ControlOpenen", totaal);
}

BENCHMARK(Openen)->Arg(klein)->Arg(groot)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(NaarLaatsteRij)->Arg(klein)->Arg(groot)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ControlOpenen)->Arg(klein)->Arg(groot)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Sorteren)->Arg(klein)->Arg(groot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RuwSorteren)->Arg(klein)->Arg(groot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Resident and peak resident memory of this process, in MB.
std::pair<double, double> geheugen()
{
    std::ifstream status("/proc/self/status");
    std::string regel;
    double rss = 0;
    double piek = 0;
    while (std::getline(status, regel)) {
        if (regel.rfind("VmRSS:", 0) == 0)
            rss = std::stod(regel.substr(6)) / 1024.0;
        if (regel.rfind("VmHWM:", 0) == 0)
            piek = std::stod(regel.substr(6)) / 1024.0;
    }
    return {rss, piek};
}

// Child run: open, jump to the end, sort, jump to the end again; prints "rss peak".
int meetGeheugen(const std::shared_ptr<dao::Database>& db)
{
    Scherm s = open(db);
    if (!s.model || !naarEinde(s) || !s.model->sorteer(s.model->kolomVan(QStringLiteral("debet")), false) || !naarEinde(s))
        return 1;
    const auto [rss, piek] = geheugen();
    std::printf("%.1f %.1f\n", rss, piek);
    return 0;
}

// Child run: the control's source set and columns fitted, then its last row; prints
// "rss-open rss-last peak".
int meetControlGeheugen(const std::shared_ptr<dao::Database>& db)
{
    const auto grid = openControl(db);
    if (grid->ColumnCount() == 0)
        return 1;
    const double open = geheugen().first;
    grid->MoveLast();
    teken(*grid->GridObject());
    const auto [rss, piek] = geheugen();
    std::printf("%.1f %.1f %.1f\n", open, rss, piek);
    return 0;
}

// A child run ("--geheugen" or "--geheugen-control") on the database at pad.
int kindRun(const std::string& soort, const std::string& pad)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    auto db = ws->OpenDatabase(pad);
    if (!db)
        return 1;
    return soort == "--geheugen" ? meetGeheugen(db) : meetControlGeheugen(db);
}

std::pair<double, double> geheugenVan(const char* programma, long rijen)
{
    const std::string opdracht = std::string(programma) + " --geheugen '" + gPaden.at(rijen) + "'";
    std::pair<double, double> uit{-1, -1};
    if (FILE* kind = popen(opdracht.c_str(), "r")) {
        if (std::fscanf(kind, "%lf %lf", &uit.first, &uit.second) != 2)
            uit = {-1, -1};
        pclose(kind);
    }
    return uit;
}

struct ControlGeheugen {
    double open = -1;
    double laatste = -1;
    double piek = -1;
};

ControlGeheugen controlGeheugenVan(const char* programma, long rijen)
{
    const std::string opdracht = std::string(programma) + " --geheugen-control '" + gPaden.at(rijen) + "'";
    ControlGeheugen uit;
    if (FILE* kind = popen(opdracht.c_str(), "r")) {
        if (std::fscanf(kind, "%lf %lf %lf", &uit.open, &uit.laatste, &uit.piek) != 3)
            uit = {};
        pclose(kind);
    }
    return uit;
}

double gemiddeld(const char* naam, long rijen)
{
    const auto it = gGemiddeld.find(std::string(naam) + "/" + std::to_string(rijen));
    return it == gGemiddeld.end() ? 0 : it->second * 1000.0;
}

void rapport(const char* programma)
{
    const double kleinTotaal = gemiddeld("Openen", klein) + gemiddeld("NaarLaatsteRij", klein);
    const double grootTotaal = gemiddeld("Openen", groot) + gemiddeld("NaarLaatsteRij", groot);
    std::cout << "\nopen + jump to last row: " << kleinTotaal << " ms (1,000 rows), " << grootTotaal
              << " ms (1,000,000 rows), ratio " << (kleinTotaal > 0 ? grootTotaal / kleinTotaal : 0) << " (at most 3)\n";
    const double sorteer = gemiddeld("Sorteren", groot);
    const double ruw = gemiddeld("RuwSorteren", groot);
    std::cout << "sort 1,000,000 rows: " << sorteer << " ms, raw sqlite3 " << ruw << " ms, ratio "
              << (ruw > 0 ? sorteer / ruw : 0) << " (at most 1.2)\n";
    const auto k = geheugenVan(programma, klein);
    const auto g = geheugenVan(programma, groot);
    std::cout << "resident memory after open, jump, sort, jump: " << k.first << " MB (1,000 rows), " << g.first
              << " MB (1,000,000 rows), " << g.first - k.first << " MB more; peak " << k.second << " / " << g.second
              << " MB, " << g.second - k.second << " MB more (at most 50)\n";
    const double control = gemiddeld("ControlOpenen", groot);
    const double grootboek = gemiddeld("Openen", groot);
    std::cout << "data grid control, source set and columns fitted, 1,000,000 rows: " << control
              << " ms, ledger grid open " << grootboek << " ms, ratio " << (grootboek > 0 ? control / grootboek : 0)
              << " (at most 2)\n";
    const auto ck = controlGeheugenVan(programma, klein);
    const auto cg = controlGeheugenVan(programma, groot);
    std::cout << "data grid control resident memory after source and fit: " << ck.open << " MB (1,000 rows), "
              << cg.open << " MB (1,000,000 rows), " << cg.open - ck.open << " MB more (at most 20); after its last row "
              << ck.laatste << " / " << cg.laatste << " MB, " << cg.laatste - ck.laatste << " MB more; peak " << ck.piek
              << " / " << cg.piek << " MB\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    if (argc == 3 && (std::strcmp(argv[1], "--geheugen") == 0 || std::strcmp(argv[1], "--geheugen-control") == 0))
        return kindRun(argv[1], argv[2]);

    benchmark::Initialize(&argc, argv);
    QTemporaryDir map;
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    for (const long rijen : {klein, groot}) {
        const std::string pad = map.filePath(QStringLiteral("KPW%1.mdb").arg(rijen)).toStdString();
        const auto begin = Klok::now();
        if (const std::string fout = gridbench::maakDatabase(pad, "m", rijen); !fout.empty()) {
            std::cerr << "cannot make the benchmark database: " << fout << "\n";
            return 1;
        }
        std::cerr << rijen << " rows written in " << seconden(begin) << " s\n";
        gPaden[rijen] = pad;
        gDatabases[rijen] = ws->OpenDatabase(pad);
        if (!gDatabases[rijen]) {
            std::cerr << dao::LastError().Description << "\n";
            return 1;
        }
    }
    open(gDatabases.at(klein));   // fonts and styles are loaded once, before any clock runs
    benchmark::RunSpecifiedBenchmarks();
    rapport(argv[0]);
    gDatabases.clear();
    ws->Close();
    benchmark::Shutdown();
    return 0;
}
