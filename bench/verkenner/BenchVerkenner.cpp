// The employer payroll overview and the payroll explorer offscreen, on one employer of 10,000
// employees with twelve pay periods each: the payroll benchmark's synthetic file, loaded by the
// payroll loader and run through the post-import pipeline once. Timed, each until its grids show
// their first screen: the overview of the employer's root, ToonData by employee and by wage
// component, a change of wage component (by wage component) and a change of employee (by
// employee). Each is timed until its grids hold the rows of their first screen, and painted after
// the clock stops; it is set against the same SQL through raw sqlite3 on a connection of its own
// in the same run, reading the rows a grid reads: its first block of a large result, all of a
// small one, with the same parameters bound. The raw read keeps its statements and binds them
// anew, as the grids take theirs from the statements their connection kept. Its connection
// is opened by the database layer, so that it has what every connection of the program has (the
// collation UNICODE_NOCASE, LIKE and format that the SQL uses); only the reads are raw. The run
// ends with the ratios; the target is 1.5 at most.
#include "Doel.h"
#include "LoonGenerator.h"
#include "Meting.h"
#include "Offscreen.h"
#include "RuwLezen.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "LeesLoonXml.h"
#include "VerwerkLoonGegevens.h"
#include "import/VerzamelLoonstaatQuery.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/LoonKnoopScherm.h"
#include "mainwindow/LoonOverzicht.h"
#include "views/GridModel.h"
#include "views/VerkennerSql.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include "ui/MessageBox.h"
#include "ui/UserFolders.h"

#include <dao/Dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using meting::Klok;
using meting::seconden;
using meting::teken;
constexpr int kWerknemers = 10000;
constexpr std::int32_t kWerkgever = 1;
// The rows a grid reads when its query opens.
constexpr int kBlok = 256;

std::string gPad;

// ---- raw sqlite3 ------------------------------------------------------------------------------

std::shared_ptr<dao::Database> gRuwDatabase;
sqlite3* gRuw = nullptr;

void ruwUitvoeren(const std::string& sql)
{
    if (sqlite3_exec(gRuw, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::cerr << sqlite3_errmsg(gRuw) << " in " << sql << "\n";
}

bool bindWaarden(sqlite3_stmt* st, const std::vector<dao::Value>& waarden)
{
    for (int i = 0; i < static_cast<int>(waarden.size()); ++i) {
        const auto& w = waarden[static_cast<size_t>(i)].Raw();
        int rc = SQLITE_OK;
        if (const auto* geheel = std::get_if<std::int64_t>(&w))
            rc = sqlite3_bind_int64(st, i + 1, *geheel);
        else if (const auto* tekst = std::get_if<std::string>(&w))
            rc = sqlite3_bind_text(st, i + 1, tekst->c_str(), -1, SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// The statements of the raw reads, by SQL text, prepared once as the program's connection keeps
// its grids' statements: a step pays for what it reads, not for parsing and planning it again.
std::map<std::string, sqlite3_stmt*> gBewaard;

void laatBewaardLos()
{
    for (auto& [sql, st] : gBewaard)
        sqlite3_finalize(st);
    gBewaard.clear();
}

// Steps at most `rijen` rows, reading every column as the grid does, through the statement kept
// for the text.
long ruwLezen(const std::string& sql, int rijen = 1 << 30, const std::vector<dao::Value>& waarden = {})
{
    sqlite3_stmt*& st = gBewaard[sql];
    if (st == nullptr && sqlite3_prepare_v2(gRuw, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::cerr << sqlite3_errmsg(gRuw) << " in " << sql << "\n";
        return -1;
    }
    if (!bindWaarden(st, waarden)) {
        std::cerr << sqlite3_errmsg(gRuw) << " in " << sql << "\n";
        return -1;
    }
    const long gelezen = meting::stapRijen(st, rijen);
    sqlite3_reset(st);
    return gelezen;
}

long ruwLezen(const kpw::VerkennerQuery& query, int rijen = 1 << 30)
{
    return ruwLezen(query.sql, rijen, query.parameters);
}

// The values of a query's row `rij`, as text.
std::vector<std::string> rijVan(const kpw::VerkennerQuery& query, int rij = 0)
{
    std::vector<std::string> waarden;
    const std::string sql = query.sql + " LIMIT 1 OFFSET " + std::to_string(rij);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(gRuw, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && bindWaarden(st, query.parameters)
        && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* t = sqlite3_column_text(st, c);
            waarden.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(st);
    return waarden;
}

// ---- the timed steps --------------------------------------------------------------------------

struct Scherm {
    std::unique_ptr<kpw::DataPaneel> data;
    kpw::LoonKnoopScherm* weergave = nullptr;

    Scherm()
    {
        data = std::make_unique<kpw::DataPaneel>();
        data->resize(1400, 800);
        data->show();
        data->picBedrijfsInfo()->show();
        weergave = new kpw::LoonKnoopScherm(*data);
    }
    kpw::ucVerkenner& verkenner() const { return *data->ucVerkenner1(); }
};

Scherm& scherm()
{
    static Scherm s;
    return s;
}

template <typename Stap>
void meet(benchmark::State& state, const char* naam, Stap stap)
{
    double totaal = 0;
    for (auto _ : state) {
        const auto begin = Klok::now();
        if (!stap()) {
            state.SkipWithError((std::string(naam) + " failed: " + dao::LastError().Description).c_str());
            return;
        }
        const double t = seconden(begin);
        state.SetIterationTime(t);
        totaal += t;
        teken(*scherm().data);
    }
    meting::noteer(state, naam, totaal);
}

void Overzicht(benchmark::State& state)
{
    meet(state, "Overzicht", [] {
        Scherm& s = scherm();
        return kpw::MaakVerzamelLoonstaatQuery(kpw::gDatabase.get(), kWerkgever) && s.weergave->toonOverzicht(kWerkgever);
    });
}

void RuwOverzicht(benchmark::State& state)
{
    meet(state, "RuwOverzicht", [] {
        const std::string query = kpw::VerzamelLoonstaatSql(kWerkgever);
        ruwUitvoeren("DROP VIEW q_tempverzamelloonstaat; CREATE VIEW q_tempverzamelloonstaat AS " + query
                     + "; UPDATE MSysQueries SET SQL = '" + kpw::VerdubbelQuotes(query)
                     + "' WHERE Name = 'q_tempverzamelloonstaat'");
        for (const std::string& sql : {kpw::LoonOverzicht::leegSql(), kpw::LoonOverzicht::werknemersSql(kWerkgever),
                                       kpw::LoonOverzicht::totaalSql()})
            ruwUitvoeren(sql);
        return ruwLezen(kpw::LoonOverzicht::overzichtSql(), kBlok) > 0;
    });
}

void toonVerkenner(const char* modus)
{
    kpw::ucVerkenner& v = scherm().verkenner();
    v.setTypeVerkenner(kpw::knoopSoortVan(QString::fromLatin1(modus)));
    (void)v.SetDatabase(kpw::gDatabase);
    v.zetWerkgever(kWerkgever);
    v.ToonData();
    v.show();
    v.SizeVerkenner();
}

bool heeftBetalingen()
{
    return !scherm().verkenner().Recordset().isNull();
}

void ToonDataWerknemer(benchmark::State& state)
{
    meet(state, "ToonDataWerknemer", [] {
        toonVerkenner("Werknemer");
        return heeftBetalingen();
    });
}

// The explorer's first employee and its first wage-statement and wage component, read as the
// grids read them.
struct EersteKeuze {
    std::int64_t werknemer = 0, relatie = 0, dv = 0, lc = 0;
};

EersteKeuze eersteWerknemer(int rij)
{
    EersteKeuze k;
    const auto w = rijVan(kpw::VerkennerSql::werknemers(kWerkgever), rij);
    k.relatie = std::stoll(w.at(1));
    k.werknemer = std::stoll(w.at(2));
    k.dv = std::stoll(rijVan(kpw::VerkennerSql::looncomponentenDVVanWerknemer(k.werknemer, k.relatie, kWerkgever)).at(2));
    const auto lc = rijVan(kpw::VerkennerSql::looncomponentenVanWerknemer(k.werknemer, k.dv, k.relatie, kWerkgever));
    k.lc = lc.empty() ? 0 : std::stoll(lc.at(2));
    return k;
}

bool ruwWerknemerStap(const EersteKeuze& k)
{
    return ruwLezen(kpw::VerkennerSql::looncomponentenDVVanWerknemer(k.werknemer, k.relatie, kWerkgever)) > 0
        && ruwLezen(kpw::VerkennerSql::looncomponentenVanWerknemer(k.werknemer, k.dv, k.relatie, kWerkgever)) >= 0
        && ruwLezen(kpw::VerkennerSql::uitbetalingenVanWerknemer(k.lc, k.werknemer, k.relatie, kWerkgever)) >= 0;
}

void RuwToonDataWerknemer(benchmark::State& state)
{
    const EersteKeuze k = eersteWerknemer(0);
    meet(state, "RuwToonDataWerknemer", [&k] {
        return ruwLezen(kpw::VerkennerSql::werknemers(kWerkgever), kBlok) > 0 && ruwWerknemerStap(k);
    });
}

void ToonDataLooncomponent(benchmark::State& state)
{
    meet(state, "ToonDataLooncomponent", [] {
        toonVerkenner("Looncomponent");
        return heeftBetalingen();
    });
}

void RuwToonDataLooncomponent(benchmark::State& state)
{
    const std::string code = rijVan(kpw::VerkennerSql::looncomponentenDV()).at(1);
    const auto lc = rijVan(kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever));
    const std::int64_t looncomponent = std::stoll(lc.at(2));
    meet(state, "RuwToonDataLooncomponent", [&] {
        return ruwLezen(kpw::VerkennerSql::looncomponentenDV()) > 0
            && ruwLezen(kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever)) > 0
            && ruwLezen(kpw::VerkennerSql::uitbetalingenVanLooncomponent(looncomponent, kWerkgever), kBlok) > 0;
    });
}

// Moves the grid's current row between its first two rows, as a click does.
bool wissel(kpw::ucGrid& grid, int& rij)
{
    const auto* model = qobject_cast<const kpw::GridModel*>(grid.GridObject()->model());
    if (model == nullptr || model->rowCount() < 2)
        return false;
    rij = 1 - rij;
    grid.GridObject()->setCurrentIndex(model->index(rij, grid.VerborgenKolommen()));
    return true;
}

void LooncomponentWissel(benchmark::State& state)
{
    toonVerkenner("Looncomponent");
    int rij = 0;
    meet(state, "LooncomponentWissel", [&rij] { return wissel(*scherm().verkenner().ucLC(), rij) && heeftBetalingen(); });
}

void RuwLooncomponentWissel(benchmark::State& state)
{
    const std::string code = rijVan(kpw::VerkennerSql::looncomponentenDV()).at(1);
    const kpw::VerkennerQuery lijst = kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever);
    const std::int64_t componenten[] = {std::stoll(rijVan(lijst).at(2)), std::stoll(rijVan(lijst, 1).at(2))};
    int rij = 0;
    meet(state, "RuwLooncomponentWissel", [&] {
        rij = 1 - rij;
        return ruwLezen(kpw::VerkennerSql::uitbetalingenVanLooncomponent(componenten[rij], kWerkgever), kBlok) > 0;
    });
}

void WerknemerWissel(benchmark::State& state)
{
    toonVerkenner("Werknemer");
    int rij = 0;
    meet(state, "WerknemerWissel", [&rij] { return wissel(*scherm().verkenner().ucWerknemer(), rij) && heeftBetalingen(); });
}

void RuwWerknemerWissel(benchmark::State& state)
{
    const EersteKeuze keuzes[] = {eersteWerknemer(0), eersteWerknemer(1)};
    int rij = 0;
    meet(state, "RuwWerknemerWissel", [&] {
        rij = 1 - rij;
        return ruwWerknemerStap(keuzes[rij]);
    });
}

BENCHMARK(Overzicht)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RuwOverzicht)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ToonDataWerknemer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RuwToonDataWerknemer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ToonDataLooncomponent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RuwToonDataLooncomponent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LooncomponentWissel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RuwLooncomponentWissel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(WerknemerWissel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(RuwWerknemerWissel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void rapport()
{
    std::cout << "\nexplorer and overview on " << kWerknemers << " employees x 12 pay periods, against raw sqlite3:"
              << std::endl;
    for (const char* naam :
         {"Overzicht", "ToonDataWerknemer", "ToonDataLooncomponent", "LooncomponentWissel", "WerknemerWissel"})
        meting::doel(std::string("explorer ") + naam, meting::gemiddeldMs(naam), "raw sqlite3",
                     meting::gemiddeldMs(std::string("Ruw") + naam), 1.5);
}

// The employer in a copy of the template: the synthetic file loaded and run through the pipeline.
bool maakWerkgever(const QTemporaryDir& map)
{
    gPad = map.filePath(QStringLiteral("KPWXAS.mdb")).toStdString();
    const std::string xml = map.filePath(QStringLiteral("loon.xas")).toStdString();
    std::filesystem::copy_file(ui::programFolder() + "/kpwqs_sjabloon.022", gPad);
    const auto begin = Klok::now();
    schrijfLoonbestand(xml, {kWerknemers, 12, "00002"});
    if (!kpw::LeesLoonXml(gPad, xml) || !kpw::VerwerkLoonGegevens(gPad, xml, "bench", 0, 1))
        return false;
    std::cerr << kWerknemers << " employees loaded and processed in " << seconden(begin) << " s\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = meting::offscreenApplicatie(argc, argv);
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& verzoek) {
        std::cerr << "message: " << verzoek.text.toStdString() << "\n";
        return ui::Answer::Ok;
    });
    benchmark::Initialize(&argc, argv);

    QTemporaryDir map;
    if (!maakWerkgever(map)) {
        std::cerr << "cannot load the benchmark employer\n";
        return 1;
    }
    kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    kpw::GedeeldeVerbinding& verbinding = kpw::GedeeldeVerbinding::instantie();
    verbinding.zetWorkspace(kpw::gDBEngine->CreateWorkspace("Algemeen", "admin", ""));
    verbinding.gebruik(verbinding.workspace()->OpenDatabase(gPad));
    kpw::gInhoudingsplichtigeId = kWerkgever;
    gRuwDatabase = verbinding.workspace()->OpenDatabase(gPad);
    if (!kpw::gDatabase || !gRuwDatabase) {
        std::cerr << "cannot open " << gPad << ": " << dao::LastError().Description << "\n";
        return 1;
    }
    gRuw = gRuwDatabase->Handle();

    benchmark::RunSpecifiedBenchmarks();
    rapport();
    scherm().data.reset();
    laatBewaardLos();
    gRuwDatabase.reset();
    verbinding.sluitWorkspace();
    benchmark::Shutdown();
    return 0;
}
