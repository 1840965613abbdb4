// The payroll explorer's commands on an imported payroll file: the payments go to the clipboard
// under the explorer's heading (none without rows), and F1 on the explorer's grids opens the
// page of its mode, whichever of its grids has the focus.
#include "ImportOmgeving.h"

#include "mainwindow/DataPaneel.h"
#include "mainwindow/SelectieOpdrachten.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include <ui/HelpRecorder.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace kpwtest {
namespace {

class PayrollExportTest : public ImportOmgeving {};

TEST_F(PayrollExportTest, PaymentsGoToTheClipboardUnderTheExplorersHeading)
{
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    toonLoonKnoop(QStringLiteral("Looncomponent"));
    kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
    ASSERT_FALSE(verkenner->Recordset().isNull());
    const QString kop = verkenner->Kop();
    m_meldingen.clear();
    QApplication::clipboard()->clear();
    QTimer::singleShot(0, [] {
        QWidget* dialoog = QApplication::activeModalWidget();
        ASSERT_NE(dialoog, nullptr);
        EXPECT_EQ(dialoog->objectName(), QStringLiteral("dlg_ExportRichtingXAS"));
        dialoog->findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    });
    vind<QPushButton>("knpExporteren")->click();
    ASSERT_FALSE(kop.isEmpty());
    // Captions of the shown columns, every number "#,##0.00" (the period too), an empty end
    // date, and no line end after the last row.
    EXPECT_EQ(QApplication::clipboard()->text(),
              kop + QStringLiteral("\r\n\r\nNaam\tSofi-nummer\tIngangsdatum\tEinddatum\tPeriode\tBedrag\r\n"
                                   "Visser\t100000001\t01-01-2006\t\t1,00\t2.000,00"));
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Gegevens zijn op het klembord gezet."));
}

TEST_F(PayrollExportTest, WithoutExplorerRowsTheCommandStopsWithItsMessage)
{
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    ASSERT_TRUE(gebied<kpw::DataPaneel>().ucVerkenner1()->Recordset().isNull());
    m_meldingen.clear();
    gebied<kpw::SelectieOpdrachten>().knpExporteren_Click();
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Er zijn geen gegevens aanwezig!"));
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Fout"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PayrollExportTest, F1OnTheExplorersGridsOpensThePageOfItsMode)
{
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    ui::HelpRecorder help;
    const struct {
        const char* soort;
        int context;
    } modi[] = {{"Looncomponent", 170}, {"Werknemer", 180}};
    for (const auto& m : modi) {
        toonLoonKnoop(QString::fromLatin1(m.soort));
        kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
        int getoond = 0;
        for (kpw::ucGrid* ug : {verkenner->ucWerknemer(), verkenner->ucLCDV(), verkenner->ucLC(), verkenner->ucUitbetaling()}) {
            QTableView* grid = ug->GridObject();
            if (!grid->isVisible())
                continue;
            ++getoond;
            help.clear();
            QApplication::setActiveWindow(venster());
            grid->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(grid, Qt::Key_F1);
            ASSERT_EQ(help.count(), 1) << m.soort << " " << ug->objectName().toStdString();
            EXPECT_EQ(help.last().context, m.context) << m.soort << " " << ug->objectName().toStdString();
        }
        EXPECT_EQ(getoond, m.context == 170 ? 3 : 4) << m.soort;
    }
}

} // namespace
} // namespace kpwtest
