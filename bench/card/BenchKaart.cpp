// The card view offscreen, for a mutation table of 1,000 and of 1,000,000 rows in one run: the
// ledger grid opened on the table as the main window opens it (its kept model given the query),
// then the card built from the
// grid's first row, opened ("&Kaart") and drawn, with the descriptions of the row's journal,
// account and relation looked up; the grid alone is timed as the reference. A child run per
// size reports the resident memory of the grid alone and after the card was opened and moved
// to the last row. The run ends with the ratio large / small for the card, the median of rounds
// that open it on both sizes in turns; the card on the large table against the plain way to show
// the same row (read raw with its three descriptions, a pair of plain labels per field); and the
// memory the card adds on the large table.
#include "Doel.h"
#include "Geheugen.h"
#include "KindRun.h"
#include "Meting.h"
#include "MutatieTabel.h"
#include "Offscreen.h"
#include "Rondes.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/RecordKaart.h"
#include "mainwindow/RecordNavigatie.h"
#include "views/GridModel.h"

#include "ui/MessageBox.h"

#include <dao/Dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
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
using meting::teken;

constexpr long klein = 1000;
constexpr long groot = 1000000;
const char* const tabel = "m_Mutaties";
const std::string bron = "select * from \"m_Mutaties\"";

std::map<long, std::shared_ptr<dao::Database>> gDatabases;
std::map<long, std::string> gPaden;
int gMeldingen = 0;

// The master tables the card looks the codes of the mutation table up in, indexed on code as
// the import makes them.
const char* const stamTabellen =
    "CREATE TABLE m_Dagboeken(code TEXT(20) COLLATE NOCASE, omschrijving TEXT(30) COLLATE NOCASE);"
    "INSERT INTO m_Dagboeken VALUES('MEM', 'Memoriaal'), ('VRK', 'Verkoopboek');"
    "CREATE TABLE m_Grootboekrekeningen(code TEXT(15) COLLATE NOCASE, omschrijving TEXT(30) COLLATE NOCASE);"
    "INSERT INTO m_Grootboekrekeningen WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n "
    "WHERE i < 4999) SELECT '' || i, 'Rekening ' || i FROM n;"
    "CREATE TABLE m_Relaties(code TEXT(15) COLLATE NOCASE, naam TEXT(30) COLLATE NOCASE);"
    "INSERT INTO m_Relaties WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
    "SELECT 'R' || i, 'Relatie ' || i FROM n;"
    "CREATE INDEX m_Dagboeken_code ON m_Dagboeken(code);"
    "CREATE INDEX m_Grootboekrekeningen_code ON m_Grootboekrekeningen(code);"
    "CREATE INDEX m_Relaties_code ON m_Relaties(code);";

struct Scherm {
    std::unique_ptr<kpw::DataPaneel> paneel;
    QPushButton knpKaart{QStringLiteral("&Kaart")};
    kpw::RecordKaart* kaart = nullptr;
    kpw::GridModel* model = nullptr;
};

// The data area with its ledger grid and the grid's one model, as the main window holds them.
std::unique_ptr<Scherm> maakScherm()
{
    auto s = std::make_unique<Scherm>();
    s->paneel = std::make_unique<kpw::DataPaneel>();
    s->paneel->resize(1060, 630);
    s->kaart = new kpw::RecordKaart(*s->paneel, &s->knpKaart);
    s->model = s->paneel->grootboekModel();
    return s;
}

// Showing a table node: the grid's kept model gets the table's query (GridModel::setQuery) and
// the ledger formats, and the area is drawn. False when the query fails.
bool toonTabel(Scherm& s, const std::shared_ptr<dao::Database>& db)
{
    if (!s.model->setQuery(db, bron))
        return false;
    s.model->zetGrootboekOpmaak();
    s.paneel->DGridOverzicht()->show();
    s.paneel->show();
    teken(*s.paneel);
    return true;
}

std::unique_ptr<Scherm> openGrid(const std::shared_ptr<dao::Database>& db)
{
    auto s = maakScherm();
    if (!toonTabel(*s, db))
        s->model = nullptr;
    return s;
}

bool openKaart(Scherm& s)
{
    s.kaart->BouwKaart(*s.model, QString::fromLatin1(tabel));
    s.kaart->knpKaart_Click();
    teken(*s.paneel->picMutatieOverzicht());
    return s.paneel->picMutatieOverzicht()->isVisible() && s.kaart->paren().aantal() > 20;
}

void GridAlleen(benchmark::State& state)
{
    const auto& db = gDatabases.at(state.range(0));
    kpw::GedeeldeVerbinding::instantie().gebruik(db);
    double totaal = 0;
    for (auto _ : state) {
        auto s = maakScherm();
        const auto begin = Klok::now();
        const bool geopend = toonTabel(*s, db);
        const double t = seconden(begin);
        if (!geopend) {
            state.SkipWithError(("grid failed: " + dao::LastError().Description).c_str());
            return;
        }
        state.SetIterationTime(t);
        totaal += t;
    }
    meting::noteerPerMaat(state, "GridAlleen", totaal);
}

// The seconds of opening the card on the grid opened afresh on the table of that size;
// negative when it fails or a message comes.
double kaartOpenen(long rijen)
{
    const auto& db = gDatabases.at(rijen);
    kpw::GedeeldeVerbinding::instantie().gebruik(db);
    auto s = openGrid(db);
    const auto begin = Klok::now();
    const bool gelukt = s->model && openKaart(*s);
    const double t = seconden(begin);
    return gelukt && gMeldingen == 0 ? t : -1;
}

sqlite3* gRuw = nullptr;   // the plain card's connection of its own to the large table

// The description of a code in a master table, read raw; empty when there is none.
QString ruweOmschrijving(const char* sql, const unsigned char* code)
{
    sqlite3_stmt* st = nullptr;
    QString tekst;
    if (sqlite3_prepare_v2(gRuw, sql, -1, &st, nullptr) == SQLITE_OK
        && sqlite3_bind_text(st, 1, reinterpret_cast<const char*>(code), -1, SQLITE_TRANSIENT) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        tekst = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return tekst;
}

// The same row shown the plain way on a widget as large as the card: the first row read raw, a
// name and a value label per field, and below the journal, account and relation codes the
// description each has in its master table. The seconds; negative when the row cannot be read.
double kaalKaart()
{
    static const std::map<std::string, const char*> opzoeken{
        {"dagboekcode", "select omschrijving from m_Dagboeken where code = ? limit 1"},
        {"grootboekrekeningcode", "select omschrijving from m_Grootboekrekeningen where code = ? limit 1"},
        {"relatiecode", "select naam from m_Relaties where code = ? limit 1"}};
    QWidget kaart;
    kaart.resize(1060, 630);
    const auto begin = Klok::now();
    auto* indeling = new QGridLayout(&kaart);
    sqlite3_stmt* st = nullptr;
    const bool gelezen = sqlite3_prepare_v2(gRuw, (bron + " limit 1").c_str(), -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW;
    int rij = 0;
    for (int k = 0; gelezen && k < sqlite3_column_count(st); ++k) {
        const auto* waarde = sqlite3_column_text(st, k);
        indeling->addWidget(new QLabel(QString::fromUtf8(sqlite3_column_name(st, k))), rij, 0);
        indeling->addWidget(new QLabel(waarde ? QString::fromUtf8(reinterpret_cast<const char*>(waarde)) : QString()),
                            rij++, 1);
        const auto zoek = opzoeken.find(sqlite3_column_name(st, k));
        if (zoek != opzoeken.end() && waarde != nullptr)
            indeling->addWidget(new QLabel(ruweOmschrijving(zoek->second, waarde)), rij++, 1);
    }
    sqlite3_finalize(st);
    kaart.show();
    teken(kaart);
    const double t = seconden(begin);
    return gelezen && rij > 20 ? t : -1;
}

BENCHMARK(GridAlleen)->Arg(klein)->Arg(groot)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Child run: the grid alone, then the card opened and moved to the last row by the navigator;
// prints "grid card" in MB.
int meetGeheugen(const std::string& pad)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    kpw::GedeeldeVerbinding::instantie().gebruik(ws->OpenDatabase(pad));
    if (!kpw::gDatabase)
        return 1;
    auto s = openGrid(kpw::gDatabase);
    if (s->model == nullptr)
        return 1;
    const double grid = meting::geheugen().residentMb;
    if (!openKaart(*s))
        return 1;
    auto* navigatie = new kpw::RecordNavigatie(s->paneel.get(), s->paneel->DGridOverzicht());
    navigatie->ga(kpw::RecordNavigatie::Stap::Laatste);
    teken(*s->paneel);
    const double kaart = meting::geheugen().residentMb;
    std::printf("%.1f %.1f\n", grid, kaart);
    std::fflush(stdout);
    s.reset();
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    return 0;
}

void rapport(const char* programma)
{
    std::cout << "\nthe grid alone " << gemiddeldMs("GridAlleen", klein) << " / " << gemiddeldMs("GridAlleen", groot)
              << " ms (1,000 / 1,000,000 rows)" << std::endl;
    meting::doelRondes("opening the card, 1,000,000 rows", "KaartOpenen", "the same at 1,000 rows (a scaling bound)",
                       1.5);
    meting::doelRondes("opening the card against the plain labels of the same row, 1,000,000 rows", "KaartKaal",
                       "the row and its three descriptions read raw, a plain label per name and value", 7);
    const auto mk = meting::kindGetallen(programma, {"--geheugen", gPaden.at(klein)}, 2);
    const auto mg = meting::kindGetallen(programma, {"--geheugen", gPaden.at(groot)}, 2);
    std::cout << "resident memory, grid alone / with the card on the last row: " << mk[0] << " / " << mk[1]
              << " MB (1,000 rows), " << mg[0] << " / " << mg[1] << " MB (1,000,000 rows); the card adds "
              << mg[1] - mg[0] << " MB" << std::endl;
    meting::grensBoven("memory the card adds on the last of 1,000,000 rows", mg[1], mg[0], "20 MB", 20);
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = meting::offscreenApplicatie(argc, argv);
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& m) {
        ++gMeldingen;
        std::cerr << "message: " << m.text.toStdString() << "\n";
        return ui::Answer::Ok;
    });
    if (argc == 3 && std::strcmp(argv[1], "--geheugen") == 0)
        return meetGeheugen(argv[2]);

    benchmark::Initialize(&argc, argv);
    QTemporaryDir map;
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    for (const long rijen : {klein, groot}) {
        const std::string pad = map.filePath(QStringLiteral("KPW%1.mdb").arg(rijen)).toStdString();
        if (const std::string fout = gridbench::maakDatabase(pad, "m", rijen); !fout.empty()) {
            std::cerr << "cannot make the benchmark database: " << fout << "\n";
            return 1;
        }
        gPaden[rijen] = pad;
        gDatabases[rijen] = ws->OpenDatabase(pad);
        if (!gDatabases[rijen] || !gDatabases[rijen]->Execute(stamTabellen)) {
            std::cerr << dao::LastError().Description << "\n";
            return 1;
        }
    }
    openGrid(gDatabases.at(klein));   // fonts and styles are loaded once, before any clock runs
    if (sqlite3_open_v2(gPaden.at(groot).c_str(), &gRuw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::cerr << "cannot open " << gPaden.at(groot) << " through raw sqlite3\n";
        return 1;
    }
    meting::registreerRondes("KaartOpenen", {[] { return kaartOpenen(groot); }, [] { return kaartOpenen(klein); }});
    meting::registreerRondes("KaartKaal", {[] { return kaartOpenen(groot); }, kaalKaart});
    benchmark::RunSpecifiedBenchmarks();
    rapport(argv[0]);
    sqlite3_close(gRuw);
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    gDatabases.clear();
    ws->Close();
    benchmark::Shutdown();
    return 0;
}
