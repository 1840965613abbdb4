// The employer payroll overview and the payroll explorer offscreen, on one employer of 10,000
// employees with twelve pay periods each: the payroll benchmark's synthetic file, loaded by the
// payroll loader and run through the post-import pipeline once. Timed, each until its grids hold
// the rows of their first screen (painted after the clock stops): the overview of the employer's
// root, ToonData by employee and by wage component, a change of wage component, of employee and
// of tax-authority code. The explorer runs as the main window sets it up, with the window's
// listener on its payments count.
// The overview and ToonData by employee are set against the same SQL through raw sqlite3 on a
// connection of its own, reading the rows a grid reads (its first block of a large result, all
// of a small one, the same parameters bound, statements kept as the grids' connection keeps
// them); the connection is opened by the database layer, so that it has the collation, LIKE and
// format the SQL uses. The clicks are set against the same click done the plain Qt way (KaleGrid:
// texts read raw into a table model, refilled by a model reset, id columns hidden, columns fitted
// to the rows in view, a plain listener on its payments as the window's on the explorer's), with
// the raw read printed beside; each click also against itself without the window's listener, and
// the change to the code with the most payments against a change to a code whose component has
// just over one block of them, so that the first screen of a code does not grow with its
// payments, the change to that code also against the plain Qt click. Sides run in alternating
// rounds (the common Rondes.h).
#include "Doel.h"
#include "KaleGrid.h"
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
#include "mainwindow/KnoppenPaneel.h"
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

#include <QPushButton>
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

// The statement kept for the text, its values bound; nullptr when it does not prepare or bind.
sqlite3_stmt* bewaard(const std::string& sql, const std::vector<dao::Value>& waarden)
{
    sqlite3_stmt*& st = gBewaard[sql];
    if ((st == nullptr && sqlite3_prepare_v2(gRuw, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        || !bindWaarden(st, waarden)) {
        std::cerr << sqlite3_errmsg(gRuw) << " in " << sql << "\n";
        return nullptr;
    }
    return st;
}

// Steps at most `rijen` rows, reading every column as the grid does, through the statement kept
// for the text.
long ruwLezen(const std::string& sql, int rijen = 1 << 30, const std::vector<dao::Value>& waarden = {})
{
    sqlite3_stmt* st = bewaard(sql, waarden);
    if (st == nullptr)
        return -1;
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
    // The main window's bottom commands, whose export follows the payments count.
    std::unique_ptr<kpw::KnoppenPaneel> knoppen = std::make_unique<kpw::KnoppenPaneel>();
    QMetaObject::Connection luisteraar;
    bool luistert = false;

    Scherm()
    {
        data = std::make_unique<kpw::DataPaneel>();
        data->resize(1400, 800);
        data->show();
        data->picBedrijfsInfo()->show();
        weergave = new kpw::LoonKnoopScherm(*data);
        luister(true);
    }
    kpw::ucVerkenner& verkenner() const { return *data->ucVerkenner1(); }

    // The main window's listener on the payments count, as the window connects it (what its
    // view state does with the count while the explorer shows), or none.
    void luister(bool aan)
    {
        if (aan == luistert)
            return;
        if (aan)
            luisteraar = QObject::connect(&verkenner(), &kpw::ucVerkenner::RowCountChanged, knoppen.get(),
                                          [this](long aantal) { knoppen->zetBediening(true, false, aantal > 0); });
        else
            QObject::disconnect(luisteraar);
        luistert = aan;
    }
};

Scherm& scherm()
{
    static Scherm s;
    return s;
}

// One timed step: its seconds, or -1 when it failed. The screen is painted after the clock stops.
template <typename Werk>
double getimed(const char* naam, Werk werk, QWidget* scherm = nullptr)
{
    const auto begin = Klok::now();
    if (!werk()) {
        std::cerr << naam << " failed: " << dao::LastError().Description << "\n";
        return -1;
    }
    const double t = seconden(begin);
    teken(scherm != nullptr ? *scherm : *::scherm().data);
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

// ---- the plain Qt explorer --------------------------------------------------------------------

// The id columns the explorer hides, per grid and mode.
const std::vector<const char*> kVerborgenWerknemers{"inhoudingsplichtigeid", "inkvv", "Werknemerid"};
const std::vector<const char*> kVerborgenCodes{"LooncomponentDVID", "CodeLooncomponentDV"};
const std::vector<const char*> kVerborgenCodesVanWerknemer{"LoonComponentDVId", "CodeLoonComponentDV",
                                                           "inhoudingsplichtigeid", "InkomstenVerhoudingVastId"};
const std::vector<const char*> kVerborgenComponenten{"InhoudingsPlichtigeId", "CodelooncomponentDV", "looncomponentid"};
const std::vector<const char*> kVerborgenComponentenVanWerknemer{"InhoudingsPlichtigeId", "InkomstenVerhoudingVastId",
                                                                 "looncomponentDVid", "looncomponentid"};
const std::vector<const char*> kVerborgenBetalingen{"inhoudingsplichtigeid", "looncomponentid"};
const std::vector<const char*> kVerborgenBetalingenVanWerknemer{"LoonComponentId", "naam", "Sofi-Nummer",
                                                                "Inhoudingsplichtigeid"};
constexpr int kAlles = 1 << 30;

// A plain grid for each of the explorer's, where the explorer's shows in its mode now, and a
// plain listener on the payments as the window has one: a button enabled while there are any.
struct Kaal {
    QWidget venster;
    KaleGrid werknemer{&venster}, lcdv{&venster}, lc{&venster}, uitbetaling{&venster};
    QPushButton export_{QStringLiteral("Export"), &venster};

    Kaal()
    {
        venster.resize(1400, 800);
        QAbstractItemModel* betalingen = uitbetaling.view().model();
        QObject::connect(betalingen, &QAbstractItemModel::modelReset, &export_,
                         [this, betalingen] { export_.setEnabled(betalingen->rowCount() > 0); });
        venster.show();
    }
    void volg()
    {
        kpw::ucVerkenner& v = scherm().verkenner();
        const std::pair<KaleGrid*, kpw::ucGrid*> paren[] = {
            {&werknemer, v.ucWerknemer()}, {&lcdv, v.ucLCDV()}, {&lc, v.ucLC()}, {&uitbetaling, v.ucUitbetaling()}};
        for (const auto& [kaal, grid] : paren) {
            const QTableView* view = grid->GridObject();
            kaal->view().setVisible(view->isVisibleTo(scherm().data.get()));
            kaal->view().setGeometry(QRect(view->mapTo(scherm().data.get(), QPoint(0, 0)), view->size()));
        }
    }
};

// Made at its first use, let go of before the application ends.
std::unique_ptr<Kaal> gKaal;

Kaal& kaal()
{
    if (!gKaal)
        gKaal = std::make_unique<Kaal>();
    return *gKaal;
}

bool kaalVul(KaleGrid& grid, const kpw::VerkennerQuery& query, int rijen, const std::vector<const char*>& verborgen)
{
    sqlite3_stmt* st = bewaard(query.sql, query.parameters);
    return st != nullptr && grid.vul(st, rijen, verborgen) >= 0;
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

bool kaalWerknemerStap(const EersteKeuze& k, int rij)
{
    Kaal& g = kaal();
    g.werknemer.kies(rij);
    return kaalVul(g.lcdv, kpw::VerkennerSql::looncomponentenDVVanWerknemer(k.werknemer, k.relatie, kWerkgever), kAlles,
                   kVerborgenCodesVanWerknemer)
        && kaalVul(g.lc, kpw::VerkennerSql::looncomponentenVanWerknemer(k.werknemer, k.dv, k.relatie, kWerkgever), kAlles,
                   kVerborgenComponentenVanWerknemer)
        && kaalVul(g.uitbetaling, kpw::VerkennerSql::uitbetalingenVanWerknemer(k.lc, k.werknemer, k.relatie, kWerkgever),
                   kAlles, kVerborgenBetalingenVanWerknemer);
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

// The rows of the tax authority's components, with the payments of each row's first wage
// component and what a code change reads for it: the code with the most payments, and the one
// whose component has the fewest above one block (its first screen reads a block as well).
struct Codes {
    int meeste = -1, blok = -1;
    std::vector<long> betalingen;
    std::vector<std::string> namen;
    std::vector<kpw::VerkennerQuery> componenten, eersteBetalingen;
};

Codes& codes()
{
    static Codes c;
    return c;
}

// The payments of a code's first wage component as the explorer reads them: in their numbered
// order when the pipeline numbered them.
kpw::VerkennerQuery betalingenVanEerste(const std::string& code)
{
    const auto eerste = rijVan(kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever));
    const std::int64_t lc = eerste.size() > 2 ? std::stoll(eerste[2]) : 0;
    const bool genummerd = lc != 0 && ruwLezen(kpw::VerkennerSql::betalingVolgordeBekend(lc, kWerkgever), 1) == 1;
    return genummerd ? kpw::VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(lc, kWerkgever)
                     : kpw::VerkennerSql::uitbetalingenVanLooncomponent(lc, kWerkgever);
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
        c.componenten.push_back(kpw::VerkennerSql::looncomponentenMetCode(c.namen.back(), kWerkgever));
        c.eersteBetalingen.push_back(betalingenVanEerste(c.namen.back()));
        if (c.meeste < 0 || aantal > c.betalingen[static_cast<size_t>(c.meeste)])
            c.meeste = rij;
        if (aantal > kBlok && (c.blok < 0 || aantal < c.betalingen[static_cast<size_t>(c.blok)]))
            c.blok = rij;
    }
    return c.meeste >= 0 && c.blok >= 0 && c.meeste != c.blok;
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

// The same change the plain Qt way: the code's components, then its first component's payments.
bool kaalCode(int rij)
{
    const Codes& c = codes();
    const auto r = static_cast<size_t>(rij);
    Kaal& g = kaal();
    g.lcdv.kies(rij);
    return kaalVul(g.lc, c.componenten[r], kAlles, kVerborgenComponenten)
        && kaalVul(g.uitbetaling, c.eersteBetalingen[r], kBlok, kVerborgenBetalingen);
}

double kaleCodeWissel(int van, int naar)
{
    kaal().volg();
    if (!kaalCode(van))
        return -1;
    teken(kaal().venster);
    return getimed("KaleLooncodeWissel", [naar] { return kaalCode(naar); }, &kaal().venster);
}

// The plain grid of the codes, filled as the explorer's.
bool kaleCodes()
{
    return kaal().lcdv.view().model()->rowCount() > 0
        || kaalVul(kaal().lcdv, kpw::VerkennerSql::looncomponentenDV(), kAlles, kVerborgenCodes);
}

// The median seconds of a change to each code from the code with one block, against the same
// change the plain Qt way, per code.
std::vector<meting::Ronde> gPerCode;

void LooncodePerCode(benchmark::State& state)
{
    static Modus modus("Looncomponent");
    modus.zeker();
    scherm().luister(true);
    for (auto _ : state) {
        if (!zoekCodes() || !kaleCodes()) {
            state.SkipWithError("no two codes to change between");
            return;
        }
        const Codes& c = codes();
        gPerCode.clear();
        for (int rij = 0; rij < static_cast<int>(c.betalingen.size()); ++rij) {
            if (rij == c.blok) {
                gPerCode.push_back({});
                continue;
            }
            std::vector<meting::Ronde> rondes;
            for (int i = 0; i < 5; ++i)
                rondes.push_back({codeWissel(c.blok, rij), kaleCodeWissel(c.blok, rij)});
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

// A click of the explorer in the window's set-up, registered three times: against the same
// click the plain Qt way (the benchmark `naam`), against itself without the window's listener
// (`naam` + "Luisteraar") and the plain Qt click against raw sqlite3 (`naam` + "Ruw"). The
// plain Qt and raw sides put the explorer in its mode first, so that the plain grids stand
// where the explorer's stand.
void registreerKlik(const std::string& naam, const meting::Stap& programma, const meting::Stap& kaleKlik,
                    const meting::Stap& ruweKlik, double secondenPerKant)
{
    using meting::Wisseling;
    const auto metLuisteraar = [programma] {
        scherm().luister(true);
        return programma();
    };
    const auto zonderLuisteraar = [programma] {
        scherm().luister(false);
        const double t = programma();
        scherm().luister(true);
        return t;
    };
    constexpr int rondes = 15;
    meting::registreerRondes(naam, Wisseling{metLuisteraar, kaleKlik, rondes, secondenPerKant});
    meting::registreerRondes(naam + "Luisteraar", Wisseling{metLuisteraar, zonderLuisteraar, rondes, secondenPerKant});
    meting::registreerRondes(naam + "Ruw", Wisseling{kaleKlik, ruweKlik, rondes, secondenPerKant});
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
    const auto perComponent = std::make_shared<Modus>("Looncomponent");
    const auto perWerknemer = std::make_shared<Modus>("Werknemer");

    registreerKlik(
        "ToonDataLooncomponent",
        [] {
            Modus::vergeet();
            return getimed("ToonDataLooncomponent", [] {
                toonVerkenner("Looncomponent");
                return heeftBetalingen();
            });
        },
        [perComponent, code, lc = componenten[0]] {
            perComponent->zeker();
            kaal().volg();
            return getimed(
                "KaleToonDataLooncomponent",
                [&] {
                    Kaal& g = kaal();
                    return kaalVul(g.lcdv, kpw::VerkennerSql::looncomponentenDV(), kAlles, kVerborgenCodes)
                        && kaalVul(g.lc, kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever), kAlles,
                                   kVerborgenComponenten)
                        && kaalVul(g.uitbetaling, kpw::VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(lc, kWerkgever),
                                   kBlok, kVerborgenBetalingen);
                },
                &kaal().venster);
        },
        [code, lc = componenten[0]] {
            return getimed("RuwToonDataLooncomponent", [&] {
                return ruwLezen(kpw::VerkennerSql::looncomponentenDV()) > 0
                    && ruwLezen(kpw::VerkennerSql::looncomponentenMetCode(code, kWerkgever)) > 0
                    && ruwLezen(kpw::VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(lc, kWerkgever), kBlok) > 0;
            });
        },
        0.1);

    const std::vector<std::int64_t> tweeComponenten(std::begin(componenten), std::end(componenten));
    registreerKlik(
        "LooncomponentWissel",
        [perComponent, rij = std::make_shared<int>(0)] {
            perComponent->zeker();
            return getimed("LooncomponentWissel",
                           [&] { return wissel(*scherm().verkenner().ucLC(), *rij) && heeftBetalingen(); });
        },
        [perComponent, tweeComponenten, rij = std::make_shared<int>(0)] {
            perComponent->zeker();
            kaal().volg();
            return getimed(
                "KaleLooncomponentWissel",
                [&] {
                    *rij = 1 - *rij;
                    kaal().lc.kies(*rij);
                    return kaalVul(kaal().uitbetaling,
                                   kpw::VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(
                                       tweeComponenten[static_cast<size_t>(*rij)], kWerkgever),
                                   kBlok, kVerborgenBetalingen);
                },
                &kaal().venster);
        },
        [tweeComponenten, rij = std::make_shared<int>(0)] {
            return getimed("RuwLooncomponentWissel", [&] {
                *rij = 1 - *rij;
                return ruwLezen(kpw::VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(
                                    tweeComponenten[static_cast<size_t>(*rij)], kWerkgever),
                                kBlok)
                    > 0;
            });
        },
        0.02);

    const std::vector<EersteKeuze> keuzes{eersteWerknemer(0), eersteWerknemer(1)};
    registreerKlik(
        "WerknemerWissel",
        [perWerknemer, rij = std::make_shared<int>(0)] {
            perWerknemer->zeker();
            return getimed("WerknemerWissel",
                           [&] { return wissel(*scherm().verkenner().ucWerknemer(), *rij) && heeftBetalingen(); });
        },
        [perWerknemer, keuzes, rij = std::make_shared<int>(0)] {
            perWerknemer->zeker();
            kaal().volg();
            if (kaal().werknemer.view().model()->rowCount() == 0
                && !kaalVul(kaal().werknemer, kpw::VerkennerSql::werknemers(kWerkgever), kBlok, kVerborgenWerknemers))
                return -1.0;
            return getimed(
                "KaleWerknemerWissel",
                [&] {
                    *rij = 1 - *rij;
                    return kaalWerknemerStap(keuzes[static_cast<size_t>(*rij)], *rij);
                },
                &kaal().venster);
        },
        [keuzes, rij = std::make_shared<int>(0)] {
            return getimed("RuwWerknemerWissel", [&] {
                *rij = 1 - *rij;
                return ruwWerknemerStap(keuzes[static_cast<size_t>(*rij)]);
            });
        },
        0.02);

    // The change to the code with the most payments, from the code with one block.
    registreerKlik(
        "LooncodeWissel",
        [perComponent] {
            perComponent->zeker();
            return zoekCodes() ? codeWissel(codes().blok, codes().meeste) : -1;
        },
        [perComponent] {
            perComponent->zeker();
            return zoekCodes() && kaleCodes() ? kaleCodeWissel(codes().blok, codes().meeste) : -1;
        },
        [perComponent] {
            perComponent->zeker();
            if (!zoekCodes())
                return -1.0;
            const auto r = static_cast<size_t>(codes().meeste);
            return getimed("RuwLooncodeWissel", [r] {
                return ruwLezen(codes().componenten[r]) > 0 && ruwLezen(codes().eersteBetalingen[r], kBlok) > 0;
            });
        },
        0.02);
    // Its first screen does not grow with the payments behind it: against the change back to the
    // code with one block.
    meting::registreerRondes("LooncodeBlok",
                             Wisseling{[perComponent] {
                                           perComponent->zeker();
                                           scherm().luister(true);
                                           return zoekCodes() ? codeWissel(codes().blok, codes().meeste) : -1;
                                       },
                                       [perComponent] {
                                           perComponent->zeker();
                                           scherm().luister(true);
                                           return zoekCodes() ? codeWissel(codes().meeste, codes().blok) : -1;
                                       },
                                       15, 0.02});
    // The change back to the code with one block, against the same change the plain Qt way.
    meting::registreerRondes("LooncodeBlokKaal",
                             Wisseling{[perComponent] {
                                           perComponent->zeker();
                                           scherm().luister(true);
                                           return zoekCodes() ? codeWissel(codes().meeste, codes().blok) : -1;
                                       },
                                       [perComponent] {
                                           perComponent->zeker();
                                           return zoekCodes() && kaleCodes()
                                               ? kaleCodeWissel(codes().meeste, codes().blok)
                                               : -1;
                                       },
                                       15, 0.02});
    benchmark::RegisterBenchmark("LooncodePerCode", LooncodePerCode)->Iterations(1);
}

// The plain Qt click against raw sqlite3 reading the same rows, beside the click's targets.
void kaalTegenRuw(const std::string& wat, const std::string& naam)
{
    const auto midden = meting::middelsteRonde(meting::rondesVan(naam + "Ruw"));
    meting::zonderDoel(wat + " the plain Qt way", midden ? midden->onderwerp * 1000.0 : -1, "raw sqlite3",
                       midden ? midden->anker * 1000.0 : -1);
}

void rapport()
{
    std::cout << "\nexplorer and overview on " << kWerknemers << " employees x 12 pay periods"
              << " (the median of alternating rounds):" << std::endl;
    for (const char* naam : {"Overzicht", "ToonDataWerknemer"})
        meting::doelRondes(std::string("explorer ") + naam, naam, "raw sqlite3", 1.5);
    const Codes& c = codes();
    const auto beschrijf = [&c](int rij) {
        const auto r = static_cast<size_t>(rij);
        return "code " + c.namen[r] + " (" + std::to_string(c.betalingen[r]) + " payments)";
    };
    if (c.meeste >= 0 && c.blok >= 0)
        std::cout << "LooncodeWissel: to " << beschrijf(c.meeste) << " from " << beschrijf(c.blok) << std::endl;
    for (const char* naam : {"ToonDataLooncomponent", "LooncomponentWissel", "WerknemerWissel", "LooncodeWissel"}) {
        const std::string wat = std::string("explorer ") + naam;
        meting::doelRondes(wat, naam, "the plain Qt click", 1.2);
        meting::doelRondes(wat + " with the window's listener", naam + std::string("Luisteraar"), "without it", 1.2);
        kaalTegenRuw(wat, naam);
    }
    const std::string blok = c.blok >= 0 ? beschrijf(c.blok) : std::string("the code with one block");
    meting::doelRondes("explorer LooncodeWissel against a code of one block", "LooncodeBlok", blok, 1.5);
    meting::doelRondes("explorer LooncodeWissel to a code of one block against the plain Qt click", "LooncodeBlokKaal",
                       "the plain Qt click", 1.2);
    for (int rij = 0; rij < static_cast<int>(gPerCode.size()); ++rij) {
        const meting::Ronde& r = gPerCode[static_cast<size_t>(rij)];
        if (rij != c.blok)
            meting::zonderDoel("explorer to " + beschrijf(rij), r.onderwerp * 1000.0, "the plain Qt click",
                               r.anker * 1000.0);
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

// A wage component with `aantal` payments under the code `codeSql` selects, numbered as the
// pipeline numbers them: the generated employer pays each of its components every period, so
// without these no code has few payments. One with three under code 04 (a first screen of a few
// rows), one with 300 under a code without components (just over one block).
bool voegComponentToe(const std::string& ident, const std::string& omschrijving, int aantal, const std::string& codeSql)
{
    ruwUitvoeren("INSERT INTO qs_LoonComponent (LoonComponentId, LoonComponentDVId, InhoudingsPlichtigeId, "
                 "IdentLoonComponent, OmschrijvingLoonComponent, CodeLoonComponentDV) "
                 "SELECT (SELECT Max(LoonComponentId) + 1 FROM qs_LoonComponent), LoonComponentDVId, "
                 + std::to_string(kWerkgever) + ", '" + ident + "', '" + omschrijving + "', CodeLoonComponentDV "
                 "FROM qs_LoonComponentDV WHERE CodeLoonComponentDV = (" + codeSql + ");"
                 "INSERT INTO qs_LoonBetalingsComponent (LoonTijdvakId, WerknemerId, InhoudingsPlichtigeId, Waarde, "
                 "IdentLoonComponent, LoonComponentId) "
                 "SELECT LoonTijdvakId, WerknemerId, InhoudingsPlichtigeId, 25, '" + ident + "', "
                 "(SELECT Max(LoonComponentId) FROM qs_LoonComponent) FROM qs_LoonBetalingsComponent "
                 "WHERE IdentLoonComponent = '1000' ORDER BY LoonBetalingsComponentId LIMIT " + std::to_string(aantal) + ";"
                 "INSERT INTO _qs_metaloonslip (InhoudingsPlichtigeId, LoonComponentId, Waarde) "
                 "SELECT " + std::to_string(kWerkgever) + ", Max(LoonComponentId), " + std::to_string(25 * aantal)
                 + " FROM qs_LoonComponent");
    for (const char* query : {"qs_qdBetalingVolgordeDel", "qs_qdBetalingVolgordeIns"}) {
        const auto qd = gRuwDatabase->QueryDefs().Item(query);
        if (!qd || !qd->SetParameter("pIhPId", dao::Value(kWerkgever)) || !qd->Execute(dao::dbFailOnError))
            return false;
    }
    return true;
}

bool voegComponentenToe()
{
    return voegComponentToe("1500", "Reiskosten", 3, "'04'")
        && voegComponentToe("1600", "Thuiswerkvergoeding", 300,
                            "SELECT Min(CodeLoonComponentDV) FROM qs_LoonComponentDV WHERE CodeLoonComponentDV NOT IN "
                            "(SELECT CodeLoonComponentDV FROM qs_LoonComponent WHERE CodeLoonComponentDV IS NOT NULL)");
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
    if (!voegComponentenToe()) {
        std::cerr << "cannot add the small wage components: " << dao::LastError().Description << "\n";
        return 1;
    }

    registreer();
    benchmark::RunSpecifiedBenchmarks();
    rapport();
    // Widgets go before the application does.
    scherm().data.reset();
    scherm().knoppen.reset();
    gKaal.reset();
    laatBewaardLos();
    gRuwDatabase.reset();
    verbinding.sluitWorkspace();
    benchmark::Shutdown();
    return 0;
}
