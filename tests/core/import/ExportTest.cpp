// The clipboard exports of ledger and payroll rows: the text byte for byte (heading, header
// line, field texts, line ends), the columns a grid shows, the row limits and the question at
// their exact boundaries, and the failures the dialogs report.
#include "ImportTestHulp.h"
#include "../TabGescheiden.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "import/ExportVeldTekst.h"
#include "import/GrootboekExport.h"
#include "import/LoonExport.h"
#include "import/dlg_ExportRichting.h"
#include "import/dlg_ExportRichtingXAS.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/ucGrid.h"

#include <ui/MessageRecorder.h>
#include <ui/UserFolders.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using kpw::ExportKolom;
using kpw::GridRecordset;

// The text put on the clipboard before each export; finding it there afterwards shows that the
// export wrote nothing.
const QString kVoor = QStringLiteral("ongewijzigd");

class ExportTest : public ::testing::Test {
protected:
    // The fixture table holds one ordinary row, one with a negative long, a negative amount and
    // NULLs, and one with a NULL code and a TAB inside its text, plus an empty table for the
    // no-rows case.
    void SetUp() override
    {
        m_pad = m_map.pad("KPW.mdb");
        kpwtest::maakDatabase(m_pad,
                              "CREATE TABLE \"x_Mutaties\"(code TEXT(10) COLLATE NOCASE, rekening LONG, bedrag DOUBLE,"
                              " datum DATETIME, oms TEXT(30) COLLATE NOCASE, aantal SHORT, koers DOUBLE);"
                              "INSERT INTO \"x_Mutaties\" VALUES"
                              " ('MEM', 1234, 1234.5, '2024-01-31', '  Huur januari ', 3, 1.5),"
                              " ('VRK', -17, -1234567.891, NULL, NULL, NULL, NULL),"
                              " (NULL, NULL, NULL, '2024-12-01', 'tab' || char(9) || 'in tekst', 0, 0);"
                              "CREATE TABLE leeg(code TEXT(10), bedrag DOUBLE);");
        m_ws = m_engine.CreateWorkspace("Algemeen", "admin", "");
        m_db = m_ws->OpenDatabase(m_pad);
        ASSERT_TRUE(m_db);
        // gDataPad is global: it is saved here and restored in TearDown, and while the test runs
        // it points at the temporary folder, so a file written to the data folder would show up
        // there.
        m_vorigeDataPad = kpw::gDataPad;
        kpw::gDataPad = m_map.map();
        QApplication::clipboard()->setText(kVoor);
    }

    // The database handle is dropped before the workspace is closed.
    void TearDown() override
    {
        kpw::gDataPad = m_vorigeDataPad;
        m_db.reset();
        m_ws->Close();
    }

    // Each GridRecordset holds a reference to m_db; the dialog test sees use_count rise by one
    // when one is handed over.
    GridRecordset bron(const std::string& sql) const { return GridRecordset(m_db, sql); }

    // A grid showing the SELECT, as the main window's grid shows a table: a query on the grid's
    // one model, with the ledger formats.
    QTableView* grid(const std::string& sql)
    {
        // Assigning m_grid destroys the grid an earlier call made.
        m_grid = std::make_unique<QTableView>();
        kpw::GridModel* model = kpw::GridViewHulp::vastModel(m_grid.get());
        EXPECT_TRUE(model->setQuery(m_db, sql));
        // The ledger formats are what the export's texts are compared against.
        model->zetGrootboekOpmaak();
        return m_grid.get();
    }

    // Reads back what the export put on the clipboard.
    static QString klembord() { return QApplication::clipboard()->text(); }

    // A database of its own with table r holding the numbers 1 to n in column n.
    std::shared_ptr<dao::Database> getallen(const std::string& naam, int n)
    {
        // The recursive WITH counts from 1 up to n, inserting one row per step: n = 6 gives rows 1
        // to 6.
        kpwtest::maakDatabase(m_map.pad(naam), "CREATE TABLE r(n LONG);"
                                               "WITH RECURSIVE t(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM t WHERE i < "
                                                   + std::to_string(n) + ") INSERT INTO r SELECT i FROM t;");
        return m_ws->OpenDatabase(m_map.pad(naam));
    }

    TijdelijkeMap m_map;
    std::string m_pad;
    dao::DBEngine m_engine;
    std::shared_ptr<dao::Workspace> m_ws;
    std::shared_ptr<dao::Database> m_db;
    std::unique_ptr<QTableView> m_grid;
    std::string m_vorigeDataPad;
    // Records every message box the dialogs show and hands out answers queued in advance, so a
    // test can count messages and answer a question with Ok or Cancel without anyone at the
    // keyboard.
    ui::MessageRecorder m_meldingen;
};

// Dutch grouping with dots and a decimal comma, always two decimals. A half cent goes upwards:
// 0.125 gives "0,13" but -0.375 gives "-0,37", and 999.996 carries into a new thousands group as
// "1.000,00".
TEST(ExportVeldTekstTest, AmountsFollowTheDutchPattern)
{
    const kpw::ExportVeldTekst veld(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const struct {
        double getal;
        const char* tekst;
    } gevallen[] = {
        {0, "0,00"},          {1234.5, "1.234,50"},     {-1234567.891, "-1.234.567,89"}, {999.994, "999,99"},
        {999.996, "1.000,00"}, {12, "12,00"},           {100, "100,00"},                 {1e15, "1.000.000.000.000.000,00"},
        {0.125, "0,13"},      {-0.375, "-0,37"},         {0.625, "0,63"},                 {-0.5, "-0,50"},
    };
    for (const auto& g : gevallen) {
        std::string uit;
        veld.bedrag(g.getal, uit);
        EXPECT_EQ(uit, g.tekst) << g.getal;
    }
}

// A double keeps the decimals of its column's pattern: the exchange rate six, amounts two; a
// half of the last decimal goes upwards at any count, as the grid shows it.
TEST(ExportVeldTekstTest, DoublesWithTheDecimalsOfTheirColumn)
{
    // decimalenVan takes the decimal count from the pattern: six zeros after the point give six,
    // "#,##0.00" gives two, an empty pattern gives two, and "###,###,##0" gives none, so 1234.5
    // rounds up to "1.235".
    const kpw::ExportVeldTekst veld(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const struct {
        QString notatie;
        double getal;
        const char* tekst;
    } gevallen[] = {
        {QStringLiteral("#,##0.000000"), 1.234567, "1,234567"},
        {QStringLiteral("#,##0.000000"), 1234.5, "1.234,500000"},
        {QStringLiteral("#,##0.000000"), 1.0 / 128, "0,007813"},
        {QStringLiteral("#,##0.000000"), -1.0 / 128, "-0,007812"},
        {QStringLiteral("#,##0.00"), 1.234567, "1,23"},
        {QStringLiteral("###,###,##0.00"), 0.125, "0,13"},
        {QString(), 1234.5, "1.234,50"},
        {QStringLiteral("###,###,##0"), 1234.5, "1.235"},
    };
    for (const auto& g : gevallen) {
        std::string uit;
        veld.grootboek(dao::Value(g.getal), dao::dbDouble, uit, kpw::ExportVeldTekst::decimalenVan(g.notatie));
        EXPECT_EQ(uit, g.tekst) << g.notatie.toStdString() << " " << g.getal;
    }
}

// Each value through both exports. Ledger writes integers bare ("1234") and payroll writes them as
// amounts ("1.234,00"); payroll leaves a zero or NULL empty, while ledger writes a NULL double as
// "0,00" and a NULL long as nothing. Dates become DD-MM-YYYY and keep any time; text is trimmed; a
// text "12" typed as long is read as a number, and 2.75 as long rounds to "3" in the ledger.
TEST(ExportVeldTekstTest, LedgerAndPayrollTextsByType)
{
    const kpw::ExportVeldTekst veld(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const struct {
        dao::Value waarde;
        int type;
        const char* grootboek;
        const char* loon;
    } gevallen[] = {
        {dao::Value(1234), dao::dbLong, "1234", "1.234,00"},
        {dao::Value(), dao::dbLong, "", ""},
        {dao::Value(0), dao::dbLong, "0", ""},
        {dao::Value(1234.5), dao::dbDouble, "1.234,50", "1.234,50"},
        {dao::Value(), dao::dbDouble, "0,00", ""},
        {dao::Value(0.0), dao::dbDouble, "0,00", ""},
        {dao::Value(12), dao::dbInteger, "12", "12,00"},
        {dao::Value(2.5), dao::dbSingle, "2,5", "2,50"},
        {dao::Value("2024-01-31"), dao::dbDate, "31-01-2024", "31-01-2024"},
        {dao::Value(), dao::dbDate, "", ""},
        {dao::Value("  Huur  "), dao::dbText, "Huur", "Huur"},
        {dao::Value(), dao::dbText, "", ""},
        {dao::Value("2024-01-31 10:15:00"), dao::dbDate, "31-01-2024 10:15:00", "31-01-2024 10:15:00"},
        {dao::Value("31-01-2024"), dao::dbDate, "31-01-2024", "31-01-2024"},
        {dao::Value("12"), dao::dbLong, "12", "12,00"},
        {dao::Value(7), dao::dbDouble, "7,00", "7,00"},
        {dao::Value(2.75), dao::dbLong, "3", "2,75"},
    };
    for (const auto& g : gevallen) {
        std::string grootboek;
        std::string loon;
        veld.grootboek(g.waarde, g.type, grootboek);
        veld.loon(g.waarde, g.type, loon);
        EXPECT_EQ(grootboek, g.grootboek) << g.waarde.AsText() << " type " << g.type;
        EXPECT_EQ(loon, g.loon) << g.waarde.AsText() << " type " << g.type;
        // The same field where the cursor holds it writes the same text.
        dao::Cursor::FieldView waarVeld;
        if (g.waarde.IsInteger()) {
            waarVeld.kind = dao::Cursor::FieldView::Integer;
            waarVeld.integer = g.waarde.AsInt64();
        } else if (g.waarde.IsReal()) {
            waarVeld.kind = dao::Cursor::FieldView::Real;
            waarVeld.real = g.waarde.AsDouble();
        } else if (g.waarde.IsText()) {
            waarVeld.kind = dao::Cursor::FieldView::Text;
            waarVeld.text = std::get<std::string>(g.waarde.Raw());
        }
        std::string uitVeld;
        veld.grootboek(waarVeld, g.type, uitVeld);
        EXPECT_EQ(uitVeld, g.grootboek) << g.waarde.AsText() << " type " << g.type;
    }
}

// The whole ledger path through the dialog: heading, blank line, the shown column names, then one
// CR LF line per row.
TEST_F(ExportTest, LedgerTextIsHeadingBlankLineFieldNamesAndOneCrLfLinePerRow)
{
    QTableView* view = grid("select * from \"x_Mutaties\"");
    // Hidden columns stay out; the order is the grid's, not the table's.
    view->setColumnHidden(5, true);
    view->setColumnHidden(6, true);
    view->horizontalHeader()->moveSection(2, 0);

    kpw::dlg_ExportRichting dlg;
    dlg.setKoptekst(QStringLiteral("Gegevens: Mutaties van x\r\nDatum: 1-2-2025\r\nToon alle gegevens"));
    dlg.setBronRecordset(bron("select * from \"x_Mutaties\""));
    dlg.setBronDBGrid(view);
    // The announced last record, 3, stays below the 65000 at which the dialog asks first.
    dlg.setLaatsteRecord(QStringLiteral("3"));
    dlg.show();
    dlg.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();

    // The text with a TAB is wrapped in double quotes; the NULL amount is "0,00", while the NULL
    // long, date and text are empty; "  Huur januari " loses its blanks.
    EXPECT_EQ(klembord(), QStringLiteral("Gegevens: Mutaties van x\r\nDatum: 1-2-2025\r\nToon alle gegevens\r\n\r\n"
                                         "bedrag\tcode\trekening\tdatum\toms\r\n"
                                         "1.234,50\tMEM\t1234\t31-01-2024\tHuur januari\r\n"
                                         "-1.234.567,89\tVRK\t-17\t\t\r\n"
                                         "0,00\t\t\t01-12-2024\t\"tab\tin tekst\"\r\n"));
    EXPECT_EQ(dlg.TekstBericht(), QStringLiteral("Gegevens zijn op het klembord gezet."));
    // A single information message titled Kalpawerk confirms the export, and it is the same text
    // the dialog keeps in TekstBericht.
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, dlg.TekstBericht());
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Information);
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Kalpawerk"));
    EXPECT_FALSE(dlg.isVisible());
    // The text goes only to the clipboard; no export.txt appears in the data folder.
    EXPECT_FALSE(std::filesystem::exists(m_map.pad("export.txt")));
}

// With a heading, a table without rows gives the heading and a blank line; without one, an empty
// text. Either way the result is present, not a failure.
TEST_F(ExportTest, LedgerTableWithoutRowsGivesTheHeadingOnlyAndWritesNoFile)
{
    for (const QString& kop : {QStringLiteral("Kop"), QString()}) {
        kpw::GrootboekExport export_({"code", "bedrag"});
        const auto tekst = export_.tekst(bron("select * from leeg"), kop, kpw::GrootboekExport::tijdelijkPad());
        ASSERT_TRUE(tekst);
        EXPECT_EQ(*tekst, kop.isEmpty() ? QString() : QStringLiteral("Kop\r\n\r\n"));
    }
}

TEST_F(ExportTest, LedgerColumnWithoutFieldGivesNoHeaderEntryButAnEmptyField)
{
    // An empty field name writes an empty field between two TABs but adds nothing to the header
    // line, so the header has two names and the row has three fields.
    kpw::GrootboekExport export_({"code", "", "rekening"});
    const auto tekst = export_.tekst(bron("select code, rekening from \"x_Mutaties\" where rekening > 0"), QString(),
                                     kpw::GrootboekExport::tijdelijkPad());
    ASSERT_TRUE(tekst);
    EXPECT_EQ(*tekst, QStringLiteral("code\trekening\r\nMEM\t\t1234\r\n"));
}

// The data folder may be one to read only: the scratch file is the process's own in the runtime
// folder.
TEST_F(ExportTest, ScratchFileSitsInTheRuntimeFolderNeverInTheDataFolder)
{
    // tijdelijkPad lies directly in the runtime folder and carries the process id in its name.
    const std::string verwacht = kpw::GrootboekExport::tijdelijkPad();
    EXPECT_EQ(std::filesystem::path(verwacht).parent_path(), std::filesystem::path(ui::runtimeFolder()));
    EXPECT_NE(verwacht.find(std::to_string(::getpid())), std::string::npos) << verwacht;
    // A file left by an earlier export is replaced, and gone afterwards.
    kpwtest::schrijfBestand(verwacht, "oud");
    kpw::GrootboekExport export_({"code"});
    EXPECT_EQ(export_.tekst(bron("select code from \"x_Mutaties\" where code = 'MEM'"), QString(), verwacht),
              QStringLiteral("code\r\nMEM\r\n"));
    EXPECT_FALSE(std::filesystem::exists(verwacht));
}

// The question depends only on the announced last record: 64999 goes straight through, 65000 asks
// first. Ok exports and confirms, so two messages; Cancel leaves the clipboard and shows only the
// question.
TEST_F(ExportTest, LedgerExportAsksFrom65000AnnouncedRowsAndCancelLeavesTheClipboard)
{
    QTableView* view = grid("select code from \"x_Mutaties\"");
    const struct {
        const char* aangekondigd;
        ui::Answer antwoord;
        bool vraag;
        bool geexporteerd;
    } gevallen[] = {
        {"64999", ui::Answer::Ok, false, true},
        {"65000", ui::Answer::Ok, true, true},
        {"65000", ui::Answer::Cancel, true, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.aangekondigd);
        QApplication::clipboard()->setText(kVoor);
        m_meldingen.clear();
        // Queued before the click so the recorder can answer the question when it appears; when no
        // question is asked the answer is never used.
        m_meldingen.queueAnswer(g.antwoord);
        kpw::dlg_ExportRichting dlg;
        dlg.setBronRecordset(bron("select code from \"x_Mutaties\""));
        dlg.setBronDBGrid(view);
        dlg.setLaatsteRecord(QString::fromLatin1(g.aangekondigd));
        dlg.show();
        dlg.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(klembord() != kVoor, g.geexporteerd);
        const QString vraag = QStringLiteral("Het aantal te exporteren regels is groter dan 65000\r\nGebruik bijvoorbeeld "
                                             "MS Access 97 voor het benaderen van gegevens. Wilt u doorgaan?");
        if (g.vraag) {
            ASSERT_GE(m_meldingen.count(), 1);
            EXPECT_EQ(m_meldingen.messages()[0].text, vraag);
            EXPECT_EQ(m_meldingen.messages()[0].buttons, ui::Buttons::OkCancel);
        }
        EXPECT_EQ(m_meldingen.count(), (g.vraag ? 1 : 0) + (g.geexporteerd ? 1 : 0));
    }
}

// Between showings a dialog holds no rows, and the announced close of their file takes them
// from a dialog that has them.
TEST_F(ExportTest, BothDialogsLetGoOfTheirRowsWhenTheyCloseAndWhenTheFileCloses)
{
    // Both dialog kinds are driven through their common ExportDialoog base.
    kpw::dlg_ExportRichting grootboek;
    kpw::dlg_ExportRichtingXAS loon;
    for (kpw::ExportDialoog* dlg : std::initializer_list<kpw::ExportDialoog*>{&grootboek, &loon}) {
        SCOPED_TRACE(dlg->objectName().toStdString());
        // The baseline count of holders of the database; handing over a recordset adds one, and
        // letting go of it must bring the count back.
        const long zonder = m_db.use_count();
        dlg->setBronRecordset(bron("select code from \"x_Mutaties\""));
        ASSERT_EQ(m_db.use_count(), zonder + 1);
        dlg->show();
        // Cancel closes the dialog, which must drop the recordset along with it.
        dlg->findChild<QPushButton*>(QStringLiteral("knpAnnuleren"))->click();
        EXPECT_EQ(m_db.use_count(), zonder);

        dlg->setBronRecordset(bron("select code from \"x_Mutaties\""));
        kpw::GedeeldeVerbinding& verbinding = kpw::GedeeldeVerbinding::instantie();
        // Opening and then closing the shared connection announces the close, which takes the
        // recordset from the dialog that holds it even though it is not shown.
        verbinding.gebruik(m_ws->OpenDatabase(m_pad));
        verbinding.sluit();
        EXPECT_EQ(m_db.use_count(), zonder);
    }
    EXPECT_EQ(m_meldingen.count(), 0);
}

// The grid shows bedrag, but the recordset has only code: the column list and the export each
// report the same critical error, no confirmation is kept, the dialog stays open and the clipboard
// is untouched.
TEST_F(ExportTest, LedgerColumnTheRowsLackIsReportedAndTheDialogStaysOpen)
{
    QTableView* view = grid("select code, bedrag from \"x_Mutaties\"");
    kpw::dlg_ExportRichting dlg;
    dlg.setBronRecordset(bron("select code from \"x_Mutaties\""));
    dlg.setBronDBGrid(view);
    dlg.setLaatsteRecord(QStringLiteral("3"));
    dlg.show();
    dlg.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    // Once for the column list, once for the export that fails on the same name.
    ASSERT_EQ(m_meldingen.count(), 2);
    for (const auto& melding : m_meldingen.messages()) {
        EXPECT_EQ(melding.text,
                  QStringLiteral("Er is een onbekende fout opgetreden.\r\nNeem a.u.b. contact op met de helpdesk!"));
        EXPECT_EQ(melding.title, QStringLiteral("Fout"));
        EXPECT_EQ(melding.icon, ui::Icon::Critical);
    }
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.TekstBericht(), QString());
    EXPECT_EQ(klembord(), kVoor);
}

// ---- What the exports tell against what the grid shows ------------------------------------

using kpwtest::leesTabGescheiden;
using kpwtest::Tabel;

// The grid as the auditor reads it: the header's captions, then every row's shown texts, in
// the order the view shows the columns.
Tabel gridTekst(const QTableView* view)
{
    // The model may load its rows in batches; fetching until nothing is left makes rowCount the
    // full row count the export is compared with.
    QAbstractItemModel* model = view->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    // logicalIndex maps each shown position to its model column, so columns that were moved are
    // read in the order the view shows them.
    const QHeaderView* kop = view->horizontalHeader();
    // Row 0 holds the header captions, and each row after it one record.
    Tabel rijen(1);
    for (int p = 0; p < model->columnCount(); ++p)
        rijen[0].push_back(model->headerData(kop->logicalIndex(p), Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r) {
        rijen.emplace_back();
        for (int p = 0; p < model->columnCount(); ++p)
            rijen.back().push_back(model->index(r, kop->logicalIndex(p)).data().toString());
    }
    return rijen;
}

// Where two tables differ, cell by cell; at most a few differences are told.
void vergelijk(const Tabel& export_, const Tabel& grid)
{
    // In a void helper, a failed ASSERT returns from the helper only; the test goes on to its next
    // check.
    ASSERT_EQ(export_.size(), grid.size());
    int verschillen = 0;
    // Counting stops at ten differences, so a wholesale mismatch does not flood the output.
    for (std::size_t r = 0; r < grid.size() && verschillen < 10; ++r) {
        ASSERT_EQ(export_[r].size(), grid[r].size()) << "row " << r;
        for (std::size_t k = 0; k < grid[r].size(); ++k) {
            if (export_[r][k] != grid[r][k] && ++verschillen <= 10)
                ADD_FAILURE() << "row " << r << " column " << k << ": export " << export_[r][k].toStdString() << ", grid "
                              << grid[r][k].toStdString();
        }
    }
}

// Amounts at every edge of the rounding: each half of a cent behind integer parts from 0 to
// the largest amounts, both signs; the doubles just beside a half; binary noise of an older
// import; what rounds to zero from below; and numbers up to the largest a double holds.
std::vector<double> randBedragen()
{
    // For every integer part and every cent 0 to 99 the text ends in a 5 that halves the cent,
    // e.g. "17" and cent 5 give "17.055"; from_chars gives the nearest double, and both signs are
    // added.
    std::vector<double> uit;
    for (const char* geheel :
         {"0", "1", "2", "17", "999", "1000", "99999", "123456", "9999999", "12345678901", "999999999999"}) {
        for (int cent = 0; cent < 100; ++cent) {
            const std::string tekst = std::string(geheel) + (cent < 10 ? ".0" : ".") + std::to_string(cent) + "5";
            double d = 0;
            std::from_chars(tekst.data(), tekst.data() + tekst.size(), d);
            uit.push_back(d);
            uit.push_back(-d);
        }
    }
    // nextafter gives the doubles directly above and below each half.
    for (const double half : {1000.005, -2.345, 99999.995, 0.125, 2.675, -0.005}) {
        uit.push_back(std::nextafter(half, HUGE_VAL));
        uit.push_back(std::nextafter(half, -HUGE_VAL));
    }
    // Sums with binary noise, values that round to zero from either side, both zeros, exact binary
    // halves such as 1/128, six-decimal halves for the exchange rate, and the largest, lowest and
    // smallest positive doubles.
    for (const double d : {17.740000000000002, 0.1 + 0.2, 1.1 * 3, 100.0 / 3, std::nextafter(-2545.45, -3000.0), 0.0049,
                           -0.0049, -0.0051, 0.0, -0.0, 1.0 / 128, -1.0 / 128, 1.0000005, -2.0000015, 1e15,
                           999999999999999.9, -123456789012.345, 1e20, 1e23, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(), std::numeric_limits<double>::denorm_min()})
        uit.push_back(d);
    return uit;
}

// Rows of values bound column by column, in one transaction.
void vulTabel(dao::Workspace& ws, dao::Database& db, const std::string& sql,
              const std::vector<std::function<void(dao::Statement&, std::size_t)>>& kolommen, std::size_t rijen)
{
    // All rows go in under one transaction. Each row calls every column's binder with the row
    // number before the statement runs.
    ASSERT_TRUE(ws.BeginTrans());
    const auto stmt = db.Prepare(sql);
    ASSERT_TRUE(stmt) << dao::LastError().Description;
    for (std::size_t r = 0; r < rijen; ++r) {
        for (const auto& kolom : kolommen)
            kolom(*stmt, r);
        ASSERT_TRUE(stmt->Execute()) << dao::LastError().Description;
    }
    ASSERT_TRUE(ws.CommitTrans());
}

// The ledger export of the VAT and currency amounts and the exchange rate, and the payroll
// export of a payment's amounts, tell every figure as the grid shows it (the payroll export
// leaves a zero empty).
TEST_F(ExportTest, EveryStoredAmountExportsAsTheGridShowsIt)
{
    // The columns are named vatAmount, currencyDebitAmount and koers so that the ledger formats
    // apply to them; the payroll table holds the same amounts in Bedrag and Totaal.
    const std::vector<double> bedragen = randBedragen();
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Bedragen(vatAmount DOUBLE, currencyDebitAmount DOUBLE, koers DOUBLE);"
                              "CREATE TABLE x_Betalingen(Omschrijving TEXT(50), Bedrag DOUBLE, Totaal DOUBLE)"));
    // bedrag(kolom, teken) binds the row's amount, times teken, to that parameter; the binders
    // hold bedragen by reference, and it outlives both vulTabel calls.
    const auto bedrag = [&](int kolom, double teken) {
        return [&bedragen, kolom, teken](dao::Statement& s, std::size_t r) { s.BindDouble(kolom, teken * bedragen[r]); };
    };
    vulTabel(*m_ws, *m_db, "INSERT INTO x_Bedragen VALUES (?1, ?2, ?3)", {bedrag(1, 1), bedrag(2, -1), bedrag(3, 1)},
             bedragen.size());
    vulTabel(*m_ws, *m_db, "INSERT INTO x_Betalingen VALUES (?1, ?2, ?3)",
             {[](dao::Statement& s, std::size_t r) { s.BindText(1, "Betaling " + std::to_string(r)); }, bedrag(2, 1),
              bedrag(3, -1)},
             bedragen.size());
    const QString aantal = QString::number(bedragen.size());

    QTableView* grootboek = grid("select * from x_Bedragen");
    kpw::dlg_ExportRichting grootboekDlg;
    grootboekDlg.setBronRecordset(bron("select * from x_Bedragen"));
    grootboekDlg.setBronDBGrid(grootboek);
    grootboekDlg.setLaatsteRecord(aantal);
    grootboekDlg.show();
    grootboekDlg.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    {
        SCOPED_TRACE("grootboek");
        vergelijk(leesTabGescheiden(klembord()), gridTekst(grootboek));
    }

    // The payroll explorer's grid, amounts in its number form.
    kpw::ucGrid loon;
    loon.setRecordset(bron("select * from x_Betalingen"));
    // The payroll grid shows Bedrag and Totaal with two decimals.
    for (const char* kolom : {"Bedrag", "Totaal"})
        loon.UseNumberFormat4Column(loon.Columns(QString::fromLatin1(kolom)).Index(), QStringLiteral("###,###,##0.00"));
    kpw::dlg_ExportRichtingXAS loonDlg;
    loonDlg.setBronRecordset(bron("select * from x_Betalingen"));
    loonDlg.setBronDBGrid(loon.GridObject());
    loonDlg.setEersteRecord(QStringLiteral("1"));
    loonDlg.setLaatsteRecord(aantal);
    loonDlg.show();
    loonDlg.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    Tabel getoond = gridTekst(loon.GridObject());
    // The payroll export leaves a zero empty, so every "0,00" the grid shows is cleared in the
    // data rows (row 0, the header, is skipped) before the two are compared.
    for (std::size_t r = 1; r < getoond.size(); ++r)
        for (QString& cel : getoond[r])
            if (cel == QLatin1String("0,00"))
                cel.clear();
    SCOPED_TRACE("loon");
    vergelijk(leesTabGescheiden(klembord()), getoond);
}

// Texts with a TAB, a line break or a leading double quote, in the values and in a column's
// name: both exports, read back as a spreadsheet reads them, give the grid's rows and cells.
TEST_F(ExportTest, TextsWithTabsLineBreaksAndQuotesReadBackAsTheGridShowsThem)
{
    // A TAB, CR LF, a lone LF, a trailing CR, a leading TAB, a leading quote, an inner quote, a
    // lone quote and a doubled quote.
    const std::vector<std::string> teksten = {
        "Huur januari", "a\tb", "regel 1\r\nregel 2", "regel 1\nregel 2", "eind\r", "\ttab vooraan",
        "\"Kas\" vooraan", "binnen \"q\" midden", "\"", "\"\"", "O'Brien \"\t\"",
    };
    // The doubled quotes in the SQL name make the column "Kop" vooraan, with real quotes, so a
    // header too starts with a quote.
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Teksten(oms TEXT(50), \"\"\"Kop\"\" vooraan\" TEXT(50), bedrag DOUBLE)"));
    // More rows than the export reads in its first block, so both ways of reading a field write.
    const std::size_t rijen = 700;
    vulTabel(*m_ws, *m_db, "INSERT INTO x_Teksten VALUES (?1, ?2, ?3)",
             {[&](dao::Statement& s, std::size_t r) { s.BindText(1, teksten[r % teksten.size()]); },
              [&](dao::Statement& s, std::size_t r) { s.BindText(2, teksten[(r + 3) % teksten.size()]); },
              [](dao::Statement& s, std::size_t r) { s.BindDouble(3, static_cast<double>(r) + 0.005); }},
             rijen);
    const std::string sql = "select * from x_Teksten";

    QTableView* view = grid(sql);
    kpw::dlg_ExportRichting grootboek;
    grootboek.setBronRecordset(bron(sql));
    grootboek.setBronDBGrid(view);
    grootboek.setLaatsteRecord(QString::number(rijen));
    grootboek.show();
    grootboek.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    const Tabel getoond = gridTekst(view);
    ASSERT_EQ(getoond[0][1], QStringLiteral("\"Kop\" vooraan"));
    {
        SCOPED_TRACE("grootboek");
        vergelijk(leesTabGescheiden(klembord()), getoond);
    }

    kpw::dlg_ExportRichtingXAS loon;
    loon.setBronRecordset(bron(sql));
    // The payroll dialog is given the same ledger-formatted grid, so both exports are held to the
    // same shown texts.
    loon.setBronDBGrid(view);
    loon.setEersteRecord(QStringLiteral("1"));
    loon.setLaatsteRecord(QString::number(rijen));
    loon.show();
    loon.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    SCOPED_TRACE("loon");
    vergelijk(leesTabGescheiden(klembord()), getoond);
}

// ---- Payroll --------------------------------------------------------------------------------

std::vector<ExportKolom> loonKolommen(bool laatsteZichtbaar)
{
    // Each entry is a caption, a field and whether the grid shows it; Code is hidden, and the last
    // entry's visibility is the parameter.
    return {
        {QStringLiteral("Werknemer"), "oms", true},
        {QStringLiteral("Rekening"), "rekening", true},
        {QStringLiteral("Code"), "code", false},
        {QStringLiteral("Bedrag"), "bedrag", true},
        {QStringLiteral("Aantal"), "aantal", true},
        {QStringLiteral("Datum"), "datum", laatsteZichtbaar},
    };
}

// Payroll writes the grid's captions rather than field names, longs as two-decimal amounts and
// zero or NULL as empty, and no CR LF after the last row. Rows 1 to 3 here are 1-based record
// numbers.
TEST_F(ExportTest, PayrollTextHasCaptionsNumbersWithZeroEmptyAndNoLineEndAfterTheLast)
{
    const std::string sql = "select * from \"x_Mutaties\"";
    kpw::LoonExport export_(loonKolommen(true), 0);
    EXPECT_EQ(export_.tekst(bron(sql), QStringLiteral("Kop regel 1\r\nKop regel 2"), 1, 3),
              QStringLiteral("Kop regel 1\r\nKop regel 2\r\n\r\n"
                             "Werknemer\tRekening\tBedrag\tAantal\tDatum\r\n"
                             "Huur januari\t1.234,00\t1.234,50\t3,00\t31-01-2024\r\n"
                             "\t-17,00\t-1.234.567,89\t\t\r\n"
                             "\"tab\tin tekst\"\t\t\t\t01-12-2024"));
    // The grid's last column hidden: the header line ends with a TAB, the row lines do not.
    kpw::LoonExport zonderLaatste(loonKolommen(false), 0);
    EXPECT_EQ(zonderLaatste.tekst(bron(sql), QString(), 1, 1),
              QStringLiteral("Werknemer\tRekening\tBedrag\tAantal\t\r\nHuur januari\t1.234,00\t1.234,50\t3,00"));
    // From the third grid column on.
    kpw::LoonExport vanaf(loonKolommen(true), 3);
    // The start of 3 skips Werknemer, Rekening and the hidden Code, so the text begins at Bedrag;
    // row 2 has NULL for both aantal and datum, hence the two trailing TABs.
    EXPECT_EQ(vanaf.tekst(bron(sql), QString(), 2, 2), QStringLiteral("Bedrag\tAantal\tDatum\r\n-1.234.567,89\t\t"));
}

// The first and last rows are swapped when given in reverse. Each row past the end still gives a
// line, empty: 5 to 8 over six rows gives 5,00, 6,00 and two empty lines. When the first row asked
// for does not exist, even the header is left out.
TEST_F(ExportTest, PayrollRowsFromFirstToLastInEitherOrderAndEmptyLinesBeyondTheEnd)
{
    auto db = getallen("rijen.mdb", 6);
    const std::vector<ExportKolom> kolom{{QStringLiteral("N"), "n", true}};
    const struct {
        long eerste;
        long laatste;
        const char* tekst;
    } gevallen[] = {
        {3, 5, "N\r\n3,00\r\n4,00\r\n5,00"},
        {5, 3, "N\r\n3,00\r\n4,00\r\n5,00"},
        {5, 8, "N\r\n5,00\r\n6,00\r\n\r\n"},
        // Nothing at the first row asked for: no header line either, only the line breaks.
        {7, 8, "\r\n\r\n"},
    };
    for (const auto& g : gevallen) {
        kpw::LoonExport export_(kolom, 0);
        EXPECT_EQ(export_.tekst(GridRecordset(db, "select n from r order by n"), QString(), g.eerste, g.laatste), QString::fromLatin1(g.tekst))
            << g.eerste << "-" << g.laatste;
    }
}

// The limit is checked against the recordset's rows, not the announced last record, which is 10000
// in each case: 10001 rows are refused. Without a recordset the dialog reports that there is no
// data. Each case shows exactly one message.
TEST_F(ExportTest, PayrollDialogExports10000RowsRefuses10001AndAGridWithoutRows)
{
    auto db = getallen("veel.mdb", 10001);
    QTableView view;
    ASSERT_TRUE(kpw::GridViewHulp::vastModel(&view)->setQuery(db, "select n from r"));
    const struct {
        const char* sql;
        bool metBron;
        const char* melding;
    } gevallen[] = {
        {"select n from r where n <= 10000", true, "Gegevens zijn op het klembord gezet."},
        {"select n from r", true, "Er zijn teveel regels voor de export aanwezig!"},
        {"", false, "Er is geen data voor de export aanwezig!"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.melding);
        QApplication::clipboard()->setText(kVoor);
        m_meldingen.clear();
        kpw::dlg_ExportRichtingXAS dlg;
        if (g.metBron)
            dlg.setBronRecordset(GridRecordset(db, g.sql));
        dlg.setBronDBGrid(&view);
        dlg.setEersteRecord(QStringLiteral("1"));
        dlg.setLaatsteRecord(QStringLiteral("10000"));
        dlg.show();
        dlg.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
        EXPECT_FALSE(dlg.isVisible());
        ASSERT_EQ(m_meldingen.count(), 1);
        EXPECT_EQ(m_meldingen.last().text, QString::fromLatin1(g.melding));
        // Only the confirmation starts with 'G', which marks the case that should reach the
        // clipboard.
        const bool gelukt = g.melding[0] == 'G';
        if (gelukt) {
            const QString tekst = klembord();
            EXPECT_TRUE(tekst.startsWith(QStringLiteral("n\r\n1,00\r\n2,00\r\n")));
            EXPECT_TRUE(tekst.endsWith(QStringLiteral("\r\n10.000,00")));
            // 10000 CR LFs: one after the header and 9999 between the rows, with none after the
            // last.
            EXPECT_EQ(tekst.count(QStringLiteral("\r\n")), 10000);
        } else {
            EXPECT_EQ(klembord(), kVoor);
            EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Fout"));
        }
    }
}

// Unlike the ledger dialog, the payroll dialog reports a missing field once, with the number 3265
// in its text, and closes; the clipboard stays unchanged.
TEST_F(ExportTest, PayrollFieldTheRowsLackIsReportedWithItsNumber)
{
    kpw::dlg_ExportRichtingXAS dlg;
    QTableView* view = grid("select code, bedrag from \"x_Mutaties\"");
    dlg.setBronRecordset(bron("select code from \"x_Mutaties\""));
    dlg.setBronDBGrid(view);
    dlg.setEersteRecord(QStringLiteral("1"));
    dlg.setLaatsteRecord(QStringLiteral("3"));
    dlg.show();
    dlg.findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_TRUE(m_meldingen.last().text.startsWith(QStringLiteral("Fout bij export: 3265 - ")));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(klembord(), kVoor);
}

} // namespace
