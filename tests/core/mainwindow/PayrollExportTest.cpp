// The payroll explorer's commands on an imported payroll file: the payments go to the clipboard
// under the explorer's heading (none without rows), and F1 on the explorer's grids opens the
// page of its mode, whichever of its grids has the focus.
#include "ImportOmgeving.h"
#include "../TabGescheiden.h"

#include "mainwindow/DataPaneel.h"
#include "mainwindow/SelectieOpdrachten.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/VerkennerKop.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include <ui/HelpRecorder.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>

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

// An employee's name and a wage component's description as a payroll file may hold them.
struct LastigeTekst {
    const char* naam;
    const char* werknemer;          // the employee's surname as the file writes it
    const char* looncomponent;      // the wage component's description as the file writes it
};

void PrintTo(const LastigeTekst& tekst, std::ostream* uit)
{
    *uit << tekst.naam;
}

class LastigeTekstenTest : public ImportOmgeving, public ::testing::WithParamInterface<LastigeTekst> {
protected:
    // The payments grid as the explorer shows it: its shown columns' captions, then each row.
    static Tabel getoond(const kpw::ucVerkenner& verkenner)
    {
        const QTableView* grid = verkenner.GridObject();
        QAbstractItemModel* model = grid->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        const QHeaderView* kop = grid->horizontalHeader();
        Tabel rijen(1);
        for (int p = 0; p < model->columnCount(); ++p) {
            if (!grid->isColumnHidden(kop->logicalIndex(p)))
                rijen[0].push_back(model->headerData(kop->logicalIndex(p), Qt::Horizontal).toString());
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            rijen.emplace_back();
            for (int p = 0; p < model->columnCount(); ++p) {
                if (!grid->isColumnHidden(kop->logicalIndex(p)))
                    rijen.back().push_back(model->index(r, kop->logicalIndex(p)).data().toString());
            }
        }
        return rijen;
    }
};

// The export of an employee and of a wage component whose texts would break the table, read
// back as a spreadsheet reads it: the heading's lines with each label and value in a field of
// its own, a blank line, the payments' captions and one record per row, all as the explorer
// shows them.
TEST_P(LastigeTekstenTest, HeadingAndPaymentsReadBackAsTheExplorerShowsThem)
{
    QFile bron(QStringLiteral(KPW_MAINWINDOW_FIXTURES "/voorbeeld.xas"));
    ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
    QByteArray xas = bron.readAll();
    xas.replace("<signnm>Visser</signnm>", QByteArray("<signnm>") + GetParam().werknemer + "</signnm>");
    xas.replace("<omslncmp>Salaris</omslncmp>", QByteArray("<omslncmp>") + GetParam().looncomponent + "</omslncmp>");
    QFile lastig(m_dossier + QStringLiteral("/lastig.xas"));
    ASSERT_TRUE(lastig.open(QIODevice::WriteOnly));
    lastig.write(xas);
    lastig.close();
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("lastig.xas"), QStringLiteral("Onderzoek1"));

    for (const char* soort : {"Werknemer", "Looncomponent"}) {
        SCOPED_TRACE(soort);
        toonLoonKnoop(QString::fromLatin1(soort));
        kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
        ASSERT_FALSE(verkenner->Recordset().isNull());
        const kpw::VerkennerKop kop = verkenner->kopGegevens();
        const bool werknemer = soort == std::string("Werknemer");
        Tabel verwacht;
        if (werknemer) {
            ASSERT_TRUE(kop.naam.contains(QString::fromUtf8(GetParam().werknemer).replace(QStringLiteral("&quot;"), QStringLiteral("\""))))
                << kop.naam.toStdString();
            verwacht = {{QStringLiteral("Verkenner werknemers ")},
                        {QStringLiteral("Naam: "), kop.naam},
                        {QStringLiteral("Sofi-nummer: "), kop.sofiNummer},
                        {QStringLiteral("Ingangsdatum: "), kop.ingangsdatum},
                        {QStringLiteral("Einddatum: "), kop.einddatum},
                        {QStringLiteral("Looncomponent dravenhof: "), kop.omschrijvingDV}};
        } else {
            verwacht = {{QStringLiteral("Verkenner looncomponent ")},
                        {QStringLiteral("Looncomponent Dravenhof: "), kop.omschrijvingDV},
                        {QStringLiteral("Identificatie: "), kop.identificatie}};
        }
        ASSERT_EQ(kop.omschrijving, QString::fromUtf8(GetParam().looncomponent).replace(QStringLiteral("&quot;"), QStringLiteral("\"")));
        verwacht.push_back({QStringLiteral("Looncomponent: "), kop.omschrijving, QStringLiteral("Totaal: "), kop.totaal});
        verwacht.push_back({QString()});
        Tabel rijen = getoond(*verkenner);
        ASSERT_GT(rijen.size(), 1u);
        // The export writes every number with two decimals, the period 1 too.
        const auto periode = std::find(rijen[0].begin(), rijen[0].end(), QStringLiteral("Periode")) - rijen[0].begin();
        for (std::size_t r = 1; r < rijen.size(); ++r)
            rijen[r][static_cast<std::size_t>(periode)] += QStringLiteral(",00");
        verwacht.insert(verwacht.end(), rijen.begin(), rijen.end());

        QApplication::clipboard()->clear();
        QTimer::singleShot(0, [] {
            QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
        });
        vind<QPushButton>("knpExporteren")->click();
        const Tabel gelezen = leesTabGescheiden(QApplication::clipboard()->text());
        ASSERT_EQ(gelezen.size(), verwacht.size()) << QApplication::clipboard()->text().toStdString();
        for (std::size_t r = 0; r < verwacht.size(); ++r)
            EXPECT_EQ(QStringList(gelezen[r].begin(), gelezen[r].end()), QStringList(verwacht[r].begin(), verwacht[r].end()))
                << "line " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teksten, LastigeTekstenTest,
    ::testing::Values(LastigeTekst{"LeadingQuote", "&quot;Quote", "Salaris\tbonus"},
                      LastigeTekst{"Tab", "Visser\tde Vries", "&quot;Bonus&quot; december"},
                      LastigeTekst{"LineBreak", "Regel 1\r\nRegel 2", "eerste\ntweede"},
                      LastigeTekst{"TabAndQuote", "\t&quot;Quote", "&quot;\t&quot;"}),
    [](const ::testing::TestParamInfo<LastigeTekst>& info) { return std::string(info.param.naam); });

} // namespace
} // namespace kpwtest
