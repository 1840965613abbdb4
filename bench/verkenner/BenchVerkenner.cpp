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
// collation UNICODE_NOCASE, LIKE and format that the SQL uses); only the reads are raw. A change
// of tax-authority code is set against another change of code: to the code whose wage component
// has the most payments against to the one with the fewest, so that the first screen of a code
// does not grow with its payments. Subject and anchor run in alternating rounds (Rondes.h); the
// run ends with the ratios of the median rounds, the target 1.5 at most, and a figure per code.
#include "Doel.h"
#include "LoonGenerator.h"
#include "Meting.h"
#include "Offscreen.h"
#include "RuwLezen.h"
#include "Rondes.h"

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

// One timed step: its seconds, or -1 when it failed. The screen is painted after the clock stops.
template <typename Werk>
double getimed(const char* naam, Werk werk)
{
    const auto begin = Klok::now();
    if (!werk()) {
        std::cerr << naam << " failed: " << dao::LastError().Description << "\n";
        return -1;
    }
    const double t = seconden(begin);
    teken(*scherm().data);
    return t;
}

bool overzicht()
{
    Scherm& s = scherm();
    return kpw::MaakVerzamelLoonstaatQuery(kpw::gDatabase.get(), kWerkgever) && s.weergave->toonOverzicht(kWerkgever);
}

bool ruwOverzicht()
{
    const std::string query = kpw::VerzamelLoonstaatSql(kWerkgever);
    ruwUitvoeren("DROP VIEW q_tempverzamelloonstaat; CREATE VIEW q_tempverzamelloonstaat AS " + query
                 + "; UPDATE MSysQueries SET SQL = '" + kpw::VerdubbelQuotes(query)
                 + "' WHERE Name = 'q_tempverzamelloonstaat'");
    for (const std::string& sql : {kpw::LoonOverzicht::leegSql(), kpw::LoonOverzicht::werknemersSql(kWerkgever),
                                   kpw::LoonOverzicht::totaalSql()})
        ruwUitvoeren(sql);
    return ruwLezen(kpw::LoonOverzicht::overzichtSql(), kBlok) > 0;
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

// Makes `rij` the grid's current row, as a click does; false when the grid has no such row.
bool kies(kpw::ucGrid& grid, int rij)
{
    const auto* model = qobject_cast<const kpw::GridModel*>(grid.GridObject()->model());
    if (model == nullptr || rij < 0 || rij >= model->rowCount())
        return false;
    grid.GridObject()->setCurrentIndex(model->index(rij, grid.VerborgenKolommen()));
    return true;
}

// Moves the grid's current row between its first two rows.
bool wissel(kpw::ucGrid& grid, int& rij)
{
    rij = 1 - rij;
    return kies(grid, rij);
}

// The explorer in one mode for the steps of a benchmark: each benchmark sets the mode it needs
// before its first step; the raw anchors leave it alone.
class Modus {
public:
    explicit Modus(const char* modus) : m_modus(modus) {}
    void zeker()
    {
        if (gHuidigeModus != m_modus) {
            toonVerkenner(m_modus);
            gHuidigeModus = m_modus;
        }
    }
    // A step that sets the mode before the explorer is shown in another one.
    static void vergeet() { gHuidigeModus = nullptr; }

private:
    const char* m_modus;
    static inline const char* gHuidigeModus = nullptr;
};

// ---- a change of tax-authority code (by wage component) --------------------------------------

// The rows of the tax authority's components whose first wage component has the most and the
// fewest payments (of those that have any), with the payments of each row.
struct Codes {
    int meeste = -1, minste = -1;
    std::vector<long> betalingen;
    std::vector<std::string> namen;
};

Codes& codes()
{
    static Codes c;
    return c;
}

bool zoekCodes()
{
    Codes& c = codes();
    if (c.meeste >= 0)
        return true;
    kpw::ucGrid& lcdv = *scherm().verkenner().ucLCDV();
    const auto* model = qobject_cast<const kpw::GridModel*>(lcdv.GridObject()->model());
    if (model == nullptr)
        return false;
    for (int rij = 0; rij < model->rowCount(); ++rij) {
        if (!kies(lcdv, rij))
            return false;
        const long aantal = scherm().verkenner().Recordset().RecordCount();
        c.betalingen.push_back(aantal);
        const dao::Value* code = model->waarde(rij, model->kolomVan(QStringLiteral("CodeLoonComponentDV")));
        c.namen.push_back(code != nullptr ? code->AsText() : std::string("?"));
        if (c.meeste < 0 || aantal > c.betalingen[static_cast<size_t>(c.meeste)])
            c.meeste = rij;
        if (aantal > 0 && (c.minste < 0 || aantal < c.betalingen[static_cast<size_t>(c.minste)]))
            c.minste = rij;
    }
    return c.meeste >= 0 && c.minste >= 0 && c.meeste != c.minste;
}

// A change of code to row `naar`, timed, from row `van`.
double codeWissel(int van, int naar)
{
    kpw::ucGrid& lcdv = *scherm().verkenner().ucLCDV();
    if (!kies(lcdv, van))
        return -1;
    teken(*scherm().data);
    return getimed("LooncodeWissel", [&] { return kies(lcdv, naar) && heeftBetalingen(); });
}

// The median seconds of a change to each code from the code with the fewest payments, against a
// change back, per code.
std::vector<meting::Ronde> gPerCode;

void LooncodePerCode(benchmark::State& state)
{
    static Modus modus("Looncomponent");
    modus.zeker();
    for (auto _ : state) {
        if (!zoekCodes()) {
            state.SkipWithError("no two codes to change between");
            return;
        }
        const Codes& c = codes();
        gPerCode.clear();
        for (int rij = 0; rij < static_cast<int>(c.betalingen.size()); ++rij) {
            if (rij == c.minste) {
                gPerCode.push_back({});
                continue;
            }
            std::vector<meting::Ronde> rondes;
            for (int i = 0; i < 5; ++i)
                rondes.push_back({codeWissel(c.minste, rij), codeWissel(rij, c.minste)});
            gPerCode.push_back(*meting::middelsteRonde(rondes));
        }
    }
}

// The program's grids let go of their rows. A grid that read the first block of a large result
// keeps its connection's read snapshot; the raw overview writes on its own connection, which
// makes that snapshot stale, and the program's next write would find the database locked. Only
// the overview's pair writes on both connections.
void laatGridsLos()
{
    for (kpw::GridModel* model : scherm().data->findChildren<kpw::GridModel*>())
        if (model->database())
            model->leeg();
    Modus::vergeet();
}

// Each side of a round runs until its clock has counted 0.1 s (a step that shows a whole mode or
// the overview) or 0.02 s (a click that refills a few grids): every run also paints the screen,
// which the clock leaves out and which costs more than a click.
void registreer()
{
    using meting::Wisseling;
    meting::registreerRondes("Overzicht", Wisseling{[] { return getimed("Overzicht", overzicht); },
                                                    [] {
                                                        laatGridsLos();
                                                        return getimed("RuwOverzicht", ruwOverzicht);
                                                    },
                                                    11, 0.1});

    meting::registreerRondes(
        "ToonDataWerknemer",
        Wisseling{[] {
                      Modus::vergeet();
                      return getimed("ToonDataWerknemer", [] {
                          toonVerkenner("Werknemer");
                          return heeftBetalingen();
                      });
                  },
                  [k = eersteWerknemer(0)] {
                      return getimed("RuwToonDataWerknemer", [&k] {
                          return ruwLezen(kpw::VerkennerSql::werknemers(kWerkgever), kBlok) > 0 && ruwWerknemerStap(k);
                      });
                  },
                  11, 0.1});

    const std::string code = rijVan(kpw::VerkennerSql::looncomponentenDV()).at(1);
    const kpw::VerkennerQuery lijst = kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever);
    const std::int64_t componenten[] = {std::stoll(rijVan(lijst).at(2)), std::stoll(rijVan(lijst, 1).at(2))};
    meting::registreerRondes(
        "ToonDataLooncomponent",
        Wisseling{[] {
                      Modus::vergeet();
                      return getimed("ToonDataLooncomponent", [] {
                          toonVerkenner("Looncomponent");
                          return heeftBetalingen();
                      });
                  },
                  [code, lc = componenten[0]] {
                      return getimed("RuwToonDataLooncomponent", [&] {
                          return ruwLezen(kpw::VerkennerSql::looncomponentenDV()) > 0
                              && ruwLezen(kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever)) > 0
                              && ruwLezen(kpw::VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(lc, kWerkgever), kBlok) > 0;
                      });
                  },
                  11, 0.1});

    meting::registreerRondes(
        "LooncomponentWissel",
        Wisseling{[modus = std::make_shared<Modus>("Looncomponent"), rij = std::make_shared<int>(0)] {
                      modus->zeker();
                      return getimed("LooncomponentWissel",
                                     [&] { return wissel(*scherm().verkenner().ucLC(), *rij) && heeftBetalingen(); });
                  },
                  [componenten = std::vector<std::int64_t>(std::begin(componenten), std::end(componenten)),
                   rij = std::make_shared<int>(0)] {
                      return getimed("RuwLooncomponentWissel", [&] {
                          *rij = 1 - *rij;
                          return ruwLezen(kpw::VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(
                                              componenten[static_cast<size_t>(*rij)], kWerkgever),
                                          kBlok)
                              > 0;
                      });
                  },
                  11, 0.02});

    meting::registreerRondes(
        "WerknemerWissel",
        Wisseling{[modus = std::make_shared<Modus>("Werknemer"), rij = std::make_shared<int>(0)] {
                      modus->zeker();
                      return getimed("WerknemerWissel",
                                     [&] { return wissel(*scherm().verkenner().ucWerknemer(), *rij) && heeftBetalingen(); });
                  },
                  [keuzes = std::vector<EersteKeuze>{eersteWerknemer(0), eersteWerknemer(1)},
                   rij = std::make_shared<int>(0)] {
                      return getimed("RuwWerknemerWissel", [&] {
                          *rij = 1 - *rij;
                          return ruwWerknemerStap(keuzes[static_cast<size_t>(*rij)]);
                      });
                  },
                  11, 0.02});

    // The first screen of a code within a bound that does not grow with its payments: the code
    // whose wage component has the most payments against the one with the fewest, both through
    // the explorer.
    const auto modus = std::make_shared<Modus>("Looncomponent");
    meting::registreerRondes("LooncodeWissel",
                             Wisseling{[modus] {
                                           modus->zeker();
                                           return zoekCodes() ? codeWissel(codes().minste, codes().meeste) : -1;
                                       },
                                       [modus] {
                                           modus->zeker();
                                           return zoekCodes() ? codeWissel(codes().meeste, codes().minste) : -1;
                                       },
                                       11, 0.02});
    benchmark::RegisterBenchmark("LooncodePerCode", LooncodePerCode)->Iterations(1);
}

void rapport()
{
    std::cout << "\nexplorer and overview on " << kWerknemers << " employees x 12 pay periods, against raw sqlite3"
              << " (the median of alternating rounds):" << std::endl;
    for (const char* naam :
         {"Overzicht", "ToonDataWerknemer", "ToonDataLooncomponent", "LooncomponentWissel", "WerknemerWissel"})
        meting::doelRondes(std::string("explorer ") + naam, naam, "raw sqlite3", 1.5);
    const Codes& c = codes();
    const auto beschrijf = [&c](int rij) {
        const auto r = static_cast<size_t>(rij);
        return "code " + c.namen[r] + " (" + std::to_string(c.betalingen[r]) + " payments)";
    };
    const std::string minste = c.minste >= 0 ? beschrijf(c.minste) : std::string("the code with the fewest payments");
    if (c.meeste >= 0)
        std::cout << "LooncodeWissel: " << beschrijf(c.meeste) << " against " << minste << std::endl;
    meting::doelRondes("explorer LooncodeWissel", "LooncodeWissel", minste, 1.5);
    for (int rij = 0; rij < static_cast<int>(gPerCode.size()); ++rij) {
        const meting::Ronde& r = gPerCode[static_cast<size_t>(rij)];
        if (rij != c.minste)
            meting::zonderDoel("explorer " + beschrijf(rij), r.onderwerp * 1000.0, minste, r.anker * 1000.0);
    }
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

// A wage component with three payments under code 04, numbered as the pipeline numbers them: the
// generated employer pays each of its components every period, and a change of code is judged
// between the code with the most payments and one with a few, both with a first screen to show.
bool voegKleineComponentToe()
{
    ruwUitvoeren("INSERT INTO qs_LoonComponent (LoonComponentId, LoonComponentDVId, InhoudingsPlichtigeId, "
                 "IdentLoonComponent, OmschrijvingLoonComponent, CodeLoonComponentDV) "
                 "SELECT (SELECT Max(LoonComponentId) + 1 FROM qs_LoonComponent), LoonComponentDVId, "
                 + std::to_string(kWerkgever) + ", '1500', 'Reiskosten', CodeLoonComponentDV FROM qs_LoonComponentDV "
                 "WHERE CodeLoonComponentDV = '04';"
                 "INSERT INTO qs_LoonBetalingsComponent (LoonTijdvakId, WerknemerId, InhoudingsPlichtigeId, Waarde, "
                 "IdentLoonComponent, LoonComponentId) "
                 "SELECT LoonTijdvakId, WerknemerId, InhoudingsPlichtigeId, 25, '1500', "
                 "(SELECT Max(LoonComponentId) FROM qs_LoonComponent) FROM qs_LoonBetalingsComponent "
                 "WHERE IdentLoonComponent = '1000' ORDER BY LoonBetalingsComponentId LIMIT 3;"
                 "INSERT INTO _qs_metaloonslip (InhoudingsPlichtigeId, LoonComponentId, Waarde) "
                 "SELECT " + std::to_string(kWerkgever) + ", Max(LoonComponentId), 75 FROM qs_LoonComponent");
    for (const char* query : {"qs_qdBetalingVolgordeDel", "qs_qdBetalingVolgordeIns"}) {
        const auto qd = gRuwDatabase->QueryDefs().Item(query);
        if (!qd || !qd->SetParameter("pIhPId", dao::Value(kWerkgever)) || !qd->Execute(dao::dbFailOnError))
            return false;
    }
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
    if (!voegKleineComponentToe()) {
        std::cerr << "cannot add the small wage component: " << dao::LastError().Description << "\n";
        return 1;
    }

    registreer();
    benchmark::RunSpecifiedBenchmarks();
    rapport();
    scherm().data.reset();
    laatBewaardLos();
    gRuwDatabase.reset();
    verbinding.sluitWorkspace();
    benchmark::Shutdown();
    return 0;
}
