// The main window as host of the data grids: the employer overview grid is one, its column
// menu joins the menu bar while it has the focus, and a change of tab lets go of it when it
// reads the connection that closes.
#include "HoofdschermOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "mainwindow/DataPaneel.h"
#include "views/ucGrid.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

namespace kpwtest {
namespace {

class GridHostTest : public HoofdschermOmgeving {
protected:
    // ucgDetail on view with rows of the global connection.
    kpw::ucGrid* toonDetail()
    {
        kpw::DataPaneel& paneel = gebied<kpw::DataPaneel>();
        paneel.show();
        paneel.picBedrijfsInfo()->show();
        kpw::ucGrid* detail = paneel.ucgDetail();
        detail->setGeometry(0, 0, 400, 200);
        detail->setRecordset(kpw::GridRecordset(kpw::gDatabase, "select 'Totaal' as Naam, 12.5 as LoonInGeld"));
        detail->show();
        return detail;
    }

    QStringList menus() const
    {
        QStringList uit;
        for (const QAction* a : venster()->menuBar()->actions())
            uit << a->text();
        return uit;
    }
};

TEST_F(GridHostTest, TheColumnMenuOfTheGridInUseJoinsTheMenuBar)
{
    ASSERT_NE(start(), nullptr);
    QApplication::setActiveWindow(venster());
    ASSERT_TRUE(QTest::qWaitForWindowActive(venster()));
    const QStringList zonder = menus();
    kpw::ucGrid* detail = toonDetail();
    ASSERT_EQ(detail->objectName(), "ucgDetail");
    detail->setFocus();
    QStringList met = zonder;
    met.insert(met.size() - 1, QStringLiteral("Kolommen"));
    EXPECT_EQ(menus(), met);
    vind<QWidget>("trvADF")->setFocus();
    EXPECT_EQ(menus(), zonder);
}

TEST_F(GridHostTest, AChangeOfTabLetsGoOfTheOverviewOnThePayrollFile)
{
    maakWerkgever(7, "Bakkerij");
    ASSERT_NE(start(), nullptr);
    vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(2);
    ASSERT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), loonPad());
    kpw::ucGrid* detail = toonDetail();
    ASSERT_FALSE(detail->Recordset().isNull());
    vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(0);
    EXPECT_TRUE(detail->Recordset().isNull());
    EXPECT_FALSE(detail->GridObject()->isVisibleTo(detail));
    EXPECT_FALSE(dao::IsDatabaseFileOpen(loonPad()));
}

} // namespace
} // namespace kpwtest
