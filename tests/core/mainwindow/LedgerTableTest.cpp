// The display of ledger nodes: a table node shows its table in the grid with the table's help
// context (also for a data-set name that starts with a digit) and opens on its first row and
// column, a data-set node finds its header table and file type, a table node whose data set lost
// its file-type row reports the failure, and Escape presses the hidden cancel button only while
// the card shows.
#include "HoofdschermOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/GrootboekGrid.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"

#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace kpwtest {
namespace {

// Builds on the main-window fixture; maakMutaties and the tree and grid helpers serve the tests
// below.
class LedgerTableTest : public HoofdschermOmgeving {
protected:
    // An ADF data set whose mutation table has a double, the exchange rate and the period.
    void maakMutaties(const std::string& naam)
    {
        maakDataSet(naam, "ADF");
        // The brackets let a data-set name that starts with a digit, such as "2005a", form a valid
        // table name. The three rows hold the values whose formatting the first test checks: debet
        // 1234.5 must show as "1.234,50" and koers 1.5 as "1,500000".
        grootboekSql("DROP TABLE [" + naam + "_Mutaties];"
                     "CREATE TABLE [" + naam + "_Mutaties](dagboekcode TEXT(20) COLLATE NOCASE, debet DOUBLE, "
                     "credit DOUBLE, koers DOUBLE, periode TEXT(5) COLLATE NOCASE, aantal LONG);"
                     "INSERT INTO [" + naam + "_Mutaties] VALUES('MEM', 1234.5, 0, 1.5, '1', 3), "
                     "('KAS', 0, 98765.432, 0.25, '12', 4), ('BNK', -7, 7, 1, '3', 5);");
    }

    QTreeWidget* boom(int tab) const { return gebied<kpw::DataSetBomen>().boom(tab); }
    QTableView* grid() const { return vind<QTableView>("DGridOverzicht"); }
};

TEST_F(LedgerTableTest, TableNodeShowsItsTableEvenWhenTheNameStartsWithADigit)
{
    maakMutaties("2005a");
    ASSERT_NE(start(), nullptr);
    klik(0, "Mutaties_2005a");
    EXPECT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
    EXPECT_TRUE(grid()->isVisible());
    auto* titel = vind<QLabel>("DGridOverzichtTitel");
    EXPECT_EQ(titel->text(), "Mutaties");
    EXPECT_TRUE(titel->isVisible());
    // 150 is the context that HelpContextFollowsTheTableNode expects for "Mutaties".
    EXPECT_EQ(grid()->property("HelpContextID").toInt(), 150);
    // Because the table name starts with a digit, the record source quotes it in double quotes
    // instead of using it bare.
    EXPECT_EQ(gebied<kpw::GrootboekGrid>().recordSource(), "select * from \"2005a_Mutaties\"");
    EXPECT_EQ(venster()->bestandsType(), "ADF");
    EXPECT_EQ(venster()->selectieOmschrijving(), "Toon alle gegevens");
    // Clicking a node stores that node's key as the ImportBestand setting.
    EXPECT_EQ(leesInstelling("ImportBestand"), "Mutaties_2005a");
    for (const char* knop : {"knpNieuweSelectie", "knpToelichting", "knpExporteren", "knpKaart"})
        EXPECT_TRUE(vind<QPushButton>(knop)->isEnabled()) << knop;
    EXPECT_TRUE(boom(0)->isEnabled());

    // Every column, in the table's order, with the ledger formats and the regional separators.
    const QAbstractItemModel* model = grid()->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->columnCount(), 6);
    // Each case names a row, a column by its header name, the text expected there and whether it
    // is right-aligned. Doubles get two decimals with "." grouping and a "," decimal sign, while
    // koers gets six decimals. The text column periode is still expected right-aligned, but
    // dagboekcode is not.
    const struct {
        int rij;
        const char* kolom;
        const char* tekst;
        bool rechts;
    } cellen[] = {
        {0, "dagboekcode", "MEM", false}, {0, "debet", "1.234,50", true},  {1, "credit", "98.765,43", true},
        {2, "debet", "-7,00", true},      {0, "koers", "1,500000", true},  {1, "koers", "0,250000", true},
        {1, "periode", "12", true},
    };
    for (const auto& c : cellen) {
        int kolom = -1;
        // The column is looked up by its header text, so the check does not depend on column
        // order. If the name is absent, kolom stays -1 and the ASSERT ends the test.
        for (int k = 0; k < model->columnCount(); ++k) {
            if (model->headerData(k, Qt::Horizontal).toString() == QLatin1String(c.kolom))
                kolom = k;
        }
        ASSERT_GE(kolom, 0) << c.kolom;
        const QModelIndex cel = model->index(c.rij, kolom);
        EXPECT_EQ(cel.data().toString(), c.tekst) << c.kolom;
        const auto uitlijning = Qt::Alignment(cel.data(Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(bool(uitlijning & Qt::AlignRight), c.rechts) << c.kolom;
    }
}

TEST_F(LedgerTableTest, ColumnsAreFittedToTheirHeaderAndFirstRowsUpToAMaximum)
{
    maakDataSet("Alfa", "ADF");
    // 200 characters, far wider than the widest a column may become.
    const std::string lang(200, 'x');
    grootboekSql("DROP TABLE Alfa_Mutaties; CREATE TABLE Alfa_Mutaties(grootboekrekeningcode TEXT(15) COLLATE NOCASE, "
                 "omschrijving TEXT(255) COLLATE NOCASE, debet DOUBLE, btw TEXT(5) COLLATE NOCASE);"
                 "INSERT INTO Alfa_Mutaties VALUES('1000', 'Kasverschil januari', 1234567.5, 'H'), "
                 "('1100', '" + lang + "', 0, NULL);");
    ASSERT_NE(start(), nullptr);
    klik(0, "Mutaties_Alfa");
    QTableView* g = grid();
    const QHeaderView* kop = g->horizontalHeader();
    // No column may be narrower than the size hint of its own header.
    for (int k = 0; k < 4; ++k)
        EXPECT_GE(g->columnWidth(k), kop->sectionSizeHint(k)) << k;
    // The amount is shown whole; the long description stops at the widest a column gets.
    QStyleOptionViewItem optie;
    optie.initFrom(g);
    const QModelIndex bedrag = g->model()->index(0, 2);
    EXPECT_EQ(bedrag.data().toString(), "1.234.567,50");
    // 1234567.5 formats to "1.234.567,50", and the column must fit that whole text as the delegate
    // sizes it.
    EXPECT_GE(g->columnWidth(2), g->itemDelegateForIndex(bedrag)->sizeHint(optie, bedrag).width());
    // The 200-character description stops at the cap of 4500 twips.
    EXPECT_EQ(g->columnWidth(1), ui::twipsToPixels(4500));
    // The short btw column, holding "H" and NULL, comes out at 900 twips.
    EXPECT_EQ(g->columnWidth(3), ui::twipsToPixels(900));
    schermafdruk(QStringLiteral("hoofdscherm_grootboek_kolombreedtes.png"));
}

// A longer text far below the first block widens its column once it comes into sight; the
// column never narrows again and stops at the widest a fitted column gets.
TEST_F(LedgerTableTest, AColumnWidensAsLongerTextsComeIntoSight)
{
    maakDataSet("Lang", "ADF");
    // Adds 3000 rows to the data set's default table: row 2500 (index 2499) holds a medium text,
    // row 2900 (index 2899) holds 300 'y' characters, and every other row holds "R" plus its
    // number.
    grootboekSql("INSERT INTO Lang_Mutaties WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r "
                 "WHERE i < 3000) SELECT iif(i = 2500, 'Mutatie 1471 afschrijving machines', "
                 "iif(i = 2900, '" + std::string(300, 'y') + "', 'R' || i)) FROM r;");
    ASSERT_NE(start(), nullptr);
    venster()->resize(1024, 768);
    klik(0, "Mutaties_Lang");
    QTableView* g = grid();
    kpw::GridModel* model = kpw::GridViewHulp::model(g);
    QStyleOptionViewItem optie;
    optie.initFrom(g);
    const auto nodig = [&](int rij) {
        const QModelIndex cel = model->index(rij, 0);
        return g->itemDelegateForIndex(cel)->sizeHint(optie, cel).width();
    };
    const int eerst = g->columnWidth(0);
    // Loads every row. canFetchMore ends the loop should the model stop before 3000.
    while (model->rowCount() < 3000 && model->canFetchMore({}))
        model->fetchMore({});
    QApplication::processEvents();
    ASSERT_EQ(model->index(2499, 0).data().toString(), QStringLiteral("Mutatie 1471 afschrijving machines"));
    // A precondition: the first width must be too narrow for row 2500's text, or the widening
    // check below would pass without proving anything.
    ASSERT_LT(eerst, nodig(2499));

    g->scrollTo(model->index(2499, 0));
    QApplication::processEvents();
    EXPECT_GE(g->columnWidth(0), nodig(2499));
    schermafdruk(QStringLiteral("hoofdscherm_grootboek_verbreed.png"));
    const int verbreed = g->columnWidth(0);
    g->scrollToTop();
    QApplication::processEvents();
    // Scrolling back to the top keeps the widened width; the column never narrows again.
    EXPECT_EQ(g->columnWidth(0), verbreed);
    g->scrollTo(model->index(2899, 0));
    QApplication::processEvents();
    // The 300-character text widens the column only up to the 4500-twip cap.
    EXPECT_EQ(g->columnWidth(0), ui::twipsToPixels(4500));
}

// Another table, or a selection, opens on its first row and column, not where the rows before
// were left.
TEST_F(LedgerTableTest, NewRowsOpenOnTheirFirstRowAndColumn)
{
    // Each data set gets twelve text columns and 3000 rows, so both scroll bars can move in an
    // 800×600 window.
    for (const std::string naam : {"Een", "Twee"}) {
        maakDataSet(naam, "ADF");
        std::string kolommen, waarden;
        for (int k = 1; k <= 12; ++k) {
            // A ", " goes before every column except the first, giving "kolom1 TEXT(40), kolom2
            // TEXT(40), …".
            kolommen += std::string(k > 1 ? ", " : "") + "kolom" + std::to_string(k) + " TEXT(40)";
            waarden += std::string(k > 1 ? ", " : "") + "'Rij ' || i || ' kolom " + std::to_string(k) + "'";
        }
        grootboekSql("DROP TABLE [" + naam + "_Mutaties]; CREATE TABLE [" + naam + "_Mutaties](" + kolommen + ");"
                     "INSERT INTO [" + naam + "_Mutaties] WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                     "FROM r WHERE i < 3000) SELECT " + waarden + " FROM r;");
    }
    ASSERT_NE(start(), nullptr);
    venster()->resize(800, 600);
    QTableView* g = grid();
    // Moves both scroll bars to their end. Its ASSERTs return only from the lambda, but a failure
    // is still recorded.
    const auto naarEinde = [&] {
        g->scrollToBottom();
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        ASSERT_GT(g->verticalScrollBar()->value(), 0);
        ASSERT_GT(g->horizontalScrollBar()->value(), 0);
    };
    klik(0, "Mutaties_Een");
    naarEinde();
    klik(0, "Mutaties_Twee");
    QApplication::processEvents();
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);

    naarEinde();
    // A new selection on the same grid must also open at its first row and column.
    ASSERT_NE(gebied<kpw::GrootboekGrid>().toonSelectie(QStringLiteral("select * from Een_Mutaties")), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
}

TEST_F(LedgerTableTest, RowCountOfALargeTableIsExact)
{
    maakDataSet("Groot", "ADF");
    grootboekSql("INSERT INTO Groot_Mutaties WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r "
                 "WHERE i < 5003) SELECT 'R' || i FROM r;");
    ASSERT_NE(start(), nullptr);
    klik(0, "Mutaties_Groot");
    auto* model = kpw::GridViewHulp::model(grid());
    ASSERT_NE(model, nullptr);
    // aantalRijen gives the exact total of 5003 before all the rows are read. rowCount reaches
    // 5003 only after scrolling to the bottom.
    EXPECT_EQ(model->aantalRijen(), 5003);
    grid()->scrollToBottom();
    EXPECT_EQ(model->rowCount(), 5003);
    EXPECT_EQ(model->index(5002, 0).data().toString(), "R5003");
}

TEST_F(LedgerTableTest, ChangingTabLetsGoOfTheLedgerFile)
{
    maakDataSet("Groot", "ADF");
    grootboekSql("INSERT INTO Groot_Mutaties WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r "
                 "WHERE i < 5003) SELECT 'R' || i FROM r;");
    ASSERT_NE(start(), nullptr);
    klik(0, "Mutaties_Groot");
    ASSERT_TRUE(grid()->isVisible());
    // A second, separate connection to the ledger file, used to watch whether the grid still reads
    // from it.
    auto ws = kpw::gDBEngine->CreateWorkspace("Controle", "admin", "");
    auto db = ws->OpenDatabase(grootboekPad());
    ASSERT_TRUE(db);
    // A change after the grid began to read, so that its reading would hold the log.
    ASSERT_TRUE(db->Execute("INSERT INTO Groot_Relaties VALUES('x')"));
    // Switching to tab 2 moves the shared connection to the payroll file, as the next line
    // asserts.
    vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(2);
    ASSERT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), loonPad());
    // No reader is left on the ledger file that the global connection closed: its log can be
    // emptied completely.
    auto rs = db->OpenRecordset("PRAGMA wal_checkpoint(TRUNCATE)", dao::dbOpenForwardOnly);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetValue(0)->AsInt64(), 0);
    // The recordset is released before its database and workspace are closed.
    rs.reset();
    db->Close();
    ws->Close();
}

TEST_F(LedgerTableTest, HelpContextFollowsTheTableNode)
{
    // The lookup ignores case, as "grootboekrekeningen" and "MUTATIES" show. An unknown table name
    // and the empty string both give 0.
    const struct {
        const char* tekst;
        int context;
    } gevallen[] = {{"Dagboeken", 130},           {"grootboekrekeningen", 140}, {"MUTATIES", 150},
                    {"Relaties", 160},            {"Bedrijf", 0},               {"", 0}};
    for (const auto& g : gevallen)
        EXPECT_EQ(kpw::GrootboekGrid::helpContext(QString::fromLatin1(g.tekst)), g.context) << g.tekst;
}

TEST_F(LedgerTableTest, HeaderTableAndTypeOfADataSet)
{
    maakDataSet("Alfa", "ADF");
    maakDataSet("Beta", "xaf");
    // Eps has a file-type table holding only a Type column with "XAF", and no data set of its own.
    grootboekSql("CREATE TABLE Eps_Vonkelier(Type TEXT(3)); INSERT INTO Eps_Vonkelier VALUES('XAF');");
    ASSERT_NE(start(), nullptr);
    // A file-type table without its row: made after the start, which drops such leftovers.
    ASSERT_TRUE(kpw::gDatabase->Execute("CREATE TABLE Leeg_vonkelier(Type TEXT(3), bestandsnaam TEXT(255))"));
    const struct {
        const char* naam;
        bool gevonden;
        const char* tabel;
        const char* type;
    } gevallen[] = {
        {"Alfa", true, "[Alfa_Bedrijf]", "ADF"},
        {"alfa", true, "[alfa_Bedrijf]", "ADF"},
        {"Beta", true, "[Beta_header]", "xaf"},
        {"Eps", true, "[Eps_header]", "XAF"},
        {"Leeg", false, "", ""},
        {"Niets", false, "vorige", "vorig"},
    };
    for (const auto& g : gevallen) {
        // Seeded with marker values so that outputs the lookup leaves alone show up in the checks.
        QString tabel = QStringLiteral("vorige");
        QString type = QStringLiteral("vorig");
        EXPECT_EQ(gebied<kpw::GrootboekGrid>().GeefdoorTabelEnType(QString::fromLatin1(g.naam), tabel, type), g.gevonden)
            << g.naam;
        EXPECT_EQ(tabel, g.tabel) << g.naam;
        EXPECT_EQ(type, g.type) << g.naam;
    }
    // None of the cases, failing ones included, raises a message.
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(LedgerTableTest, DataSetNodeSetsTheFileTypeAndWritesTheKey)
{
    maakDataSet("Alfa", "ADF");
    ASSERT_NE(start(), nullptr);
    klik(0, "Mutaties_Alfa");
    // Going from a table node to a data-set node hides the grid and its caption, shows the
    // company-info card and disables the map button.
    klik(0, "Root_Alfa");
    EXPECT_EQ(venster()->bestandsType(), "ADF");
    EXPECT_EQ(leesInstelling("ImportBestand"), "Root_Alfa");
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_FALSE(vind<QLabel>("DGridOverzichtTitel")->isVisible());
    EXPECT_TRUE(vind<QFrame>("picBedrijfsInfo")->isVisible());
    EXPECT_FALSE(vind<QPushButton>("knpKaart")->isEnabled());
}

TEST_F(LedgerTableTest, TableNodeOfADataSetWithoutFileTypeRowReports)
{
    maakDataSet("Alfa", "ADF");
    ASSERT_NE(start(), nullptr);
    klik(0, "Dagboeken_Alfa");
    // The file-type row is deleted between two clicks, so the second table node finds no type.
    ASSERT_TRUE(kpw::gDatabase->Execute("DELETE FROM Alfa_vonkelier"));
    klik(0, "Relaties_Alfa");
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Er is een onbekende fout opgetreden.\r\nNeem a.u.b. contact op met de helpdesk!");
    EXPECT_EQ(m_meldingen.last().title, "Fout");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    // After the error, the tree is usable again.
    EXPECT_TRUE(boom(0)->isEnabled());
}

// The grid keeps one model for its life, each table a reset of it; when the shared connection
// closes, the grid lets go of its rows first, so that nothing holds the file any more.
TEST_F(LedgerTableTest, TheGridKeepsOneModelAndLetsGoOfAClosingConnection)
{
    maakMutaties("Alfa");
    ASSERT_NE(start(), nullptr);
    klik(0, "Mutaties_Alfa");
    const QAbstractItemModel* model = grid()->model();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 3);
    klik(0, "Dagboeken_Alfa");
    // Moving to another node keeps the same model object; each table only resets it.
    EXPECT_EQ(grid()->model(), model);
    klik(0, "Mutaties_Alfa");
    ASSERT_EQ(model->rowCount(), 3);

    // The file name is read before sluit(), while the shared connection still has it.
    const std::string bestand = kpw::GedeeldeVerbinding::instantie().bestand();
    kpw::GedeeldeVerbinding::instantie().sluit();
    // Closing the shared connection empties the model in both dimensions and clears the record
    // source, so that nothing keeps the file open.
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
    EXPECT_TRUE(gebied<kpw::GrootboekGrid>().recordSource().isEmpty());
    EXPECT_TRUE(gebied<kpw::GrootboekGrid>().losgelaten());
    EXPECT_FALSE(dao::IsDatabaseFileOpen(bestand));
}

TEST_F(LedgerTableTest, MissingTableShowsNothing)
{
    maakDataSet("Alfa", "ADF");
    ASSERT_NE(start(), nullptr);
    klik(0, "Dagboeken_Alfa");
    // The table is dropped after the first click, so that only the second node misses its table.
    ASSERT_TRUE(kpw::gDatabase->Execute("DROP TABLE Alfa_Relaties"));
    klik(0, "Relaties_Alfa");
    EXPECT_EQ(m_meldingen.count(), 0);
    // The table of the node before is not left in view under this node.
    EXPECT_TRUE(gebied<kpw::GrootboekGrid>().recordSource().isEmpty());
    EXPECT_TRUE(boom(0)->isEnabled());
}

TEST_F(LedgerTableTest, EscapePressesTheCancelButtonOnlyWhileTheCardShows)
{
    maakDataSet("Alfa", "ADF");
    ASSERT_NE(start(), nullptr);
    // The window must be active for the key clicks to reach it.
    QApplication::setActiveWindow(venster());
    ASSERT_TRUE(QTest::qWaitForWindowActive(venster()));
    QSignalSpy gedrukt(vind<QPushButton>("knpAnnuleren"), &QPushButton::clicked);
    auto* kaart = vind<QFrame>("picMutatieOverzicht");
    kaart->hide();
    QTest::keyClick(venster(), Qt::Key_Escape);
    // With the card hidden, Escape leaves the cancel button alone; once the card shows, one Escape
    // gives exactly one click.
    EXPECT_EQ(gedrukt.count(), 0);
    kaart->show();
    QTest::keyClick(venster(), Qt::Key_Escape);
    EXPECT_EQ(gedrukt.count(), 1);
}

TEST_F(LedgerTableTest, PictureButtonsCarryTheirHelpContext)
{
    ASSERT_NE(start(), nullptr);
    // The import and delete actions carry help contexts 90 and 111 as a property.
    EXPECT_EQ(vind<QAction>("knp_Importeren")->property("HelpContextID").toInt(), 90);
    EXPECT_EQ(vind<QAction>("knp_Verwijderen")->property("HelpContextID").toInt(), 111);
}

} // namespace
} // namespace kpwtest
