// The grids offscreen, for a mutation table of 1,000 and of 1,000,000 rows in one run: the
// ledger grid opening the table as the program does (its one table view and one model, kept for
// the whole run, given the table's query: GridModel::setQuery) and showing the first screen, jumping to the
// last row (Ctrl+End until the view stands on it), and sorting on "debet" with the first screen
// shown; the data grid control, kept as a form keeps it, setting the same table as its source
// and fitting its columns with the first screen shown. The sort is set against the same ORDER BY through raw sqlite3
// reading the same first block; open + jump and the control against the plain Qt grid (KaleGrid)
// doing the same on a raw connection: the first block shown and fitted, and for the jump the
// count and the last block shown. Each figure and its anchor are measured in alternating rounds
// and judged on the median round's ratio: large / small for open + jump, sort / raw sort,
// control / ledger grid open, each against the plain grid. Child runs per size report resident
// memory of both grids, judged above small.
#include "Doel.h"
#include "Geheugen.h"
#include "KaleGrid.h"
#include "KindRun.h"
#include "Meting.h"
#include "MutatieTabel.h"
#include "Offscreen.h"
#include "Rondes.h"
#include "RuwLezen.h"

#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/ucGrid.h"

#include <dao/Dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using meting::Klok;
using meting::seconden;
constexpr long klein = 1000;
constexpr long groot = 1000000;
const std::string bron = "select * from \"m_Mutaties\"";

std::map<long, std::string> gPaden;
std::map<long, std::shared_ptr<dao::Database>> gDatabases;

// The ledger grid as the program keeps it: one table view with one model for its whole life.
struct Scherm {
    std::unique_ptr<QTableView> view;
    kpw::GridModel* model = nullptr;
};

std::unique_ptr<Scherm> gScherm;

void teken(QTableView& view)
{
    meting::teken(*view.viewport());
}

Scherm& scherm()
{
    if (!gScherm) {
        gScherm = std::make_unique<Scherm>();
        gScherm->view = std::make_unique<QTableView>();
        gScherm->view->resize(1280, 720);
        gScherm->model = kpw::GridViewHulp::vastModel(gScherm->view.get());
    }
    return *gScherm;
}

// Opening a table in the ledger grid: the kept model gets the table's query and the ledger
// formats, the view goes to its first row and column, and the first screen is drawn. False when the query fails.
bool open(Scherm& s, const std::shared_ptr<dao::Database>& db)
{
    if (!s.model->setQuery(db, bron))
        return false;
    s.model->zetGrootboekOpmaak();
    kpw::GridViewHulp::naarBegin(s.view.get());
    s.view->show();
    teken(*s.view);
    return true;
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

// The seconds of `stap` on the grid opened afresh on the table of that size, with the opening
// when asked; negative when either fails.
template <typename Stap>
double opScherm(long rijen, bool metOpenen, Stap stap)
{
    Scherm& s = scherm();
    auto begin = Klok::now();
    const bool geopend = open(s, gDatabases.at(rijen));
    if (!metOpenen)
        begin = Klok::now();
    const bool gelukt = geopend && stap(s);
    const double t = seconden(begin);
    if (!gelukt)
        std::cerr << "the grid failed: " << dao::LastError().Description << "\n";
    return gelukt ? t : -1;
}

double openEnNaarEinde(long rijen)
{
    return opScherm(rijen, true, [rijen](Scherm& s) { return naarEinde(s) && s.model->rowCount() == rijen; });
}

double openen(long rijen)
{
    return opScherm(rijen, true, [](Scherm&) { return true; });
}

double sorteren(long rijen)
{
    return opScherm(rijen, false, [](Scherm& s) {
        const bool gelukt = s.model->sorteer(s.model->kolomVan(QStringLiteral("debet")), false);
        teken(*s.view);
        return gelukt;
    });
}

// The same ORDER BY on a connection of its own, reading every column of the first block.
double ruwSorteren(sqlite3* db)
{
    const auto begin = Klok::now();
    return meting::leesRijen(db, bron + " ORDER BY \"debet\"", 256) == 256 ? seconden(begin) : -1;
}

// The data grid control: the source set, the columns fitted, the first screen drawn.
void vulControl(kpw::ucGrid& grid, const std::shared_ptr<dao::Database>& db)
{
    grid.setRecordset(kpw::GridRecordset(db, bron));
    grid.MaakKolommenPassend();
    grid.show();
    teken(*grid.GridObject());
}

std::unique_ptr<kpw::ucGrid> openControl(const std::shared_ptr<dao::Database>& db)
{
    auto grid = std::make_unique<kpw::ucGrid>();
    grid->resize(1280, 720);
    vulControl(*grid, db);
    return grid;
}

// The control as a form keeps it, for the form's life, as the ledger grid is kept: emptied
// first, untimed, so that every source it is given is new to it and fitted afresh.
std::unique_ptr<kpw::ucGrid> gControl;

double controlOpenen(long rijen)
{
    if (!gControl) {
        gControl = std::make_unique<kpw::ucGrid>();
        gControl->resize(1280, 720);
    }
    gControl->setRecordset(kpw::GridRecordset());
    const auto begin = Klok::now();
    vulControl(*gControl, gDatabases.at(rijen));
    const double t = seconden(begin);
    return gControl->ColumnCount() > 0 ? t : -1;
}

sqlite3* gRuw = nullptr;   // the raw sort's and the plain grid's connection of its own

// The plain Qt grid as large as the ledger grid, made at its first use, let go of before the
// application ends.
struct Kaal {
    QWidget venster;
    KaleGrid grid{&venster};

    Kaal()
    {
        venster.resize(1280, 720);
        grid.view().setGeometry(venster.rect());
        venster.show();
    }
};

std::unique_ptr<Kaal> gKaal;

Kaal& kaal()
{
    if (!gKaal)
        gKaal = std::make_unique<Kaal>();
    return *gKaal;
}

// The plain grid shows at most `rijen` rows of `sql` from the raw connection, fitted, and is
// drawn; false when the statement fails or reads no row.
bool kaalToon(const std::string& sql, int rijen)
{
    sqlite3_stmt* st = nullptr;
    const bool gelukt = sqlite3_prepare_v2(gRuw, sql.c_str(), -1, &st, nullptr) == SQLITE_OK
        && kaal().grid.vul(st, rijen, {}) > 0;
    sqlite3_finalize(st);
    meting::teken(*kaal().grid.view().viewport());
    return gelukt;
}

// The table opened the plain way: its first block shown.
double kaalOpenen()
{
    const auto begin = Klok::now();
    const bool gelukt = kaalToon(bron, 256);
    const double t = seconden(begin);
    return gelukt ? t : -1;
}

// Opened and at its end the plain way: the first block shown, the rows counted, the last block
// (read backwards from the end) shown with its last row current.
double kaalOpenEnNaarEinde()
{
    const auto begin = Klok::now();
    bool gelukt = kaalToon(bron, 256);
    sqlite3_stmt* st = nullptr;
    long rijen = 0;
    if (gelukt && sqlite3_prepare_v2(gRuw, ("select count(*) from (" + bron + ")").c_str(), -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        rijen = static_cast<long>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    gelukt = gelukt && rijen == groot
        && kaalToon("select * from (" + bron + " order by rowid desc limit 256) order by rowid", 256);
    kaal().grid.kies(255);
    meting::teken(*kaal().grid.view().viewport());
    const double t = seconden(begin);
    return gelukt ? t : -1;
}

void registreer()
{
    meting::registreerRondes("OpenEnNaarEinde", {[] { return openEnNaarEinde(groot); }, [] { return openEnNaarEinde(klein); }});
    meting::registreerRondes("OpenEnNaarEindeKaal", {[] { return openEnNaarEinde(groot); }, kaalOpenEnNaarEinde});
    meting::registreerRondes("Sorteren", {[] { return sorteren(groot); }, [] { return ruwSorteren(gRuw); }, 15, 0});
    meting::registreerRondes("ControlOpenen", {[] { return controlOpenen(groot); }, [] { return openen(groot); }});
    meting::registreerRondes("ControlOpenenKaal", {[] { return controlOpenen(groot); }, kaalOpenen});
}

// Child run: open, jump to the end, sort, jump to the end again; prints "rss peak".
int meetGeheugen(const std::shared_ptr<dao::Database>& db)
{
    Scherm& s = scherm();
    if (!open(s, db) || !naarEinde(s) || !s.model->sorteer(s.model->kolomVan(QStringLiteral("debet")), false) || !naarEinde(s))
        return 1;
    const meting::Geheugen na = meting::geheugen();
    std::printf("%.1f %.1f\n", na.residentMb, na.piekMb);
    return 0;
}

// Child run: the control's source set and columns fitted, then its last row; prints
// "rss-open rss-last peak".
int meetControlGeheugen(const std::shared_ptr<dao::Database>& db)
{
    const auto grid = openControl(db);
    if (grid->ColumnCount() == 0)
        return 1;
    const double open = meting::geheugen().residentMb;
    grid->MoveLast();
    teken(*grid->GridObject());
    const meting::Geheugen na = meting::geheugen();
    std::printf("%.1f %.1f %.1f\n", open, na.residentMb, na.piekMb);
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

// The figures a child run of the kind `soort` prints on the database of that size.
std::vector<double> kindMeting(const char* programma, const char* soort, long rijen, std::size_t aantal)
{
    return meting::kindGetallen(programma, {soort, gPaden.at(rijen)}, aantal);
}

void rapport(const char* programma)
{
    std::cout << std::endl;
    meting::doelRondes("ledger grid open + jump to last row, 1,000,000 rows", "OpenEnNaarEinde",
                       "the same at 1,000 rows (a scaling bound)", 3);
    meting::doelRondes("ledger grid open + jump to last row against a plain Qt grid, 1,000,000 rows",
                       "OpenEnNaarEindeKaal", "the plain Qt grid showing the first block, the count and the last block",
                       1.8);
    meting::doelRondes("ledger grid sort of 1,000,000 rows", "Sorteren", "raw sqlite3 ORDER BY, first block", 1.2);
    const auto k = kindMeting(programma, "--geheugen", klein, 2);
    const auto g = kindMeting(programma, "--geheugen", groot, 2);
    std::cout << "resident memory after open, jump, sort, jump: " << k[0] << " MB (1,000 rows), " << g[0]
              << " MB (1,000,000 rows), " << g[0] - k[0] << " MB more; peak " << k[1] << " / " << g[1]
              << " MB, " << g[1] - k[1] << " MB more" << std::endl;
    meting::grensBoven("ledger grid peak memory, 1,000,000 rows above 1,000", g[1], k[1], "18 MB", 18);
    meting::doelRondes("data grid control, source set and columns fitted, 1,000,000 rows", "ControlOpenen",
                       "ledger grid open", 2);
    meting::doelRondes("data grid control, source set and columns fitted, against a plain Qt grid, 1,000,000 rows",
                       "ControlOpenenKaal", "the plain Qt grid showing the first block", 2.7);
    // Each: resident after source and fit, resident after its last row, peak.
    const auto ck = kindMeting(programma, "--geheugen-control", klein, 3);
    const auto cg = kindMeting(programma, "--geheugen-control", groot, 3);
    std::cout << "data grid control resident memory after source and fit: " << ck[0] << " MB (1,000 rows), "
              << cg[0] << " MB (1,000,000 rows), " << cg[0] - ck[0] << " MB more (at most 2); after its last row "
              << ck[1] << " / " << cg[1] << " MB, " << cg[1] - ck[1] << " MB more; peak " << ck[2]
              << " / " << cg[2] << " MB" << std::endl;
    meting::grensBoven("data grid control memory after source and fit, 1,000,000 rows above 1,000", cg[0], ck[0],
                       "2 MB", 2);
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = meting::offscreenApplicatie(argc, argv);
    if (argc == 3 && (std::strcmp(argv[1], "--geheugen") == 0 || std::strcmp(argv[1], "--geheugen-control") == 0)) {
        const int uit = kindRun(argv[1], argv[2]);
        gScherm.reset();
        return uit;
    }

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
    open(scherm(), gDatabases.at(klein));   // fonts and styles are loaded once, before any clock runs
    if (sqlite3_open_v2(gPaden.at(groot).c_str(), &gRuw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::cerr << "cannot open " << gPaden.at(groot) << " through raw sqlite3\n";
        return 1;
    }
    registreer();
    benchmark::RunSpecifiedBenchmarks();
    rapport(argv[0]);
    gKaal.reset();
    sqlite3_close(gRuw);
    gControl.reset();
    gScherm.reset();
    gDatabases.clear();
    ws->Close();
    benchmark::Shutdown();
    return 0;
}
