// The selections offscreen. The value pick list on a column of 1,000,000 distinct values
// (loading and showing its first screen), once without and once with 200 pre-chosen values,
// against the raw SELECT DISTINCT ... ORDER BY through sqlite3 stepping every row; a child run per column reports the resident memory with the list shown, for the large
// column and an empty one. The selection of every value of a 100,000-value column (the SQL
// built from the criterion and every row read through the database layer's cursor) against
// the same IN query stepped through raw sqlite3. The query builder's Init (and showing it) on
// the grid benchmark's mutation table of 1,000 and of 1,000,000 rows, and on the large one
// against the plain way to show its rows: the fields read raw, a row of plain widgets each (a
// label, the operators' radio buttons, two edits, a button) and the two lists of names. Each
// figure and its anchor run in alternating rounds; the run ends with the median round's ratios:
// pick list / raw, selection / raw, Init large / small, Init / plain rows, and the memory above
// the empty column.
#include "Geheugen.h"
#include "KindRun.h"
#include "Doel.h"
#include "Meting.h"
#include "MutatieTabel.h"
#include "Offscreen.h"
#include "Rondes.h"
#include "RuwLezen.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "SelectieCriteriaCollectie.h"
#include "views/SelectieQuery.h"
#include "views/dlg_BeschikbaarSelectie.h"
#include "views/dlg_SelectieCriteria.h"

#include <dao/Cursor.h>

#include <dao/Dao.h>
#include <dao/NoCase.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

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
constexpr long kWaarden = 1000000;
constexpr long kKlein = 1000;
constexpr long kGroot = 1000000;
constexpr long kSelectieWaarden = 100000;
constexpr long kVooraf = 200;

std::string gWaardenPad;
std::shared_ptr<dao::Database> gWaardenDb;
std::map<long, std::shared_ptr<dao::Database>> gMutaties;   // rows -> ledger database

std::string waardeTekst(long i)
{
    char t[32];
    std::snprintf(t, sizeof t, "%s %07ld", i % 2 ? "Waarde" : "waarde", i);
    return t;
}

// A table "w_Waarden" of `aantal` distinct texts in a scrambled order, an empty "w_Leeg", and
// "w_Selectie" of kSelectieWaarden distinct texts.
std::string maakWaarden(const std::string& pad, long aantal)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(pad.c_str(), &db) != SQLITE_OK)
        return sqlite3_errmsg(db);
    const std::string sql =
        "PRAGMA cache_size = -400000; BEGIN;"
        "CREATE TABLE w_Waarden(waarde TEXT(30) COLLATE NOCASE, n LONG);"
        "CREATE TABLE w_Leeg(waarde TEXT(30) COLLATE NOCASE, n LONG);"
        "CREATE TABLE w_Selectie(waarde TEXT(30) COLLATE NOCASE, n LONG);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(aantal - 1) + ") "
        "INSERT INTO w_Waarden SELECT iif(i % 2, 'Waarde ', 'waarde ') || printf('%07d', (i * 7919) % " +
        std::to_string(aantal) + "), i FROM n;"
        "INSERT INTO w_Selectie SELECT waarde, n FROM w_Waarden WHERE CAST(substr(waarde, 8) AS INTEGER) < "
        + std::to_string(kSelectieWaarden) + ";"
        "COMMIT; PRAGMA journal_mode = WAL;";
    std::string fout;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fout = sqlite3_errmsg(db);
    sqlite3_close(db);
    return fout;
}

// Loads the one pick list for the column and shows it, with the pre-chosen values in the two
// lists of "=" when there are any; false when the load fails.
// The pick list the benchmarks show, one for the whole run as a criterion row keeps its own.
kpw::dlg_BeschikbaarSelectie& keuzelijst()
{
    static auto* lijst = new kpw::dlg_BeschikbaarSelectie();
    return *lijst;
}

bool toonKeuzelijst(const char* tabel, const QString& gekozen = {})
{
    auto& dlg = keuzelijst();
    dlg.setQueryTabelNaam(QString::fromLatin1(tabel));
    dlg.setQueryVeldNaam(QStringLiteral("waarde"));
    dlg.setToonAantalKolommen(gekozen.isEmpty() ? 1 : 2);
    dlg.setMultiSelect(true);
    dlg.setOmschrijving(QStringLiteral("waarde"));
    dlg.setGekozenItems(gekozen);
    if (dlg.laad().pending())
        return false;
    dlg.show();
    meting::teken(dlg);
    if (dlg.gekozen().aantal() != (gekozen.isEmpty() ? 0 : kVooraf))
        return false;
    return dlg.beschikbaar().aantal() > 0 || std::strcmp(tabel, "w_Leeg") == 0;
}

// kVooraf values spread over the list, as a criterion text, the later ones first.
QString vooraf()
{
    QString c;
    for (long i = kVooraf - 1; i >= 0; --i)
        c += QString::fromStdString(waardeTekst(i * (kWaarden / kVooraf) + 7)) + QLatin1Char(';');
    return c;
}

sqlite3* gRuw = nullptr;   // the raw anchors' connection of their own to the values

// The seconds of the pick list shown with those values chosen beforehand; negative when it
// does not load.
double keuzelijstTijd(const QString& gekozen)
{
    kpw::GedeeldeVerbinding::instantie().gebruik(gWaardenDb);
    const auto begin = Klok::now();
    const bool gelukt = toonKeuzelijst("w_Waarden", gekozen);
    const double t = seconden(begin);
    keuzelijst().hide();
    return gelukt ? t : -1;
}

// The seconds of `sql` stepped through raw sqlite3, every row's columns read.
double ruwTijd(const std::string& sql)
{
    const auto begin = Klok::now();
    return meting::leesRijen(gRuw, sql) > 0 ? seconden(begin) : -1;
}

// The pick list's own query.
const std::string kRuwDistinct = "select distinct [waarde] from [w_Waarden] order by [waarde]";

// The selection of every value of w_Selectie under "=": its SQL built from the criterion, then
// every row read through the database layer's cursor, in blocks as the grid reads.
std::string selectieSql()
{
    std::string lijst;
    for (long i = 0; i < kSelectieWaarden; ++i)
        lijst += waardeTekst(i) + ";";
    kpw::SelectieCriteriaCollectie criteria;
    auto waarde = std::make_shared<kpw::SelectieCriteria>();
    waarde->SetNaam("waarde");
    waarde->SetOmschrijving("waarde");
    waarde->SetDeType(dao::dbText);
    waarde->SetOperator(1);
    waarde->SetCriterium1(lijst);
    (void)criteria.Add("waarde", waarde);
    return kpw::SelectieQuery::Maak("w_Selectie", criteria, {"waarde", "n"}, {}, true).sql;
}

double selectieTijd()
{
    const auto begin = Klok::now();
    auto cursor = dao::Cursor::Open(gWaardenDb, selectieSql());
    std::vector<dao::Value> blok;
    long rijen = 0;
    for (long n = 1; cursor && n > 0; rijen += n) {
        blok.clear();
        n = cursor->Fetch(4096, blok);
    }
    const double t = seconden(begin);
    return cursor && rijen == kSelectieWaarden ? t : -1;
}

// The same IN query for sqlite3 on a connection of its own, which knows only the columns' own
// NOCASE.
std::string ruwInSql()
{
    std::string sql = selectieSql();
    const std::string collatie = std::string(" collate ") + dao::noCaseCollation;
    sql.erase(sql.find(collatie), collatie.size());
    return sql;
}

std::map<long, std::unique_ptr<kpw::dlg_SelectieCriteria>> gDialogen;   // rows -> its builder

// The builder, one per table size, opened on the mutation table: Init, shown, closed.
double initTijd(long rijen)
{
    auto& dlg = gDialogen[rijen];
    if (!dlg)
        dlg = std::make_unique<kpw::dlg_SelectieCriteria>();
    kpw::GedeeldeVerbinding::instantie().gebruik(gMutaties.at(rijen));
    kpw::WisSelectieCriteria();
    const auto begin = Klok::now();
    dlg->setTabelNaam(QStringLiteral("m_Mutaties"));
    dlg->Init();
    dlg->show();
    QApplication::processEvents();
    const double t = seconden(begin);
    const bool gelukt = dlg->rijen().size() == 21;
    dlg->reject();
    return gelukt ? t : -1;
}

// The plain form of the builder: a window as large as its dialog with a row of widgets per field
// and the two lists of names; made once, as the builder's dialog is kept.
struct KaleBouwer {
    QWidget venster;
    QWidget* rijen = nullptr;
    QListWidget sortering{&venster}, items{&venster};

    KaleBouwer()
    {
        venster.resize(900, 700);
        sortering.setGeometry(0, 500, 440, 200);
        items.setGeometry(450, 500, 440, 200);
    }
};

std::unique_ptr<KaleBouwer> gKaleBouwer;
sqlite3* gRuwMutaties = nullptr;   // the plain form's connection of its own to the large table

// A row of plain widgets for a field: its name, seven operators, the two bounds and a button.
QWidget* kaleRij(QWidget* ouder, const QString& naam)
{
    auto* rij = new QWidget(ouder);
    auto* indeling = new QHBoxLayout(rij);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->addWidget(new QLabel(naam));
    auto* groep = new QButtonGroup(rij);
    for (int i = 0; i < 7; ++i) {
        auto* optie = new QRadioButton;
        groep->addButton(optie, i);
        indeling->addWidget(optie);
    }
    groep->button(0)->setChecked(true);
    indeling->addWidget(new QLineEdit);
    indeling->addWidget(new QLabel(QStringLiteral("t/m")));
    indeling->addWidget(new QLineEdit);
    indeling->addWidget(new QToolButton);
    return rij;
}

// The large table's fields shown the plain way; the seconds, negative when none was read.
double kaleInitTijd()
{
    if (!gKaleBouwer)
        gKaleBouwer = std::make_unique<KaleBouwer>();
    KaleBouwer& b = *gKaleBouwer;
    delete b.rijen;
    b.sortering.clear();
    b.items.clear();
    const auto begin = Klok::now();
    b.rijen = new QWidget(&b.venster);
    b.rijen->setGeometry(0, 0, 900, 490);
    auto* indeling = new QVBoxLayout(b.rijen);
    sqlite3_stmt* st = nullptr;
    int velden = 0;
    if (sqlite3_prepare_v2(gRuwMutaties, "pragma table_info(\"m_Mutaties\")", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString naam = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            indeling->addWidget(kaleRij(b.rijen, naam));
            b.sortering.addItem(naam);
            b.items.addItem(naam);
            ++velden;
        }
    }
    sqlite3_finalize(st);
    b.rijen->show();
    b.venster.show();
    QApplication::processEvents();
    const double t = seconden(begin);
    b.venster.hide();
    return velden == 21 ? t : -1;
}

void registreer()
{
    for (const long gekozen : {0L, kVooraf}) {
        meting::registreerRondes("Keuzelijst/" + std::to_string(gekozen),
                                 {[v = gekozen > 0 ? vooraf() : QString()] { return keuzelijstTijd(v); },
                                  [] { return ruwTijd(kRuwDistinct); }, 7, 0});
    }
    meting::registreerRondes("Selectie", {selectieTijd, [sql = ruwInSql()] { return ruwTijd(sql); }, 7, 0});
    meting::registreerRondes("Init", {[] { return initTijd(kGroot); }, [] { return initTijd(kKlein); }});
    meting::registreerRondes("InitKaal", {[] { return initTijd(kGroot); }, kaleInitTijd});
}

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
    std::cout << std::endl;
    for (const long gekozen : {0L, kVooraf}) {
        meting::doelRondes("pick list of 1,000,000 distinct values, " + std::to_string(gekozen) + " pre-chosen",
                           "Keuzelijst/" + std::to_string(gekozen), "raw SELECT DISTINCT ... ORDER BY", 2);
    }
    meting::doelRondes("selection of all " + std::to_string(kSelectieWaarden) + " values of a column", "Selectie",
                       "the same IN query through raw sqlite3", 1.5);
    const double leeg = geheugenVan(programma, "w_Leeg");
    const double vol = geheugenVan(programma, "w_Waarden");
    std::cout << "resident memory with the pick list shown: " << leeg << " MB (empty column), " << vol
              << " MB (1,000,000 values), " << vol - leeg << " MB more" << std::endl;
    meting::grensBoven("pick list of 1,000,000 values, memory above an empty column", vol, leeg, "70 MB", 70);
    meting::doelRondes("query builder Init, 1,000,000 rows", "Init", "the same at 1,000 rows (a scaling bound)", 1.5);
    meting::doelRondes("query builder Init against plain rows of widgets, 1,000,000 rows", "InitKaal",
                       "the fields read raw, a plain row of widgets each and the two lists", 2.2);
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
        if (rijen == kGroot && sqlite3_open_v2(pad.c_str(), &gRuwMutaties, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::cerr << "cannot open " << pad << " through raw sqlite3\n";
            return 1;
        }
    }
    if (sqlite3_open_v2(gWaardenPad.c_str(), &gRuw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::cerr << "cannot open " << gWaardenPad << " through raw sqlite3\n";
        return 1;
    }
    registreer();
    benchmark::RunSpecifiedBenchmarks();
    rapport(argv[0]);
    sqlite3_close(gRuw);
    sqlite3_close(gRuwMutaties);
    gKaleBouwer.reset();
    gDialogen.clear();
    gMutaties.clear();
    gWaardenDb.reset();
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    ws->Close();
    benchmark::Shutdown();
    return 0;
}
