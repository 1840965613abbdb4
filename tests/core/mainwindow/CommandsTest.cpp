// The main window's commands of the bottom frame and the Help menu: the ledger export from the
// grid (heading with the table, date and selection, rows in the grid's order), the explanation window, F1 on every widget
// with a help context id, the contents, the About box, the help file built from its pages, and
// the shared command runner that keeps a failing command's exception in.
#include "HoofdschermOmgeving.h"
#include "../../Schermafdruk.h"

#include "Algemeen.h"
#include "import/dlg_Toelichting.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/HoofdschermOpdrachten.h"
#include "mainwindow/OpdrachtUitvoerder.h"
#include "mainwindow/SelectieOpdrachten.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"

#include <ui/Help.h>
#include <ui/HelpRecorder.h>
#include <ui/HelpWindow.h>
#include <ui/UserFolders.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <stdexcept>

namespace kpwtest {
namespace {

// Fixture on top of the main-window environment. m_help takes each help request in place of the
// help window, so tests read the context id and file that F1 or a menu command asked for.
class CommandsTest : public HoofdschermOmgeving {
protected:
    // Replaces the Mutaties table of a fresh ADF data set with four typed columns and two rows.
    // MEM fills every column, while KAS has NULL in all but its code, so export tests see number,
    // integer and date formatting as well as empty values.
    void maakMutaties(const std::string& naam)
    {
        maakDataSet(naam, "ADF");
        grootboekSql("DROP TABLE [" + naam + "_Mutaties];"
                     "CREATE TABLE [" + naam + "_Mutaties](dagboekcode TEXT(20) COLLATE NOCASE, debet DOUBLE, "
                     "aantal LONG, datum DATETIME);"
                     "INSERT INTO [" + naam + "_Mutaties] VALUES('MEM', 1234.5, 3, '2024-03-31'), "
                     "('KAS', NULL, NULL, NULL);");
    }

    // Runs `doe` on the modal dialog the next command opens, then closes it.
    template <typename Doe>
    static void bijDialoog(Doe doe)
    {
        // A zero timer fires once the event loop turns, which happens inside the modal loop of the
        // dialog that the next command opens. So bijDialoog must be called before the click, not
        // after it.
        QTimer::singleShot(0, [doe] {
            QWidget* dialoog = QApplication::activeModalWidget();
            // An ASSERT inside the lambda only leaves the lambda; the test itself carries on.
            ASSERT_NE(dialoog, nullptr);
            doe(dialoog);
            // The dialog is closed only if doe left it open, for example after reading it without
            // pressing a button. Otherwise the command's modal loop would never return.
            if (dialoog->isVisible())
                dialoog->close();
        });
    }

    // Presses F1 with the focus on the widget.
    void f1Op(QWidget* widget)
    {
        // The window is made active before the focus is set, so the focus call lands on the
        // application's focus widget rather than on an inactive window.
        venster()->activateWindow();
        QApplication::setActiveWindow(venster());
        widget->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(widget, Qt::Key_F1);
    }

    // Records each help request as a context and a file; tests clear it before each check and
    // count the entries afterwards.
    ui::HelpRecorder m_help;
};

TEST_F(CommandsTest, LedgerExportPutsHeadingWithTableDateAndSelectionAboveTheRows)
{
    // Rows MEM (debet 1234.5) and KAS (NULL), inserted in that order.
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    // The rows go in the order the auditor sorted the grid on.
    kpw::GridModel* model = kpw::GridViewHulp::model(vind<QTableView>("DGridOverzicht"));
    // After this sort, KAS with its NULL debet comes before MEM, the reverse of the insert order.
    // The expected text therefore proves that the export follows the grid and not the table.
    ASSERT_TRUE(model->sorteer(model->kolomVan(QStringLiteral("debet")), false));
    // Cleared so that old clipboard text cannot satisfy the check below.
    QApplication::clipboard()->clear();
    bijDialoog([](QWidget* dialoog) {
        EXPECT_EQ(dialoog->objectName(), QStringLiteral("dlg_ExportRichting"));
        bewaarSchermafdruk(*dialoog, QStringLiteral("exporteren.png"));
        // OK accepts the dialog's default choice, which the expected text shows to be the
        // clipboard.
        dialoog->findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    });
    vind<QPushButton>("knpExporteren")->click();

    // The date is taken at run time in the locale's short format, so the heading matches on any
    // day.
    const QString datum = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Lines end in CRLF. A NULL double becomes 0,00, while a NULL integer or date stays empty.
    // 1234.5 becomes 1.234,50 and the date becomes 31-03-2024. With no selection in force, the
    // heading reads "Toon alle gegevens".
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Gegevens: Mutaties van x\r\nDatum: ") + datum
                  + QStringLiteral("\r\nToon alle gegevens\r\n\r\n"
                                   "dagboekcode\tdebet\taantal\tdatum\r\n"
                                   "KAS\t0,00\t\t\r\n"
                                   "MEM\t1.234,50\t3\t31-03-2024\r\n"));
    // Exactly one message is expected: the notice that the data went to the clipboard, with no
    // question, since two rows is far below the limit.
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Gegevens zijn op het klembord gezet."));
}

// The question of a large export counts every row of the table, not the rows the grid has
// read so far: 64999 rows go without it, 65000 ask, and Cancel leaves the clipboard.
TEST_F(CommandsTest, LedgerExportAsksFrom65000RowsOfTheTable)
{
    maakDataSet("x", "ADF");
    ASSERT_NE(start(), nullptr);
    // Fills only the first column with n rows R1..Rn through a recursive CTE, after emptying the
    // table.
    const auto vulTot = [](int n) {
        ASSERT_TRUE(kpw::gDatabase->Execute("DELETE FROM x_Mutaties; INSERT INTO x_Mutaties WITH RECURSIVE r(i) AS "
                                            "(SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < "
                                            + std::to_string(n) + ") SELECT 'R' || i FROM r;"));
    };
    const QString vraag = QStringLiteral("Het aantal te exporteren regels is groter dan 65000\r\nGebruik bijvoorbeeld "
                                         "MS Access 97 voor het benaderen van gegevens. Wilt u doorgaan?");
    const QString voor = QStringLiteral("ongewijzigd");
    const struct {
        int rijen;
        bool vraag;
    } gevallen[] = {{64999, false}, {65000, true}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.rijen);
        vulTot(g.rijen);
        // Clicking another table and then back reloads the grid, so it reflects the new row count.
        klik(kpw::DataSetBomen::kTabADF, "Dagboeken_x");
        klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
        // The grid has read fewer rows than the table holds, so passing the limit proves that the
        // count comes from the table.
        ASSERT_LT(kpw::GridViewHulp::model(vind<QTableView>("DGridOverzicht"))->rowCount(), g.rijen);
        // A sentinel text that must survive when the question is cancelled.
        QApplication::clipboard()->setText(voor);
        m_meldingen.clear();
        // In the 64999 case Ok answers the first message, which the test then expects not to be
        // the question. In the 65000 case Cancel answers the question.
        m_meldingen.queueAnswer(g.vraag ? ui::Answer::Cancel : ui::Answer::Ok);
        bijDialoog([](QWidget* dialoog) { dialoog->findChild<QPushButton*>(QStringLiteral("knpOK"))->click(); });
        vind<QPushButton>("knpExporteren")->click();
        ASSERT_GE(m_meldingen.count(), 1);
        // Only the first message is compared with the question text.
        EXPECT_EQ(m_meldingen.messages()[0].text == vraag, g.vraag);
        if (g.vraag) {
            EXPECT_EQ(QApplication::clipboard()->text(), voor);
        } else {
            // Every data row starts right after a CRLF with R, and no heading line does, so 64999
            // rows give 64999 matches.
            EXPECT_EQ(QApplication::clipboard()->text().count(QStringLiteral("\r\nR")), g.rijen);
        }
    }
}

TEST_F(CommandsTest, ExplanationShowsTheSelectionInForceElseAllData)
{
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    // Forty lines of over 1300 characters, far more than the text box shows without scrolling.
    const QString lang = QStringLiteral("Toon de velden dagboekcode, debet\r\nwaarbij debet groter is dan 100\r\n")
                             .repeated(20);
    // The description is shown only when a criterion is in force and the description is non-empty.
    // An empty description or no criteria falls back to "Toon alle gegevens".
    const struct {
        bool criteria;
        QString omschrijving;
        QString getoond;
    } gevallen[] = {
        {false, lang, QStringLiteral("Toon alle gegevens")},
        {true, QString(), QStringLiteral("Toon alle gegevens")},
        {true, lang, lang},
    };
    for (const auto& g : gevallen) {
        kpw::WisSelectieCriteria();
        if (g.criteria) {
            // One empty criterion on debet is enough to count as a selection in force.
            ASSERT_TRUE(kpw::gSelectieCriteria.Add("debet", std::make_shared<kpw::SelectieCriteria>()));
        }
        venster()->setSelectieOmschrijving(g.omschrijving);
        QString getoond;
        bool alleenLezen = false;
        bool schuift = false;
        bijDialoog([&](QWidget* dialoog) {
            EXPECT_EQ(dialoog->windowTitle(), QStringLiteral("Toelichting"));
            auto* tekst = dialoog->findChild<QPlainTextEdit*>(QStringLiteral("txtSelectieCriteria"));
            getoond = tekst->toPlainText();
            alleenLezen = tekst->isReadOnly();
            // A scroll bar maximum above zero means the text overflows the box.
            schuift = tekst->verticalScrollBar()->maximum() > 0;
            if (g.criteria && !g.omschrijving.isEmpty()) {
                bewaarSchermafdruk(*dialoog, QStringLiteral("toelichting.png"));
            }
            // Enter closes it, as the default button.
            QTest::keyClick(dialoog, Qt::Key_Return);
            EXPECT_FALSE(dialoog->isVisible());
        });
        vind<QPushButton>("knpToelichting")->click();
        // QPlainTextEdit holds line breaks as LF, so the expected CRLF text is converted before
        // comparing.
        EXPECT_EQ(getoond, QString(g.getoond).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_TRUE(alleenLezen);
        // The 100-character threshold separates the two texts: "Toon alle gegevens" (18
        // characters) fits, and the long text scrolls.
        EXPECT_EQ(schuift, getoond.size() > 100);
    }
    kpw::WisSelectieCriteria();
}

TEST_F(CommandsTest, ExplanationIsAFixedWindowThatClosesWithEscape)
{
    kpw::dlg_Toelichting dlg;
    dlg.setToelichting(QStringLiteral("Toon alle gegevens"));
    dlg.show();
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.size(), dlg.minimumSize());
    // Escape rejects the dialog, which hides it.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(CommandsTest, F1OpensTheHelpFileAtTheContextOfTheNearestWidget)
{
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    // The help file is expected beside the program, under this fixed name.
    const QString bestand = QString::fromStdString(ui::programFolder()) + QStringLiteral("/KPW.html");
    // Each F1 must give exactly one request, naming the widget's context and the program's help
    // file.
    const auto verwacht = [&](QWidget* widget, int context) {
        ASSERT_NE(widget, nullptr);
        m_help.clear();
        f1Op(widget);
        ASSERT_EQ(m_help.count(), 1) << widget->objectName().toStdString();
        EXPECT_EQ(m_help.last().context, context) << widget->objectName().toStdString();
        EXPECT_EQ(m_help.last().file, bestand);
    };
    klik(kpw::DataSetBomen::kTabADF, "Root_x");
    // Root node selected: the toolbar's import and delete buttons have their own contexts.
    verwacht(vind<QWidget>("knp_Importeren"), 90);
    verwacht(vind<QWidget>("knp_Verwijderen"), 111);
    const struct {
        const char* knoop;
        int context;
    } tabellen[] = {{"Dagboeken_x", 130}, {"Grootboekrekeningen_x", 140}, {"Mutaties_x", 150}, {"Relaties_x", 160}};
    for (const auto& t : tabellen) {
        klik(kpw::DataSetBomen::kTabADF, t.knoop);
        // The grid's context depends on the table it shows: 130, 140, 150 or 160.
        verwacht(vind<QTableView>("DGridOverzicht"), t.context);
    }
    // A table with rows: every button of the frame is enabled.
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    verwacht(vind<QPushButton>("knpNieuweSelectie"), 190);
    verwacht(vind<QPushButton>("knpExporteren"), 240);
    verwacht(vind<QPushButton>("knpToelichting"), 250);
    verwacht(vind<QPushButton>("knpKaart"), 260);
    // A widget without a context of its own or of a container: the contents.
    verwacht(gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabADF), 0);
}

// A double is exported as its column shows it: an exchange rate with its six decimals,
// amounts with two.
TEST_F(CommandsTest, LedgerExportWritesTheRateWithTheDecimalsItsColumnShows)
{
    maakDataSet("x", "ADF");
    grootboekSql("DROP TABLE [x_Mutaties];"
                 "CREATE TABLE [x_Mutaties](dagboekcode TEXT(20) COLLATE NOCASE, bedrag DOUBLE, koers DOUBLE);"
                 "INSERT INTO [x_Mutaties] VALUES('MEM', 1234.5, 1.234567), ('KAS', 2, NULL);");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    const kpw::GridModel* model = kpw::GridViewHulp::model(vind<QTableView>("DGridOverzicht"));
    // The grid shows the koers column with six decimals; the export below must match it.
    ASSERT_EQ(model->data(model->index(0, 2)).toString(), QStringLiteral("1,234567"));
    bijDialoog([](QWidget* dialoog) { dialoog->findChild<QPushButton*>(QStringLiteral("knpOK"))->click(); });
    vind<QPushButton>("knpExporteren")->click();
    const QString tekst = QApplication::clipboard()->text();
    // bedrag 2 becomes 2,00, and the NULL koers becomes 0,000000 with its column's six decimals.
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("dagboekcode\tbedrag\tkoers\r\n"
                                              "MEM\t1.234,50\t1,234567\r\n"
                                              "KAS\t2,00\t0,000000\r\n")))
        << tekst.toStdString();
}

// A right click on the menu bar (on a menu title or beside the menus), on the toolbar or on one
// of its buttons opens no menu: the window's own would offer one item under the toolbar's object
// name that hides the toolbar, and with it the import and delete buttons, until the next start.
TEST_F(CommandsTest, ARightClickOnTheMenuBarOrToolbarOffersNothingThatHidesACommand)
{
    kpw::wnd_Hoofdscherm* scherm = start();
    ASSERT_NE(scherm, nullptr);
    auto* werkbalk = vind<QToolBar>("tlb_Hoofdscherm");
    ASSERT_NE(werkbalk, nullptr);
    QMenuBar* balk = scherm->menuBar();
    // The first menu's title rectangle; its centre is a point on a menu title.
    const QRect gegevens = balk->actionGeometry(balk->actions().front());
    struct Plek {
        QWidget* doel;
        QPoint punt;
    };
    // Five places: a menu title, the empty right end of the menu bar, the empty right end of the
    // toolbar, and the first and last toolbar buttons.
    const Plek plekken[] = {
        {balk, gegevens.center()},
        {balk, QPoint(balk->width() - 2, balk->height() / 2)},
        {werkbalk, QPoint(werkbalk->width() - 2, werkbalk->height() / 2)},
        {werkbalk->widgetForAction(werkbalk->actions().front()), QPoint(2, 2)},
        {werkbalk->widgetForAction(werkbalk->actions().back()), QPoint(2, 2)},
    };
    for (const Plek& p : plekken) {
        ASSERT_NE(p.doel, nullptr);
        SCOPED_TRACE(p.doel->objectName().toStdString());
        QString menu;
        // A popup opened by the event runs its own loop, in which this timer fires; it collects
        // the popup's action texts and then closes it.
        QTimer::singleShot(0, [&menu] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (const QAction* a : popup->actions())
                    menu += a->text() + QLatin1Char(' ');
                popup->close();
            }
        });
        // The event carries both the local point and its global position, as a real right click
        // would.
        QContextMenuEvent klik(QContextMenuEvent::Mouse, p.punt, p.doel->mapToGlobal(p.punt));
        QApplication::sendEvent(p.doel, &klik);
        // When no popup blocks, this runs the queued timer, which then finds no popup and adds
        // nothing.
        QApplication::processEvents();
        // An empty string means either no popup opened or a popup with no actions.
        EXPECT_EQ(menu.toStdString(), "");
    }
    // The window's own popup menu for toolbars and docks is expected to be null.
    EXPECT_EQ(scherm->createPopupMenu(), nullptr);
    EXPECT_TRUE(werkbalk->isVisible());
    for (const char* knop : {"knp_Importeren", "knp_Verwijderen"})
        EXPECT_TRUE(vind<QWidget>(knop)->isVisible()) << knop;
}

TEST_F(CommandsTest, ContentsAndAboutBoxFromTheHelpMenu)
{
    ASSERT_NE(start(), nullptr);
    // The contents command asks for context 0.
    gebied<kpw::HoofdschermOpdrachten>().mHelpBestand()->trigger();
    ASSERT_EQ(m_help.count(), 1);
    EXPECT_EQ(m_help.last().context, 0);

    QString getoond;
    bool modaal = false;
    // Records which dialog the About command opens and whether it is modal.
    bijDialoog([&](QWidget* dialoog) {
        getoond = dialoog->objectName();
        modaal = dialoog->isModal();
    });
    gebied<kpw::HoofdschermOpdrachten>().mInfo()->trigger();
    EXPECT_EQ(getoond, QStringLiteral("dlg_info"));
    EXPECT_TRUE(modaal);
}

TEST_F(CommandsTest, HelpFileHasAPagePerContextAndTheWindowOpensAtIt)
{
    const QString bestand = QString::fromStdString(ui::programFolder()) + QStringLiteral("/KPW.html");
    QFile html(bestand);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString inhoud = QString::fromUtf8(html.readAll());
    // Context ids that the help file must cover, each with an anchor ctxN directly before an h2
    // heading and a link to it in the contents list.
    const int contexten[] = {90, 111, 130, 140, 150, 160, 170, 180, 190, 240, 250, 260};
    for (const int context : contexten) {
        EXPECT_TRUE(inhoud.contains(QStringLiteral("<a name=\"ctx%1\"></a><h2>").arg(context))) << context;
        EXPECT_TRUE(inhoud.contains(QStringLiteral("<li><a href=\"#ctx%1\">").arg(context))) << context;
    }
    EXPECT_TRUE(inhoud.contains(QStringLiteral("<a name=\"inhoud\"></a><h2>Inhoudsopgave</h2>")));
    // The import page asks a name of every kind of file; the card page reads plainly.
    EXPECT_TRUE(inhoud.contains(QStringLiteral("bij een loonadministratie is het de naam van het onderzoek")));
    // This phrase must be absent from the card page.
    EXPECT_FALSE(inhoud.contains(QStringLiteral("elk veld onder elkaar met zijn naam")));

    // The real window, without the recorder: at the page of the context, then the contents.
    ui::HelpHandler opname = ui::setHelpHandler({});
    // With no handler set, showHelp opens the real window at anchor ctx250.
    ui::showHelp(bestand, 250);
    ui::HelpWindow* venster = ui::HelpWindow::instance();
    EXPECT_TRUE(venster->isVisible());
    EXPECT_EQ(venster->browser()->source().fragment(), QStringLiteral("ctx250"));
    EXPECT_TRUE(venster->browser()->toPlainText().contains(QStringLiteral("Toelichting beschrijft in woorden")));
    // Gives the window time to paint before the screenshot.
    QTest::qWait(50);
    bewaarSchermafdruk(*venster, QStringLiteral("help.png"));
    venster->findChild<QPushButton*>(QStringLiteral("knpInhoudsopgave"))->click();
    EXPECT_EQ(venster->browser()->source().fragment(), QStringLiteral("inhoud"));
    venster->close();
    // Puts back the handler that setHelpHandler returned, so the recorder receives requests again.
    ui::setHelpHandler(std::move(opname));
}

TEST(CommandRunnerTest, AFailingCommandIsReportedUnderItsTitleAndTheWindowPutRight)
{
    // Takes the message that the runner shows for the failure.
    ui::MessageRecorder meldingen;
    kpw::OpdrachtUitvoerder uitvoerder;
    QSignalSpy klaar(&uitvoerder, &kpw::OpdrachtUitvoerder::opdrachtKlaar);
    bool hersteld = false;
    bool genest = false;
    // The arguments are the command, the title for a failure message, and a step that restores the
    // window after a failure.
    uitvoerder.voerUit(
        [&] {
            // The cursor set here is expected to be gone after the failure.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // One command at a time: a second one meanwhile does not run.
            uitvoerder.voerUit([&] { genest = true; }, QStringLiteral("Fout"));
            EXPECT_TRUE(uitvoerder.bezig());
            // A std::runtime_error is expected to produce the generic unknown-error text under the
            // given title.
            throw std::runtime_error("kapot");
        },
        QStringLiteral("Probleem"), [&] { hersteld = true; });
    // The nested command was refused while the first was busy, not run afterwards.
    EXPECT_FALSE(genest);
    EXPECT_TRUE(hersteld);
    EXPECT_FALSE(uitvoerder.bezig());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // opdrachtKlaar fires once, even when the command fails.
    EXPECT_EQ(klaar.count(), 1);
    ASSERT_EQ(meldingen.count(), 1);
    EXPECT_EQ(meldingen.last().text,
              QStringLiteral("Er is een onbekende fout opgetreden.\r\nNeem a.u.b. contact op met de helpdesk!"));
    EXPECT_EQ(meldingen.last().title, QStringLiteral("Probleem"));
    EXPECT_EQ(meldingen.last().icon, ui::Icon::Critical);
}

} // namespace
} // namespace kpwtest
