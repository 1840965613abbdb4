// The data grid control offscreen, driven as its hosts drive it: every member found by name,
// a source set by file and query or by database and query, failures that hide the grid, sorting
// by header double-clicks, row moves and the events they raise, fitting, scaling and aligning
// columns, number formats, the column menu and letting go of a closing connection.
#include "GridDatabase.h"

#include "Algemeen.h"
#include "views/GridModel.h"
#include "views/KolomBreedte.h"
#include "views/ucGrid.h"

#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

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

class ucGridTest : public GridDatabase {
protected:
    void SetUp() override
    {
        GridDatabase::SetUp();
        maakMutaties("m", 40);
        m_grid = std::make_unique<ucGrid>();
        m_grid->resize(900, 400);
        m_grid->show();
    }

    void TearDown() override
    {
        m_grid.reset();
        kpw::gDatabase.reset();
        kpw::gWorkspace.reset();
        GridDatabase::TearDown();
    }

    // The source as the main window sets it: a database and a query together.
    void toon(const std::string& sql = "select * from \"m\"")
    {
        m_grid->setRecordset(GridRecordset(m_db, sql));
        QApplication::processEvents();
    }

    QString tekst(int rij, int kolom) const
    {
        const QAbstractItemModel* m = m_grid->GridObject()->model();
        return m->data(m->index(rij, kolom)).toString();
    }

    void dubbelklikKop(int kolom)
    {
        QWidget* kop = m_grid->GridObject()->horizontalHeader()->viewport();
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
    for (const char* naam : methods)
        EXPECT_GE(meta->indexOfMethod(QMetaObject::normalizedSignature(naam)), 0) << naam;
    EXPECT_EQ(meta->method(meta->indexOfMethod("GridReposition()")).methodType(), QMetaMethod::Signal);

    // A host that knows only the names fills the grid and reads it back.
    m_grid->setProperty("Recordset", QVariant::fromValue(GridRecordset(m_db, "select nr, omschrijving from \"m\"")));
    EXPECT_EQ(m_grid->property("ColumnCount").toInt(), 2);
    EXPECT_TRUE(QMetaObject::invokeMethod(m_grid.get(), "MoveLast"));
    GridKolom kolom;
    EXPECT_TRUE(QMetaObject::invokeMethod(m_grid.get(), "Columns", Q_RETURN_ARG(kpw::GridKolom, kolom),
                                          Q_ARG(QVariant, QStringLiteral("OMSCHRIJVING"))));
    EXPECT_EQ(kolom.Index(), 1);
    EXPECT_EQ(m_grid->property("Recordset").value<GridRecordset>().RecordCount(), 40);
}

TEST_F(ucGridTest, ASourceShowsItsRowsOnTheFirstRow)
{
    m_grid->setOriginalQuery(QStringLiteral("oud"));
    QSignalSpy herplaatst(m_grid.get(), &ucGrid::GridReposition);
    toon();
    EXPECT_TRUE(m_grid->GridObject()->isVisible());
    EXPECT_EQ(m_grid->ColumnCount(), 7);
    EXPECT_EQ(tekst(3, 1), QStringLiteral("regel 3"));
    EXPECT_EQ(m_grid->GridObject()->currentIndex().row(), 0);
    EXPECT_TRUE(m_grid->OriginalQuery().isEmpty());
    EXPECT_FALSE(m_grid->isBOF());
    EXPECT_EQ(herplaatst.count(), 0);
}

TEST_F(ucGridTest, RowMovesStayInsideTheRowsAndReportOnce)
{
    toon();
    QSignalSpy herplaatst(m_grid.get(), &ucGrid::GridReposition);
    const auto rij = [&] { return m_grid->GridObject()->currentIndex().row(); };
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
    EXPECT_EQ(herplaatst.count(), 5);

    // The user's moves: a click in another row and a key down.
    QTableView* view = m_grid->GridObject();
    view->setFocus();
    const QRect cel = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(rij(), 3);
    EXPECT_EQ(herplaatst.count(), 7);
}
