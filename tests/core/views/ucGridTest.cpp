// The data grid control offscreen, driven as its hosts drive it: every member found by name,
// a source set by file and query or by database and query, failures that hide the grid, sorting
// by header double-clicks, row moves and the events they raise, fitting, scaling and aligning
// columns, number formats, the column menu and letting go of a closing connection.
#include "GridDatabase.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/KolomBreedte.h"
#include "views/ucGrid.h"

#include "ui/MessageRecorder.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using kpw::GridKolom;
using kpw::GridRecordset;
using kpw::KolomBreedte;
using kpw::ucGrid;

namespace {

// The column header's centre, where a click or double-click on the header lands.
QPoint kopVan(const ucGrid& grid, int kolom)
{
    const QHeaderView* kop = grid.GridObject()->horizontalHeader();
    return {kop->sectionViewportPosition(kolom) + kop->sectionSize(kolom) / 2, kop->height() / 2};
}

} // namespace

// Each test gets table m with 40 rows and a fresh 900 by 400 grid that is already shown; isVisible
// checks on the inner view only mean something while the grid itself is shown, since a child of a
// hidden widget reports false.
class ucGridTest : public GridDatabase {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the rows added next and every later query go
        // through the database it sets up.
        GridDatabase::SetUp();
        maakMutaties("m", 40);
        m_grid = std::make_unique<ucGrid>();
        m_grid->resize(900, 400);
        m_grid->show();
    }

    void TearDown() override
    {
        // The grid goes before the shared connection and the base fixture, so it lets go of its
        // rows while their database still exists; clearing the connection and workspace keeps a
        // later test from finding what this one set.
        m_grid.reset();
        kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
        kpw::GedeeldeVerbinding::instantie().zetWorkspace(nullptr);
        GridDatabase::TearDown();
    }

    // The source as the main window sets it: a database and a query together.
    void toon(const std::string& sql = "select * from \"m\"")
    {
        // This path hands over a database object; other tests go by file name and query text
        // instead. processEvents lets queued layout and resize work finish before a test measures
        // anything.
        m_grid->setRecordset(GridRecordset(m_db, sql));
        QApplication::processEvents();
    }

    QString tekst(int rij, int kolom) const
    {
        // Reads the display role, so the text is what the grid shows, number formats and comma
        // decimals included, e.g. "0,5".
        const QAbstractItemModel* m = m_grid->GridObject()->model();
        return m->data(m->index(rij, kolom)).toString();
    }

    void dubbelklikKop(int kolom)
    {
        QWidget* kop = m_grid->GridObject()->horizontalHeader()->viewport();
        // A plain click comes before the double-click, as with a real mouse; such a header click
        // also selects the column, which the sort case checks is undone.
        QTest::mouseClick(kop, Qt::LeftButton, {}, kopVan(*m_grid, kolom));
        QTest::mouseDClick(kop, Qt::LeftButton, {}, kopVan(*m_grid, kolom));
        QApplication::processEvents();
    }

    std::unique_ptr<ucGrid> m_grid;
};

TEST_F(ucGridTest, EveryMemberIsFoundByNameInItsOrder)
{
    const QMetaObject* meta = m_grid->metaObject();
    const char* properties[] = {"ScaleToSize", "DatabaseName", "RecordSource", "OriginalQuery", "GridObject",
                                "VerborgenKolommen", "UseSort", "Caption", "Database", "Recordset", "Col",
                                "ColumnCount", "BOF", "EOF"};
    // Properties must exist and appear in this order: each index must exceed the one before, and a
    // missing name gives -1, which fails even as the first entry because the start value is -1.
    int vorige = -1;
    for (const char* naam : properties) {
        const int index = meta->indexOfProperty(naam);
        EXPECT_GT(index, vorige) << naam;
        vorige = index;
    }
    const char* methods[] = {"GridReposition()", "GridRowColChange(QVariant,int)", "GridDoubleClicked(int)",
                             "ZetHelpContextId(int)", "closeDb()", "Columns(QVariant)", "MoveNext()",
                             "MovePrevious()", "MoveFirst()", "MoveLast()", "MaakKolommenPassend(bool,bool,bool)",
                             "MaakKolommenPassend()", "UseNumberFormat(int,QString)", "UseNumberFormat4Column(int,QString)",
                             "AlignColumn(int,bool)", "AlignColumns(bool)", "ScaleColumnsToSize()"};
    // normalizedSignature puts the text in the form the meta-object stores, so a spacing
    // difference cannot hide a method that exists; a missing one gives -1.
    for (const char* naam : methods)
        EXPECT_GE(meta->indexOfMethod(QMetaObject::normalizedSignature(naam)), 0) << naam;
    // GridReposition is a signal, not a slot, so hosts connect to it rather than call it.
    EXPECT_EQ(meta->method(meta->indexOfMethod("GridReposition()")).methodType(), QMetaMethod::Signal);

    // A host that knows only the names fills the grid and reads it back.
    m_grid->setProperty("Recordset", QVariant::fromValue(GridRecordset(m_db, "select nr, omschrijving from \"m\"")));
    // The query selects two columns. For setProperty above to carry a GridRecordset inside a
    // QVariant, the type must be a registered metatype.
    EXPECT_EQ(m_grid->property("ColumnCount").toInt(), 2);
    EXPECT_TRUE(QMetaObject::invokeMethod(m_grid.get(), "MoveLast"));
    GridKolom kolom;
    // The name is given in capitals while the query has it in lower case, so the lookup ignores
    // case; omschrijving is the second selected column, hence index 1.
    EXPECT_TRUE(QMetaObject::invokeMethod(m_grid.get(), "Columns", Q_RETURN_ARG(kpw::GridKolom, kolom),
                                          Q_ARG(QVariant, QStringLiteral("OMSCHRIJVING"))));
    EXPECT_EQ(kolom.Index(), 1);
    // The count covers all 40 rows of m even though the cursor has just moved to the last one.
    EXPECT_EQ(m_grid->property("Recordset").value<GridRecordset>().RecordCount(), 40);
}

TEST_F(ucGridTest, ASourceShowsItsRowsOnTheFirstRow)
{
    // A stale value set beforehand shows that loading a recordset empties OriginalQuery.
    m_grid->setOriginalQuery(QStringLiteral("oud"));
    QSignalSpy herplaatst(m_grid.get(), &ucGrid::GridReposition);
    toon();
    EXPECT_TRUE(m_grid->GridObject()->isVisible());
    // Table m has seven columns; column 1 holds texts such as "regel 3".
    EXPECT_EQ(m_grid->ColumnCount(), 7);
    EXPECT_EQ(tekst(3, 1), QStringLiteral("regel 3"));
    EXPECT_EQ(m_grid->GridObject()->currentIndex().row(), 0);
    EXPECT_TRUE(m_grid->OriginalQuery().isEmpty());
    EXPECT_FALSE(m_grid->isBOF());
    // Loading a source puts the grid on row 0, and the load alone raises no GridReposition.
    EXPECT_EQ(herplaatst.count(), 0);
}

TEST_F(ucGridTest, RowMovesStayInsideTheRowsAndReportOnce)
{
    toon();
    // The spies start after loading, so they count only the moves below.
    QSignalSpy herplaatst(m_grid.get(), &ucGrid::GridReposition);
    QSignalSpy rijKolom(m_grid.get(), &ucGrid::GridRowColChange);
    const auto rij = [&] { return m_grid->GridObject()->currentIndex().row(); };
    // Moving before the first row or past the last leaves the row as it is.
    m_grid->MovePrevious();
    EXPECT_EQ(rij(), 0);
    m_grid->MoveNext();
    EXPECT_EQ(rij(), 1);
    m_grid->MoveLast();
    EXPECT_EQ(rij(), 39);
    m_grid->MoveNext();
    EXPECT_EQ(rij(), 39);
    m_grid->MoveFirst();
    EXPECT_EQ(rij(), 0);
    // All five calls raise GridReposition, including the two that changed nothing.
    EXPECT_EQ(herplaatst.count(), 5);
    // Only the moves that changed the row: to 1, 39 and 0.
    ASSERT_EQ(rijKolom.count(), 3);
    // The first argument is the row left, not the row reached: the move to 39 reports 1, and the
    // move back to 0 reports 39.
    EXPECT_EQ(rijKolom.at(1).at(0).toInt(), 1);
    EXPECT_EQ(rijKolom.at(2).at(0).toInt(), 39);

    // The user's moves: a click in another row and a key down.
    QTableView* view = m_grid->GridObject();
    // Key clicks go to the focus widget, so the view needs the focus first.
    view->setFocus();
    const QRect cel = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    // The click lands in row 2, column 1; Right moves to column 2, and Down moves to row 3.
    EXPECT_EQ(rij(), 3);
    // Seven: the five calls, the click and Down; Right changes only the column and raises no
    // GridReposition.
    EXPECT_EQ(herplaatst.count(), 7);
    ASSERT_EQ(rijKolom.count(), 6);
    // The click reports leaving row 0; Down reports leaving row 2 and column 2, the column that
    // Right had moved to.
    EXPECT_EQ(rijKolom.at(3).at(0).toInt(), 0);
    EXPECT_EQ(rijKolom.at(5).at(0).toInt(), 2);
    EXPECT_EQ(rijKolom.at(5).at(1).toInt(), 2);
}

// The behaviours a host relies on, one case per row, each on a fresh grid.
TEST_F(ucGridTest, EdgeCases)
{
    // One named case per behaviour. The loop below runs them in order on a new grid each time,
    // while the database, table m and the shared connection carry over from case to case.
    struct Geval {
        const char* naam;
        std::function<void()> test;
    };
    // Column 5 is debet, so its first row shows the sort order: "0,5" ascending, "39,5"
    // descending.
    const auto eersteDebet = [&] { return tekst(0, 5); };
    const Geval gevallen[] = {
        {"a header double-clicked three times sorts ascending, descending, ascending; another header ascending",
         [&] {
             toon();
             // Header sorting stays off unless UseSort is set; a later case checks the grid
             // without it.
             m_grid->setUseSort(true);
             QSignalSpy herplaatst(m_grid.get(), &ucGrid::GridReposition);
             QSignalSpy dubbel(m_grid.get(), &ucGrid::GridDoubleClicked);
             dubbelklikKop(5);
             EXPECT_EQ(eersteDebet(), QStringLiteral("0,5"));
             dubbelklikKop(5);
             EXPECT_EQ(eersteDebet(), QStringLiteral("39,5"));
             // The descending sort is carried out by the query itself, as the recordset's SQL
             // shows.
             EXPECT_NE(m_grid->Recordset().SQL().find("ORDER BY \"debet\" DESC"), std::string::npos);
             dubbelklikKop(5);
             EXPECT_EQ(eersteDebet(), QStringLiteral("0,5"));
             dubbelklikKop(5);
             // The fourth double-click on debet sorts descending again; a double-click on another
             // header starts that column ascending, so nr reads 0, 1.
             dubbelklikKop(0);
             EXPECT_EQ(tekst(0, 0), QStringLiteral("0"));
             EXPECT_EQ(tekst(1, 0), QStringLiteral("1"));
             // Each sort reaches the host once, on the first of the sorted rows; none is a double-click.
             EXPECT_EQ(herplaatst.count(), 5);
             EXPECT_EQ(m_grid->GridObject()->currentIndex().row(), 0);
             EXPECT_EQ(dubbel.count(), 0);
             // No column remains selected after the sorts, although each double-click began with a
             // header click.
             EXPECT_EQ(m_grid->eersteGeselecteerdeKolom(), -1);
         }},
        {"columns hidden before a sort are hidden after it",
         [&] {
             toon();
             m_grid->setUseSort(true);
             // One column is hidden by index and one by name; koers is column 4 of m.
             m_grid->Columns(1).setVisible(false);
             m_grid->Columns(QStringLiteral("koers")).setVisible(false);
             dubbelklikKop(5);
             dubbelklikKop(5);
             // Two double-clicks give ascending, then descending, so the first debet reads "39,5".
             EXPECT_EQ(tekst(0, 5), QStringLiteral("39,5"));
             for (int k = 0; k < 7; ++k)
                 EXPECT_EQ(m_grid->GridObject()->isColumnHidden(k), k == 1 || k == 4) << k;
         }},
        {"a refill with the same columns keeps the host's leading hidden columns hidden and shows the others",
         [&] {
             toon();
             // Column 0 is hidden and counted as a leading hidden column, which a refill with the
             // same columns keeps hidden.
             m_grid->Columns(0).setVisible(false);
             m_grid->setVerborgenKolommen(1);
             m_grid->Columns(1).setVisible(false);   // behind the record ids: through the column menu
             // Column 3 is hidden only here, not counted, so the refill shows it again.
             m_grid->Columns(3).setVisible(false);
             // The refill has the same seven columns and fewer rows.
             toon("select * from \"m\" where nr > 5");
             for (int k = 0; k < m_grid->ColumnCount(); ++k)
                 EXPECT_EQ(m_grid->GridObject()->isColumnHidden(k), k == 0) << k;
             m_grid->Columns(0).setVisible(false);
             // With a different column list nothing stays hidden, not even the column the host hid
             // at the front.
             toon("select omschrijving, nr from \"m\"");
             EXPECT_FALSE(m_grid->GridObject()->isColumnHidden(0));
             EXPECT_FALSE(m_grid->GridObject()->isColumnHidden(1));
         }},
        {"without UseSort a header double-click does nothing and a double-click in the rows reports the row",
         [&] {
             toon();
             QSignalSpy dubbel(m_grid.get(), &ucGrid::GridDoubleClicked);
             // Without UseSort the header ignores the double-click: the first debet stays "0,5".
             dubbelklikKop(5);
             EXPECT_EQ(tekst(0, 5), QStringLiteral("0,5"));
             EXPECT_EQ(dubbel.count(), 0);
             QTableView* view = m_grid->GridObject();
             // The centre of the cell in row 3, column 2; a double-click there reports row 3 to
             // the host.
             const QPoint cel = view->visualRect(view->model()->index(3, 2)).center();
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cel);
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cel);
             ASSERT_EQ(dubbel.count(), 1);
             EXPECT_EQ(dubbel.at(0).at(0).toInt(), 3);
         }},
        {"a failing or empty query hides the grid and empties OriginalQuery, with no message",
         [&] {
             // The recorder collects the messages raised while it lives; its zero count at the end
             // is the "no message" in the case name.
             ui::MessageRecorder meldingen;
             // Here the source is set by file name and query text, with the shared connection on
             // the same database.
             kpw::GedeeldeVerbinding::instantie().gebruik(m_db);
             m_grid->setDatabaseName(QString::fromStdString(m_db->Name()));
             m_grid->setRecordSource(QStringLiteral("select * from \"m\""));
             EXPECT_TRUE(m_grid->GridObject()->isVisible());
             // A missing table, an empty text and a bare keyword each hide the grid, empty
             // OriginalQuery and drop the recordset, yet RecordSource keeps the text as given.
             for (const char* bron : {"select * from nergens", "", "select"}) {
                 m_grid->setOriginalQuery(QStringLiteral("select * from \"m\""));
                 m_grid->setRecordSource(QString::fromLatin1(bron));
                 EXPECT_FALSE(m_grid->GridObject()->isVisible()) << bron;
                 EXPECT_TRUE(m_grid->OriginalQuery().isEmpty()) << bron;
                 EXPECT_TRUE(m_grid->Recordset().isNull()) << bron;
                 EXPECT_EQ(m_grid->RecordSource(), QString::fromLatin1(bron));
             }
             m_grid->setOriginalQuery(QStringLiteral("x"));
             // An unknown column in a valid table fails through setRecordset in the same way.
             m_grid->setRecordset(GridRecordset(m_db, "select nergens from \"m\""));
             EXPECT_FALSE(m_grid->GridObject()->isVisible());
             EXPECT_TRUE(m_grid->OriginalQuery().isEmpty());
             EXPECT_EQ(meldingen.count(), 0);
             // With no rows the grid is at both BOF and EOF.
             EXPECT_TRUE(m_grid->isBOF() && m_grid->isEOF());
         }},
        {"fitting an empty result keeps the widths and aligns every visible column left",
         [&] {
             toon("select * from \"m\" where nr < 0");
             m_grid->AlignColumns(false);
             // Column 2 is hidden after the alignment. Fitting leaves it at 1, right, while every
             // visible column ends at 0, left.
             m_grid->Columns(2).setVisible(false);
             m_grid->Columns(0).setWidth(3000);
             // With no rows there is nothing to measure, so the 3000 twips set by hand survive.
             m_grid->MaakKolommenPassend();
             EXPECT_EQ(m_grid->Columns(0).Width(), 3000);
             for (int k = 0; k < 7; ++k)
                 EXPECT_EQ(m_grid->Columns(k).Alignment(), k == 2 ? 1 : 0) << k;
         }},
        {"measured widths: ten characters at least, the caption when asked, the first 16 rows only",
         [&] {
             // A font as narrow as the one the 90 twips per character were taken from.
             QFont klein = m_grid->font();
             klein.setPixelSize(6);
             m_grid->setFont(klein);
             // Only nr = 16 gets the long text; ordered by nr it is the seventeenth row, just past
             // the rows that are measured.
             toon("select iif(nr = 16, 'een veel langere waarde dan tien', 'kort') as omschrijvingvandemutaties, "
                    "omschrijving from \"m\" order by nr");
             m_grid->MaakKolommenPassend();
             // Every measured value is short, so both columns get the ten-character minimum: 10 ×
             // 90 = 900 twips.
             EXPECT_EQ(m_grid->Columns(0).Width(), 900);
             EXPECT_EQ(m_grid->Columns(1).Width(), 900);
             m_grid->MaakKolommenPassend(true, false);
             // With captions counted: "omschrijvingvandemutaties" has 25 characters, so 25 × 90 =
             // 2250; "omschrijving" has 12, so 12 × 90 = 1080.
             EXPECT_EQ(m_grid->Columns(0).Width(), 2250);
             EXPECT_EQ(m_grid->Columns(1).Width(), 1080);
         }},
        {"a text column is right aligned for a number or an empty text, left for a word; dates and numbers right",
         [&] {
             // The seven columns are text holding a number, empty text, a word, a signed comma
             // number padded with spaces, a date, an integer and a money value.
             toon("select '12' as getal, '' as leeg, 'woord' as woord, ' -1,5 ' as teken, mutatiedatum, nr, "
                    "debet from \"m\"");
             m_grid->MaakKolommenPassend();
             // 1 is right and 0 is left; only the word column is left.
             const int verwacht[] = {1, 1, 0, 1, 1, 1, 1};
             for (int k = 0; k < 7; ++k)
                 EXPECT_EQ(m_grid->Columns(k).Alignment(), verwacht[k]) << k;
         }},
        {"scaled: the columns behind the hidden ones share the width in sight, again on a resize, never wider",
         [&] {
             // Six columns: the first two are hidden and counted as leading, and the other four
             // share the viewport.
             toon("select nr, periode, omschrijving, koers, debet, period from \"m\"");
             m_grid->Columns(0).setVisible(false);
             m_grid->Columns(1).setVisible(false);
             m_grid->setVerborgenKolommen(2);
             // The third argument turns on ScaleToSize, which the next line reads back.
             m_grid->MaakKolommenPassend(true, true, true);
             EXPECT_TRUE(m_grid->ScaleToSize());
             QTableView* view = m_grid->GridObject();
             // Widths that do not divide evenly: no column may round up past the edge.
             for (const int breedte : {900, 601, 602, 603}) {
                 m_grid->resize(breedte, 300);
                 QApplication::processEvents();
                 for (int k = 2; k < 6; ++k)
                     EXPECT_EQ(view->columnWidth(k), view->viewport()->width() / 4) << breedte << " " << k;
                 EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << breedte;
                 // Rescaling never brings back the leading hidden columns.
                 EXPECT_TRUE(view->isColumnHidden(0) && view->isColumnHidden(1));
             }
         }},
        {"scaled while hidden: the row header and the frame count as they will when the grid shows",
         [&] {
             // Hidden before loading, so the first scaling happens while no row header or frame is
             // visible.
             m_grid->hide();
             toon("select nr, omschrijving, koers, debet from \"m\" where nr < 3");
             m_grid->MaakKolommenPassend(true, true, true);
             QTableView* view = m_grid->GridObject();
             std::vector<int> verborgen;
             for (int k = 0; k < 4; ++k)
                 verborgen.push_back(view->columnWidth(k));
             m_grid->show();
             QApplication::processEvents();
             // The row header must have width here, or the comparison could not tell whether it
             // was allowed for.
             ASSERT_GT(view->verticalHeader()->width(), 0);
             for (int k = 0; k < 4; ++k)
                 EXPECT_EQ(verborgen[k], view->viewport()->width() / 4) << k;
             EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
         }},
        {"scaled: a caption wider than its share keeps what it needs on the header's two lines, measured again "
         "in another font",
         [&] {
             // The first caption is far wider than a third of a grid 240 pixels wide.
             toon("select nr as \"een kolomkop die veel breder is dan zijn deel\", debet, koers from \"m\"");
             m_grid->resize(240, 300);
             m_grid->MaakKolommenPassend(true, true, true);
             QTableView* view = m_grid->GridObject();
             // The caption wrapped on two lines needs less than its one-line size hint, and the
             // column gets exactly that width, more than its share.
             const int smal = kpw::GridViewHulp::kopBreedteOpTweeRegels(view, 0);
             EXPECT_LT(smal, view->horizontalHeader()->sectionSizeHint(0));
             EXPECT_EQ(view->columnWidth(0), smal);
             QFont groot = m_grid->font();
             groot.setPointSizeF(groot.pointSizeF() * 2);
             m_grid->setFont(groot);
             // Rescaling after the font change measures the caption again instead of keeping the
             // old width.
             m_grid->ScaleColumnsToSize();
             EXPECT_GT(kpw::GridViewHulp::kopBreedteOpTweeRegels(view, 0), smal);
             EXPECT_EQ(view->columnWidth(0), kpw::GridViewHulp::kopBreedteOpTweeRegels(view, 0));
         }},
        {"scaled: a text wider than its share keeps its width, also one that scrolls into view later",
         [&] {
             // Sixty rows, of which only the last holds a 49-character text, out of view at first.
             toon("with recursive r(nr) as (select 1 union all select nr + 1 from r where nr < 60) "
                  "select nr, case when nr = 60 then 'een omschrijving die veel breder is dan haar deel' "
                  "else 'kort' end as omschrijving from r");
             m_grid->resize(300, 200);
             m_grid->MaakKolommenPassend(true, true, true);
             QTableView* view = m_grid->GridObject();
             const int eerst = view->columnWidth(1);
             // Scrolling brings row 60 into view, and the column must widen at least to that row's
             // content.
             view->scrollToBottom();
             QApplication::processEvents();
             const int rij = view->model()->rowCount() - 1;
             ASSERT_EQ(view->model()->index(rij, 1).data().toString().size(), 49);
             EXPECT_GT(view->columnWidth(1), eerst);
             EXPECT_GE(view->columnWidth(1), kpw::GridViewHulp::inhoudBreedte(view, 1, rij, rij));
         }},
        {"the caption bar shows exactly while the grid does, also an emptied grid that the host shows",
         [&] {
             // The caption bar is a child label found by its object name.
             QLabel* balk = m_grid->findChild<QLabel*>(QStringLiteral("dgDataCaption"));
             QTableView* view = m_grid->GridObject();
             m_grid->setCaption(QStringLiteral("Detail uitbetaling"));
             // An empty result still shows the view, and with a caption set it also shows the bar.
             toon("select * from \"m\" where nr < 0");
             EXPECT_TRUE(view->isVisible());
             EXPECT_TRUE(balk->isVisible());
             // Clearing the recordset hides the view and the bar with it.
             m_grid->setRecordset(GridRecordset());
             EXPECT_FALSE(view->isVisible());
             EXPECT_FALSE(balk->isVisible());
             // When the host shows the view, the bar returns directly above it, and the view runs
             // down to the grid's bottom edge.
             view->show();
             EXPECT_TRUE(balk->isVisible());
             EXPECT_EQ(view->geometry().top(), balk->geometry().bottom() + 1);
             EXPECT_EQ(view->geometry().bottom(), m_grid->height() - 1);
             // An empty caption hides the bar, and the view moves up to the top.
             m_grid->setCaption(QString());
             EXPECT_FALSE(balk->isVisible());
             EXPECT_EQ(view->geometry().top(), 0);
         }},
        {"the column menu lists each hidden column behind VerborgenKolommen; all shown from two on",
         [&] {
             toon();
             // Each hidden column gets a show action named mnuToonKolom; the lambda collects the
             // texts of the visible ones.
             QMenu* menu = m_grid->mnuKolommen();
             const auto toonItems = [&] {
                 QStringList uit;
                 for (QAction* a : menu->actions())
                     if (a->objectName() == QLatin1String("mnuToonKolom") && a->isVisible())
                         uit << a->text();
                 return uit;
             };
             QAction* allesTonen = menu->findChild<QAction*>(QStringLiteral("mnuAllesTonen"));
             // Column 0 is hidden and counted as leading, so it gets no show item; column 3,
             // mutatiedatum, does.
             m_grid->Columns(0).setVisible(false);
             m_grid->setVerborgenKolommen(1);
             m_grid->Columns(3).setVisible(false);
             m_grid->werkKolomMenuBij();
             EXPECT_EQ(toonItems(), QStringList{QStringLiteral("Toon kolom 'mutatiedatum'")});
             // Show all stays disabled while only one column can be shown, and is enabled from two
             // on.
             EXPECT_FALSE(allesTonen->isEnabled());
             m_grid->Columns(5).setVisible(false);
             m_grid->werkKolomMenuBij();
             EXPECT_EQ(toonItems(), (QStringList{QStringLiteral("Toon kolom 'mutatiedatum'"),
                                                 QStringLiteral("Toon kolom 'debet'")}));
             EXPECT_TRUE(allesTonen->isEnabled());
             // The last action is the debet item; triggering it shows column 5 and leaves one
             // item.
             menu->actions().last()->trigger();
             EXPECT_FALSE(m_grid->GridObject()->isColumnHidden(5));
             m_grid->werkKolomMenuBij();
             EXPECT_EQ(toonItems().size(), 1);
             m_grid->Columns(6).setVisible(false);
             m_grid->werkKolomMenuBij();
             // Show all brings back columns 3 and 6, but not column 0, which lies within
             // VerborgenKolommen.
             allesTonen->trigger();
             EXPECT_FALSE(m_grid->GridObject()->isColumnHidden(3));
             EXPECT_FALSE(m_grid->GridObject()->isColumnHidden(6));
             EXPECT_TRUE(m_grid->GridObject()->isColumnHidden(0));
         }},
        {"columns selected through the headers are hidden by the menu, which says how many",
         [&] {
             toon();
             // The hide action is enabled only while columns are selected, and its text says one
             // or several.
             QAction* verberg = m_grid->mnuKolommen()->findChild<QAction*>(QStringLiteral("mnuVerbergKolom"));
             QWidget* kop = m_grid->GridObject()->horizontalHeader()->viewport();
             // A header click selects column 2 alone.
             QTest::mouseClick(kop, Qt::LeftButton, {}, kopVan(*m_grid, 2));
             m_grid->werkKolomMenuBij();
             EXPECT_TRUE(verberg->isEnabled());
             EXPECT_EQ(verberg->text(), QStringLiteral("Kolom verbergen"));
             // A shift-click extends the selection to columns 2 to 4.
             QTest::mouseClick(kop, Qt::LeftButton, Qt::ShiftModifier, kopVan(*m_grid, 4));
             // A right click brings the menu up to date and keeps the selection.
             QTest::mouseClick(m_grid->GridObject()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
             EXPECT_EQ(verberg->text(), QStringLiteral("Kolommen verbergen"));
             // Hiding clears the selection, so the refreshed menu disables the action again.
             verberg->trigger();
             for (int k = 0; k < 7; ++k)
                 EXPECT_EQ(m_grid->GridObject()->isColumnHidden(k), k >= 2 && k <= 4) << k;
             EXPECT_EQ(m_grid->eersteGeselecteerdeKolom(), -1);
             m_grid->werkKolomMenuBij();
             EXPECT_FALSE(verberg->isEnabled());
         }},
    };
    // SCOPED_TRACE tags any failure with the case name, and replacing the grid keeps one case's
    // columns, sort or caption from reaching the next.
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        m_grid = std::make_unique<ucGrid>();
        m_grid->resize(900, 400);
        m_grid->show();
        geval.test();
    }
}

TEST_F(ucGridTest, TheRowsHandleCountsAndReadsInTheSortedOrder)
{
    // A grid with no source has a null recordset and no cursor to open.
    EXPECT_TRUE(m_grid->Recordset().isNull());
    EXPECT_EQ(m_grid->Recordset().OpenCursor(), nullptr);
    toon("select nr, debet from \"m\" where nr >= 10");
    m_grid->setUseSort(true);
    // Debet ascending, then descending, so nr runs from 39 down to 10.
    dubbelklikKop(1);
    dubbelklikKop(1);
    const GridRecordset rijen = m_grid->Recordset();
    EXPECT_EQ(rijen.Database(), m_db);
    EXPECT_EQ(rijen.RecordCount(), 30);
    // The test opens a cursor of its own over the sorted query.
    auto cursor = rijen.OpenCursor();
    ASSERT_TRUE(cursor);
    std::vector<dao::Value> waarden;
    // Two rows are asked for and two read; the values come row after row, two per row here, so
    // index 0 is the first row's nr and index 2 the second's.
    ASSERT_EQ(cursor->Fetch(2, waarden), 2);
    EXPECT_EQ(waarden[0].AsInt64(), 39);
    EXPECT_EQ(waarden[2].AsInt64(), 38);
    // The grid's own reading goes on where it stood.
    EXPECT_EQ(tekst(1, 0), QStringLiteral("38"));
}

// Header sorts do not pile up: after thirty the grid still counts its rows and sorts.
TEST_F(ucGridTest, ThirtyHeaderSortsStillCountAndSort)
{
    toon("select nr, omschrijving, debet from \"m\" where nr >= 10");
    m_grid->setUseSort(true);
    // i % 3 == 1 picks column 1 on a third of the passes and column 2 on the rest.
    for (int i = 0; i < 30; ++i)
        dubbelklikKop(i % 3 == 1 ? 1 : 2);
    const GridRecordset rijen = m_grid->Recordset();
    EXPECT_EQ(rijen.RecordCount(), 30);
    const std::string sql = rijen.SQL();
    // find and rfind agree only when the text occurs at most once, however many sorts came before.
    EXPECT_EQ(sql.find("SELECT * FROM"), sql.rfind("SELECT * FROM")) << sql;
    // After all the sorts, nr still sorts: ascending gives 10 first, descending 39.
    dubbelklikKop(0);
    EXPECT_EQ(tekst(0, 0), QStringLiteral("10"));
    dubbelklikKop(0);
    EXPECT_EQ(tekst(0, 0), QStringLiteral("39"));
}

TEST_F(ucGridTest, NumberFormatsCaptionHelpAndCurrentColumn)
{
    // bedrag is debet times 1000, shown in row 2 as "2.500,00", with dots grouping thousands and a
    // comma before the decimals.
    toon("select nr, debet * 1000 as bedrag, koers from \"m\"");
    // UseNumberFormat gives column 1 the format ###,###,##0.00, which its NumberFormat then
    // reports.
    m_grid->UseNumberFormat(1);
    m_grid->UseNumberFormat4Column(2, QStringLiteral("#,##0.000000"));
    // The result has three columns, 0 to 2; this call uses 3 and only has to return.
    m_grid->UseNumberFormat4Column(3, QStringLiteral("#,##0"));
    EXPECT_EQ(tekst(2, 1), QStringLiteral("2.500,00"));
    EXPECT_EQ(tekst(2, 2), QStringLiteral("1,250000"));
    EXPECT_EQ(m_grid->Columns(1).NumberFormat(), QStringLiteral("###,###,##0.00"));
    EXPECT_TRUE(m_grid->Columns(0).NumberFormat().isEmpty());
    // With the default second argument, column 1 ends up at 0, left.
    m_grid->AlignColumn(1);
    EXPECT_EQ(m_grid->Columns(1).Alignment(), 0);
    // 7 lies beyond the columns; this call also only has to return.
    m_grid->AlignColumn(7, false);

    QLabel* balk = m_grid->findChild<QLabel*>(QStringLiteral("dgDataCaption"));
    ASSERT_TRUE(balk);
    // Without a caption the bar stays hidden.
    EXPECT_FALSE(balk->isVisible());
    m_grid->setCaption(QStringLiteral("Detail uitbetaling"));
    EXPECT_TRUE(balk->isVisible());
    EXPECT_EQ(m_grid->GridObject()->geometry().top(), balk->geometry().bottom() + 1);
    // The help id ends up on the inner view as its HelpContextID property.
    m_grid->ZetHelpContextId(170);
    EXPECT_EQ(m_grid->GridObject()->property("HelpContextID").toInt(), 170);

    QSignalSpy rijKolom(m_grid.get(), &ucGrid::GridRowColChange);
    // Two leading hidden columns move the current column to 2, the first one after them, with a
    // single GridRowColChange reporting that row 0, column 0 was left.
    m_grid->setVerborgenKolommen(2);
    EXPECT_EQ(m_grid->Col(), 2);
    ASSERT_EQ(rijKolom.count(), 1);
    EXPECT_EQ(rijKolom.at(0).at(0).toInt(), 0);
    EXPECT_EQ(rijKolom.at(0).at(1).toInt(), 0);
    // With only three columns, 5 leading columns would cover them all, and the current column
    // stays at 2.
    m_grid->setVerborgenKolommen(5);
    EXPECT_EQ(m_grid->Col(), 2);
    // Unknown names and indexes give an empty column: index -1, width 0.
    EXPECT_EQ(m_grid->Columns(QStringLiteral("nergens")).Index(), -1);
    EXPECT_EQ(m_grid->Columns(9).Width(), 0);

    // KPW_SCHERMAFDRUK=<file.png> keeps a picture of the grid to look at.
    m_grid->MaakKolommenPassend(true, false);
    // A picture is saved only when the variable names a file.
    if (const QString pad = qEnvironmentVariable("KPW_SCHERMAFDRUK"); !pad.isEmpty()) {
        EXPECT_TRUE(m_grid->grab().save(pad));
    }
}

TEST_F(ucGridTest, TheColumnMenuGoesToTheHostWhileTheGridHasTheFocus)
{
    // A plain host window holds the grid and a line edit that takes the focus away.
    QWidget host;
    auto* grid = new ucGrid(&host);
    auto* ander = new QLineEdit(&host);
    grid->setGeometry(0, 30, 400, 300);
    host.show();
    // The window must be active before focus changes produce focus events.
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    grid->setRecordset(GridRecordset(m_db, "select * from \"m\""));
    ander->setFocus();
    // The spies start after the line edit has the focus, so only the changes below count.
    QSignalSpy aangeboden(grid, &ucGrid::KolommenMenuAangeboden);
    QSignalSpy ingetrokken(grid, &ucGrid::KolommenMenuIngetrokken);
    // Focusing the grid offers its column menu once, and the focus lands in the inner view.
    grid->setFocus();
    ASSERT_EQ(aangeboden.count(), 1);
    EXPECT_EQ(aangeboden.at(0).at(0).value<QMenu*>(), grid->mnuKolommen());
    EXPECT_EQ(grid->mnuKolommen()->title(), QStringLiteral("Kolommen"));
    EXPECT_TRUE(grid->GridObject()->hasFocus());
    // Losing the focus withdraws the menu once.
    ander->setFocus();
    EXPECT_EQ(ingetrokken.count(), 1);
}

TEST_F(ucGridTest, CloseDbOnTheSharedConnectionIsAnnouncedAndAHeldDatabaseGoesWithTheFile)
{
    // The shared connection holds m_db, the same database both grids are given.
    kpw::GedeeldeVerbinding& verbinding = kpw::GedeeldeVerbinding::instantie();
    verbinding.gebruik(m_db);
    toon();
    ucGrid houder;
    houder.setDatabase(m_db);
    // sluitWeldra is the shared connection's announcement that it is about to close.
    QSignalSpy aankondigingen(&verbinding, &kpw::GedeeldeVerbinding::sluitWeldra);
    m_grid->setDatabase(m_db);
    // closeDb on the shared database goes through the connection: one announcement, gDatabase
    // cleared and the file closed.
    EXPECT_TRUE(m_grid->closeDb());
    // The owner closed it: the rows went first, and the other grid dropped what it held.
    EXPECT_EQ(aankondigingen.count(), 1);
    EXPECT_FALSE(kpw::gDatabase);
    EXPECT_FALSE(m_db->IsOpen());
    EXPECT_TRUE(m_grid->Recordset().isNull());
    EXPECT_FALSE(m_grid->Database());
    // The second grid held the same database and drops both it and its name.
    EXPECT_FALSE(houder.Database());
    EXPECT_TRUE(houder.DatabaseName().isEmpty());

    // A database of the host's own is closed by the grid itself, with no announcement.
    auto eigen = m_ws->OpenDatabase(m_db->Name());
    ASSERT_TRUE(eigen);
    // eigen is opened on the same file through the workspace, apart from the shared connection.
    m_grid->setDatabase(eigen);
    EXPECT_TRUE(m_grid->closeDb());
    EXPECT_FALSE(eigen->IsOpen());
    // The count stays at 1.
    EXPECT_EQ(aankondigingen.count(), 1);
}

TEST_F(ucGridTest, AGridLetsGoOfAClosingFileAndOfItsOwnConnection)
{
    // A second file, which the grid opens through the workspace by its path.
    auto ws = m_engine.CreateWorkspace("Algemeen", "admin", "");
    // The path lies inside m_map, and the grid later opens it through the workspace handed to the
    // shared connection.
    const std::string pad = m_map.filePath(QStringLiteral("KPWXAS.mdb")).toStdString();
    auto tweede = ws->CreateDatabase(pad);
    ASSERT_TRUE(tweede && tweede->Execute("CREATE TABLE t (a LONG); INSERT INTO t VALUES (1), (2)"));
    // Closed again, so only the grid keeps the file open.
    tweede->Close();
    kpw::GedeeldeVerbinding::instantie().zetWorkspace(ws);

    m_grid->setDatabaseName(QString::fromStdString(pad));
    m_grid->setRecordSource(QStringLiteral("select * from t"));
    ASSERT_EQ(m_grid->Recordset().RecordCount(), 2);
    // The grid's open recordset keeps the file open.
    EXPECT_TRUE(dao::IsDatabaseFileOpen(pad));
    ucGrid opAnder;
    // A grid on another database, which the close below must leave alone.
    opAnder.setRecordset(GridRecordset(m_db, "select * from \"m\""));

    // The shared connection on the same file announces its close.
    kpw::GedeeldeVerbinding::instantie().gebruik(ws->OpenDatabase(pad));
    // The shared connection opens the same file and is closed again.
    kpw::GedeeldeVerbinding::instantie().sluit();
    // That close makes the grid drop its rows and hide, and no handle on the file remains.
    EXPECT_TRUE(m_grid->Recordset().isNull());
    EXPECT_FALSE(m_grid->GridObject()->isVisible());
    EXPECT_FALSE(dao::IsDatabaseFileOpen(pad));
    // The grid on m still reads its 40 rows.
    EXPECT_EQ(opAnder.Recordset().RecordCount(), 40);
    // The file can be replaced now, as a change of tab may do.
    EXPECT_TRUE(dao::DeleteDatabaseFile(pad));
}
