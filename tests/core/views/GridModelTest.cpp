// The grid model in a table view, offscreen: rows arrive in blocks and then all at once with
// the exact count, the ledger formats in the display and alignment roles, sorting that keeps
// hidden columns, a new query as a reset, failures, and letting go of the database.
#include "GridDatabase.h"

#include "views/GridModel.h"
#include "views/GridViewHulp.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using kpw::GridModel;
using kpw::GridViewHulp;

// Each test gets a 20000-row and a 100-row table, and a 900 by 400 view whose one model every
// query reuses.
class GridModelTest : public GridDatabase {
protected:
    void SetUp() override
    {
        GridDatabase::SetUp();
        maakMutaties("2005a_Mutaties", groot);
        maakMutaties("klein_Mutaties", 100);
        m_view = std::make_unique<QTableView>();
        m_view->resize(900, 400);
        m_model = GridViewHulp::vastModel(m_view.get());
    }

    void TearDown() override
    {
        // The view goes first, so its model is gone before the workspace closes.
        // EmptyingTheViewLetsGoOfTheDatabase shows that the model holds a share of the database.
        m_view.reset();
        GridDatabase::TearDown();
    }

    // Shows the table as the ledger grid shows a table node: a new query on the view's one
    // model, with the ledger formats. The model; nullptr when the query fails.
    GridModel* toonRijen(const std::string& sql)
    {
        // A failed query returns before zetGrootboekOpmaak runs, and the caller gets nullptr.
        if (!m_model->setQuery(m_db, sql))
            return nullptr;
        m_model->zetGrootboekOpmaak();
        return m_model;
    }

    GridModel* toon(const std::string& tabel)
    {
        GridModel* model = toonRijen("select * from \"" + tabel + "\"");
        EXPECT_NE(model, nullptr) << dao::LastError().Description;
        m_view->show();
        // Lets the shown view handle its pending events, such as layout, before the test inspects
        // it.
        QApplication::processEvents();
        return model;
    }

    QString getoond(const GridModel& m, int rij, const char* veld) const
    {
        return m.data(m.index(rij, m.kolomVan(QString::fromLatin1(veld)))).toString();
    }

    static constexpr int groot = 20000;
    std::unique_ptr<QTableView> m_view;
    GridModel* m_model = nullptr;   // the view's, for its life
};

TEST_F(GridModelTest, RowsArriveInBlocksThenAllWithTheExactCount)
{
    GridModel* m = toon("2005a_Mutaties");
    ASSERT_TRUE(m);
    QSignalSpy erbij(m, &QAbstractItemModel::rowsInserted);
    // Only the first block of 256 rows is there after showing. Each fetchMore adds one more block
    // of 256 in a single rowsInserted.
    EXPECT_EQ(m->rowCount(), 256);
    EXPECT_TRUE(m->canFetchMore({}));
    m->fetchMore({});
    EXPECT_EQ(m->rowCount(), 512);
    ASSERT_EQ(erbij.count(), 1);
    // rowsInserted carries (parent, first, last), so the second block spans rows 256 to 511.
    EXPECT_EQ(erbij.at(0).at(1).toInt(), 256);
    EXPECT_EQ(erbij.at(0).at(2).toInt(), 511);
    // Once rijenVoorTellen rows are in, the next fetchMore takes the model to the exact count of
    // 20000 and ends the fetching.
    while (m->rowCount() < GridModel::rijenVoorTellen)
        m->fetchMore({});
    m->fetchMore({});
    EXPECT_EQ(m->rowCount(), groot);
    EXPECT_FALSE(m->canFetchMore({}));
    EXPECT_EQ(getoond(*m, groot - 1, "omschrijving"), QStringLiteral("regel 19999"));
}

TEST_F(GridModelTest, ASmallTableIsCompleteAtOnce)
{
    GridModel* m = toon("klein_Mutaties");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rowCount(), 100);
    EXPECT_FALSE(m->canFetchMore({}));
    EXPECT_EQ(m->aantalRijen(), 100);
}

TEST_F(GridModelTest, TheViewReachesTheLastRowOfALargeTable)
{
    GridModel* m = toon("2005a_Mutaties");
    ASSERT_TRUE(m);
    m_view->setFocus();
    // Ctrl+End moves to the last loaded row, which fetches more. Twenty presses bound the loop if
    // the end is never reached.
    for (int i = 0; i < 20 && m->rowCount() < groot; ++i) {
        QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    }
    EXPECT_EQ(m->rowCount(), groot);
    // One more press after all rows are in must land on the true last row.
    QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(m_view->currentIndex().row(), groot - 1);
    // A cell 25 pixels above the viewport's bottom must be among the last rows. It must show its
    // own nr, since row i holds nr i.
    const QModelIndex onderaan = m_view->indexAt(QPoint(5, m_view->viewport()->height() - 25));
    ASSERT_TRUE(onderaan.isValid());
    EXPECT_GT(onderaan.row(), groot - 40);
    EXPECT_EQ(m->data(m->index(onderaan.row(), 0)).toInt(), onderaan.row());
}

TEST_F(GridModelTest, LedgerFormatsAndCaptions)
{
    GridModel* m = toon("2005a_Mutaties");
    ASSERT_TRUE(m);
    const QStringList velden{"nr", "omschrijving", "periode", "mutatiedatum", "koers", "debet", "period"};
    for (int k = 0; k < velden.size(); ++k)
        EXPECT_EQ(m->headerData(k, Qt::Horizontal).toString(), velden[k]);
    // Row 200 has debet 200.5, written with Dutch separators and two decimals. Koers 1.25 gets six
    // decimals.
    EXPECT_EQ(getoond(*m, 200, "debet"), QStringLiteral("200,50"));
    EXPECT_EQ(getoond(*m, 3, "koers"), QStringLiteral("1,250000"));
    EXPECT_EQ(getoond(*m, 3, "mutatiedatum"), QStringLiteral("02-01-2024"));
    EXPECT_EQ(getoond(*m, 3, "nr"), QStringLiteral("3"));
    const auto uitlijning = [&](const char* veld) {
        return m->data(m->index(0, m->kolomVan(QString::fromLatin1(veld))), Qt::TextAlignmentRole).toInt() &
               Qt::AlignHorizontal_Mask;
    };
    for (const char* veld : {"periode", "period", "koers", "debet", "nr"})
        EXPECT_EQ(uitlijning(veld), Qt::AlignRight) << veld;
    EXPECT_EQ(uitlijning("omschrijving"), Qt::AlignLeft);
    // Column 5 is debet, and WaardeRol gives the unformatted double: 3 + 0.5 for row 3.
    EXPECT_EQ(m->data(m->index(3, 5), GridModel::WaardeRol).toDouble(), 3.5);
    // KPW_SCHERMAFDRUK=<file.png> keeps a picture of the grid to look at.
    if (const QString pad = qEnvironmentVariable("KPW_SCHERMAFDRUK"); !pad.isEmpty()) {
        EXPECT_TRUE(m_view->grab().save(pad));
    }
}

TEST_F(GridModelTest, AnythingOutOfRangeIsEmpty)
{
    GridModel* m = toon("klein_Mutaties");
    ASSERT_TRUE(m);
    // The small table has rows 0 to 99 and columns 0 to 6, so each pair lies just outside.
    for (const auto& [rij, kolom] : {std::pair{100, 0}, {-1, 0}, {0, 7}, {0, -1}}) {
        EXPECT_FALSE(m->data(m->index(rij, kolom)).isValid()) << rij << "," << kolom;
        EXPECT_FALSE(m->data(m->index(rij, kolom), Qt::TextAlignmentRole).isValid());
        EXPECT_EQ(m->waarde(rij, kolom), nullptr);
    }
    EXPECT_FALSE(m->headerData(7, Qt::Horizontal).isValid());
    EXPECT_EQ(m->kolomVan(QStringLiteral("bestaat niet")), -1);
}

TEST_F(GridModelTest, SortingKeepsHiddenColumnsAndTheRowCount)
{
    GridModel* m = toon("2005a_Mutaties");
    ASSERT_TRUE(m);
    // The hidden column and the set width survive only if sorting reorders the rows without a
    // model reset, which the spy checks.
    m_view->setColumnHidden(1, true);
    m_view->setColumnWidth(2, 123);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);
    const int rijen = m->rowCount();
    ASSERT_TRUE(m->sorteer(m->kolomVan(QStringLiteral("debet")), true));
    // Sorting debet with true puts the largest first: nr 19999, debet 19999.5.
    EXPECT_EQ(getoond(*m, 0, "nr"), QString::number(groot - 1));
    EXPECT_EQ(getoond(*m, 0, "debet"), QStringLiteral("19.999,50"));
    EXPECT_EQ(m->rowCount(), rijen);
    EXPECT_TRUE(m_view->isColumnHidden(1));
    EXPECT_EQ(m_view->columnWidth(2), 123);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(m->kolomOpmaak(5).getalNotatie, QStringLiteral("#,##0.00"));

    // Text sorts without regard to case; a new sort replaces the last one.
    ASSERT_TRUE(m->sorteer(1, false));
    // Text order puts regel 10 after regel 1, and regel 9999 last of all 20000.
    EXPECT_EQ(getoond(*m, 0, "omschrijving"), QStringLiteral("regel 0"));
    EXPECT_EQ(getoond(*m, 1, "omschrijving"), QStringLiteral("regel 1"));
    EXPECT_EQ(getoond(*m, 2, "omschrijving"), QStringLiteral("regel 10"));
    EXPECT_EQ(m->aantalRijen(), groot);
    EXPECT_EQ(getoond(*m, groot - 1, "omschrijving"), QStringLiteral("regel 9999"));
    // Column 9 does not exist, so the sort reports false.
    EXPECT_FALSE(m->sorteer(9, false));
}

TEST_F(GridModelTest, ANewQueryIsAResetAndAFailureShowsNothing)
{
    GridModel* m = toon("2005a_Mutaties");
    ASSERT_TRUE(m);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(m->setQuery(m_db, "select nr from \"klein_Mutaties\" where nr < 3"));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->columnCount(), 1);
    // setQuery alone, without zetGrootboekOpmaak, leaves column 0 at the default format.
    EXPECT_EQ(m->kolomOpmaak(0), kpw::KolomOpmaak{});

    // A failing query still resets and leaves no rows, no columns and an empty query text.
    EXPECT_FALSE(m->setQuery(m_db, "select * from nergens"));
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(m->columnCount(), 0);
    EXPECT_TRUE(m->query().empty());

    ASSERT_TRUE(toon("klein_Mutaties"));
    // Through toonRijen a failure keeps the same model on the view, now with no columns.
    EXPECT_EQ(toonRijen("select * from nergens"), nullptr);
    EXPECT_EQ(m_view->model(), m_model);
    EXPECT_EQ(m_view->horizontalHeader()->count(), 0);
    EXPECT_EQ(m_model->rowCount(), 0);
}

TEST_F(GridModelTest, AnEmptyTableShowsItsColumnsAndNoRows)
{
    // With 0 rows the table keeps its seven columns but holds nothing.
    maakMutaties("leeg_Mutaties", 0);
    GridModel* m = toon("leeg_Mutaties");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(m->columnCount(), 7);
    EXPECT_FALSE(m->canFetchMore({}));
    EXPECT_EQ(m_view->horizontalHeader()->count(), 7);
}

TEST_F(GridModelTest, EmptyingTheViewLetsGoOfTheDatabase)
{
    ASSERT_TRUE(toon("2005a_Mutaties"));
    // Counts the fixture's m_db plus whatever the shown query keeps.
    const long houders = m_db.use_count();
    EXPECT_GT(houders, 1);
    // Nothing of the first query holds the database once the second shows.
    GridModel* tweede = toon("klein_Mutaties");
    EXPECT_EQ(m_db.use_count(), houders);
    EXPECT_EQ(GridViewHulp::model(m_view.get()), tweede);
    m_model->leeg();
    EXPECT_EQ(m_view->horizontalHeader()->count(), 0);
    // After leeg only the fixture's own pointer is left.
    EXPECT_EQ(m_db.use_count(), 1);
}

TEST_F(GridModelTest, ShowingQueryAfterQueryLeavesNoSelectionModelsBehind)
{
    toon("klein_Mutaties");
    // The count of selection models under the view after one query must hold through twenty more,
    // and the header must share the view's.
    const auto selecties = m_view->findChildren<QItemSelectionModel*>().size();
    for (int i = 0; i < 20; ++i)
        toon(i % 2 ? "klein_Mutaties" : "2005a_Mutaties");
    EXPECT_EQ(m_view->findChildren<QItemSelectionModel*>().size(), selecties);
    EXPECT_EQ(m_view->horizontalHeader()->selectionModel(), m_view->selectionModel());
}

TEST_F(GridModelTest, AClosedDatabaseShowsEmptyCellsInsteadOfFailing)
{
    GridModel* m = toon("2005a_Mutaties");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->aantalRijen(), groot);
    // With the database closed under the model, the last row gives an invalid value instead of
    // failing. Scrolling there must go through, and sorting reports false.
    m_db->Close();
    EXPECT_FALSE(m->data(m->index(groot - 1, 0)).isValid());
    m_view->scrollToBottom();
    QApplication::processEvents();
    EXPECT_FALSE(m->sorteer(0, false));
}

TEST_F(GridModelTest, AReadThatFailsEndsTheFetching)
{
    // A read fails once in the block phase, after 256 rows, and once at rijenVoorTellen, where the
    // next fetch would count all rows.
    for (const int gelezen : {256, int(GridModel::rijenVoorTellen)}) {
        GridModel* m = toon("2005a_Mutaties");
        ASSERT_TRUE(m);
        while (m->rowCount() < gelezen)
            m->fetchMore({});
        m_db->Close();
        ASSERT_TRUE(m->canFetchMore({}));
        m->fetchMore({});
        EXPECT_FALSE(m->canFetchMore({})) << gelezen;
        EXPECT_EQ(m->rowCount(), gelezen);
        // The next round's toon reads m_db, so the database is opened again.
        m_db = m_ws->OpenDatabase(m_db->Name());
        ASSERT_TRUE(m_db);
    }
}
