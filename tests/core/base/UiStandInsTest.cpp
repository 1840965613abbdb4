// The platform stand-ins the core builds on: style numbers, the recorder's answers, the Dutch
// button captions of the message box and the toolkit's Dutch texts, the hourglass, the tab-order chain, twips and the folder look-ups with their fallbacks.
#include <ui/Help.h>
#include <ui/HelpRecorder.h>
#include <ui/MessageRecorder.h>
#include <ui/OverrideCursor.h>
#include <ui/QtTranslations.h>
#include <ui/TabOrder.h>
#include <ui/Twips.h>
#include <ui/UserFolders.h>

#include "../Schermafdruk.h"
#include "Melding.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Sets or clears an environment variable for one scope.
class Omgeving {
public:
    // Saves any current value before the variable is set, or unset when waarde is null.
    Omgeving(const char* naam, const char* waarde) : m_naam(naam)
    {
        if (const char* oud = std::getenv(naam))
            m_oud = oud;
        waarde ? setenv(naam, waarde, 1) : unsetenv(naam);
    }
    // Restores the saved value, or removes the variable if it was unset at construction.
    ~Omgeving() { m_oud ? setenv(m_naam, m_oud->c_str(), 1) : unsetenv(m_naam); }

private:
    // Only the pointer is kept, so the name must outlive the object. The string literals used in
    // these tests do.
    const char* m_naam;
    // Left empty when the variable did not exist at construction.
    std::optional<std::string> m_oud;
};

} // namespace

// The style number is a sum. In this table the low part chooses the buttons (0 Ok, 1 OkCancel, 3
// YesNoCancel, 4 YesNo, 5 RetryCancel) and 16, 32, 48 or 64 chooses the icon. For example, 3 + 64
// gives YesNoCancel with Information.
TEST(UiStandIns, StijlnummerSplitstInKnoppenEnPictogram)
{
    struct Geval {
        int stijl;
        ui::Buttons knoppen;
        ui::Icon pictogram;
    };
    const Geval gevallen[] = {
        {0, ui::Buttons::Ok, ui::Icon::None},
        {16, ui::Buttons::Ok, ui::Icon::Critical},
        {1 + 48, ui::Buttons::OkCancel, ui::Icon::Exclamation},
        {4 + 32, ui::Buttons::YesNo, ui::Icon::Question},
        {3 + 64, ui::Buttons::YesNoCancel, ui::Icon::Information},
        {5 + 256, ui::Buttons::RetryCancel, ui::Icon::None},      // default-button bits are ignored
    };
    // While a recorder exists, showMessageBox calls are captured and answered by it, so the loop
    // never blocks on a box.
    ui::MessageRecorder recorder;
    for (const auto& g : gevallen) {
        ui::showMessageBox("t", "k", g.stijl);
        EXPECT_EQ(recorder.last().buttons, g.knoppen) << g.stijl;
        EXPECT_EQ(recorder.last().icon, g.pictogram) << g.stijl;
    }
}

// Every question names its buttons in Dutch: the request says so, and the real box shows them
// so whatever translations the toolkit has.
TEST(UiStandIns, BerichtKnoppenHetenNederlands)
{
    const struct {
        ui::Buttons knoppen;
        QStringList namen;
    } gevallen[] = {
        {ui::Buttons::Ok, {"OK"}},
        {ui::Buttons::OkCancel, {"OK", "Annuleren"}},
        {ui::Buttons::YesNo, {"Ja", "Nee"}},
        {ui::Buttons::YesNoCancel, {"Ja", "Nee", "Annuleren"}},
        {ui::Buttons::AbortRetryIgnore, {"Afbreken", "Opnieuw", "Negeren"}},
        {ui::Buttons::RetryCancel, {"Opnieuw", "Annuleren"}},
    };
    {
        // The recorder sees the captions the request carries, in the order listed.
        ui::MessageRecorder recorder;
        for (const auto& g : gevallen) {
            ui::showMessageBox("t", "k", g.knoppen, ui::Icon::Question);
            EXPECT_EQ(recorder.last().buttonCaptions, g.namen) << g.namen.join('|').toStdString();
        }
    }
    // With no recorder alive, a real modal box appears. The zero-delay timer fires inside that
    // box's event loop, reads its buttons and clicks one, so showMessageBox can return.
    for (const auto& g : gevallen) {
        QStringList getoond;
        // Only the OkCancel case saves an image, under the given file name.
        const bool bewaar = g.knoppen == ui::Buttons::OkCancel;
        QTimer::singleShot(0, [&getoond, bewaar] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* knop : box->buttons())
                getoond << knop->text();
            if (bewaar)
                bewaarSchermafdruk(*box, QStringLiteral("bericht_verwijderen.png"));
            // Any click ends the modal loop; which answer it gives is not checked here.
            box->buttons().front()->click();
        });
        ui::showMessageBox(QStringLiteral("Weet u zeker dat u Jaar wilt verwijderen?"), QStringLiteral("Gegevens verwijderen"),
                           g.knoppen, ui::Icon::Question);
        // Both lists are sorted, because the box may lay out its buttons in its own order.
        getoond.sort();
        QStringList verwacht = g.namen;
        verwacht.sort();
        EXPECT_EQ(getoond, verwacht);
    }
}

// A longer text goes behind the box's details button: the seam hands it to a recorder, and the
// real box shows it there, its own text left short.
TEST(UiStandIns, BerichtMetDetails)
{
    // The counts cycle 2, 3, 4, 1, so the 300 names sum to 75 × 10 = 750 occurrences. The text
    // shown below relies on this.
    QStringList namen;
    for (int i = 1; i <= 300; ++i)
        namen << QStringLiteral("notitie%1 (%2 keer)").arg(i).arg(i % 4 + 1);
    const QString details = namen.join(QStringLiteral("\r\n"));
    {
        ui::MessageRecorder recorder;
        // The short text and the details reach the recorder separately, and vbExclamation becomes
        // the Exclamation icon.
        kpw::ToonMeldingMetDetails(QStringLiteral("Kort"), details, kpw::vbExclamation, QStringLiteral("Waarschuwing"));
        EXPECT_EQ(recorder.last().text, "Kort");
        EXPECT_EQ(recorder.last().details, details);
        EXPECT_EQ(recorder.last().icon, ui::Icon::Exclamation);
        // A box shown without details records an empty details string.
        ui::showMessageBox(QStringLiteral("Zonder"), QStringLiteral("k"), kpw::vbOKOnly);
        EXPECT_EQ(recorder.last().details, "");
    }
    QString getoond;
    // As above, the timer runs inside the real box's modal loop.
    QTimer::singleShot(0, [&getoond] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        getoond = box->detailedText();
        for (QAbstractButton* knop : box->buttons()) {
            // Every button with ActionRole is clicked.
            if (box->buttonRole(knop) == QMessageBox::ActionRole)
                knop->click();      // the details open
        }
        // Lets the box lay out the opened details before the image is saved.
        QApplication::processEvents();
        bewaarSchermafdruk(*box, QStringLiteral("bericht_met_details.png"));
        // Ok closes the box, which lets ToonMeldingMetDetails return.
        box->button(QMessageBox::Ok)->click();
    });
    // The shown text lists the first 25 names. Their counts sum to 6 × 10 + 2 = 62, which leaves
    // 750 − 62 = 688 occurrences over 275 names, the figures written in the message.
    kpw::ToonMeldingMetDetails(QStringLiteral("Tijdens het inlezen zijn de volgende onbekende elementen overgeslagen:\r\n")
                                   + namen.mid(0, 25).join(QStringLiteral("\r\n"))
                                   + QStringLiteral("\r\n... en nog 275 andere namen (688 keer)\r\n\r\nIn totaal 750 "
                                                    "elementen met 300 verschillende namen; de details noemen elke naam met "
                                                    "zijn aantal."),
                               details, kpw::vbExclamation, QStringLiteral("Waarschuwing"));
    // The box keeps the lines, with its own line ends.
    EXPECT_EQ(getoond, QString(details).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The toolkit's own texts (the standard buttons of its dialogs, its context menus) read Dutch
// once its translations are installed.
TEST(UiStandIns, QtTekstenInHetNederlands)
{
    // The test is skipped when Qt's Dutch catalogue is absent, so the result does not depend on
    // what the machine has installed.
    const QString pad = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_nl.qm");
    if (!QFileInfo::exists(pad))
        GTEST_SKIP() << "Qt's Dutch translations are not installed: " << pad.toStdString();
    ASSERT_TRUE(ui::installQtTranslations(*QCoreApplication::instance()));
    // A repeated install must also report success.
    EXPECT_TRUE(ui::installQtTranslations(*QCoreApplication::instance()));
    QDialogButtonBox knoppen(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    // '&' is removed because a mnemonic may mark one letter of the caption.
    EXPECT_EQ(knoppen.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Annuleren"));
    EXPECT_EQ(knoppen.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Ja"));
    EXPECT_EQ(knoppen.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Nee"));
    QLineEdit vak;
    // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(vak.createStandardContextMenu());
    QStringList teksten;
    for (const QAction* actie : menu->actions())
        teksten << actie->text();
    // Only checks that the English "Select All" is gone, not which Dutch text replaced it.
    EXPECT_FALSE(teksten.filter(QStringLiteral("Select All")).size()) << teksten.join('|').toStdString();
}

// F1 follows the keyboard focus only: a widget without a page of its own or of a container
// opens the contents, wherever the mouse rests.
TEST(UiStandIns, HelpToetsVolgtAlleenDeFocus)
{
    // Captures help requests, so count and last context can be checked.
    ui::HelpRecorder help;
    QWidget venster;
    venster.resize(300, 200);
    auto* metPagina = new QPushButton(QStringLiteral("Kaart"), &venster);
    metPagina->setGeometry(10, 10, 120, 30);
    // HelpContextID holds the page number a widget asks for; a request for no page gives context
    // 0.
    metPagina->setProperty("HelpContextID", 260);
    auto* paneel = new QWidget(&venster);
    paneel->setGeometry(10, 60, 280, 120);
    paneel->setProperty("HelpContextID", 150);
    auto* inPaneel = new QLineEdit(paneel);
    auto* zonder = new QLineEdit(&venster);
    zonder->setGeometry(140, 10, 120, 30);
    // F1 handling is installed on the window. The lambda supplies the help file name.
    ui::installHelpKey(&venster, [] { return QStringLiteral("KPW.html"); });
    venster.show();
    QApplication::setActiveWindow(&venster);
    // The mouse rests on metPagina throughout, so a context of 0 for zonder shows the mouse
    // position is ignored.
    QCursor::setPos(metPagina->mapToGlobal(metPagina->rect().center()));
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), metPagina);
    const struct {
        QWidget* focus;
        int context;
    } gevallen[] = {{zonder, 0}, {inPaneel, 150}, {metPagina, 260}};
    for (const auto& g : gevallen) {
        g.focus->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(g.focus, Qt::Key_F1);
        // Each key press must yield exactly one request.
        ASSERT_EQ(help.count(), 1);
        EXPECT_EQ(help.last().context, g.context);
        help.clear();
    }
}

TEST(UiStandIns, RecorderAntwoordtOpVolgordeEnHerstelt)
{
    {
        // Recorders nest: the inner one takes every call while it lives, and the outer one resumes
        // after the inner is destroyed.
        ui::MessageRecorder buiten;
        {
            ui::MessageRecorder binnen;
            // Queued answers are used first, one per call. Once the queue is empty, the default
            // answer is given.
            binnen.queueAnswer(ui::Answer::Cancel);
            binnen.setDefaultAnswer(ui::Answer::Yes);
            EXPECT_EQ(ui::showMessageBox("a", "t", ui::Buttons::OkCancel, ui::Icon::None), ui::Answer::Cancel);
            EXPECT_EQ(ui::showMessageBox("b", "t", ui::Buttons::YesNo, ui::Icon::None), ui::Answer::Yes);
            EXPECT_EQ(binnen.count(), 2);
        }
        // The outer recorder has no queue and no default, and answers Ok to an Ok-only box.
        EXPECT_EQ(ui::showMessageBox("c", "t", ui::Buttons::Ok, ui::Icon::None), ui::Answer::Ok);
        ASSERT_EQ(buiten.count(), 1);
        EXPECT_EQ(buiten.last().text, "c");
    }
}

TEST(UiStandIns, ZandloperEnTerugNaarStandaard)
{
    {
        // WaitCursor sets a wait-shaped override cursor and removes it at the end of its scope.
        ui::WaitCursor wacht;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ui::WaitCursor wacht;
        // restoreDefaultCursor clears the override before the WaitCursor's destructor runs.
        ui::restoreDefaultCursor();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }                                                   // no second pop after a reset
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The chain follows the list, not the order in which the widgets were made.
TEST(UiStandIns, TabVolgordeVolgtDeLijst)
{
    QWidget form;
    auto* a = new QLineEdit(&form);
    auto* b = new QLineEdit(&form);
    auto* c = new QLineEdit(&form);
    // The chain follows the list a→c→b, although the widgets were made in the order a, b, c.
    ui::chainTabOrder({a, c, b});
    EXPECT_EQ(a->nextInFocusChain(), c);
    EXPECT_EQ(c->nextInFocusChain(), b);
}

TEST(UiStandIns, Twips)
{
    // 1440 twips map to 96 pixels, so one pixel is 15 twips, and results round to nearest. 7/15 ≈
    // 0.47 gives 0, 8/15 ≈ 0.53 gives 1, and −8 mirrors to −1.
    EXPECT_EQ(ui::twipsToPixels(1440), 96);
    EXPECT_EQ(ui::twipsToPixels(7), 0);
    EXPECT_EQ(ui::twipsToPixels(8), 1);
    EXPECT_EQ(ui::twipsToPixels(-8), -1);
    EXPECT_EQ(ui::pixelsToTwips(96), 1440);
    // A round trip keeps the pixel count: 123 pixels become 1845 twips and then 123 again.
    EXPECT_EQ(ui::twipsToPixels(ui::pixelsToTwips(123)), 123);
}

TEST(UiStandIns, MappenEnGebruikerMetTerugval)
{
    {
        // homeFolder drops the trailing slash of HOME, and userName reads USER.
        Omgeving home("HOME", "/home/iemand/");
        Omgeving user("USER", "iemand");
        EXPECT_EQ(ui::homeFolder(), "/home/iemand");
        EXPECT_EQ(ui::userName(), "iemand");
    }
    {
        // With HOME unset, homeFolder still finds a non-empty path. With USER unset, userName
        // falls back to LOGNAME.
        Omgeving home("HOME", nullptr);
        Omgeving user("USER", nullptr);
        Omgeving logname("LOGNAME", "inlog");
        EXPECT_FALSE(ui::homeFolder().empty());
        EXPECT_EQ(ui::userName(), "inlog");
    }
    {
        // Either the fixed folder /var/lib/kalpawerk or the first XDG_DATA_DIRS entry without its
        // trailing slash is accepted.
        Omgeving xdg("XDG_DATA_DIRS", "/opt/data/:/usr/share");
        const std::string gedeeld = ui::sharedDataFolder();
        EXPECT_TRUE(gedeeld == "/var/lib/kalpawerk" || gedeeld == "/opt/data") << gedeeld;
    }
    {
        // With XDG_DATA_DIRS unset, /usr/local/share is accepted in place of the first entry.
        Omgeving xdg("XDG_DATA_DIRS", nullptr);
        const std::string gedeeld = ui::sharedDataFolder();
        EXPECT_TRUE(gedeeld == "/var/lib/kalpawerk" || gedeeld == "/usr/local/share") << gedeeld;
    }
    // programFolder must be the folder that holds the kpwcore_tests binary.
    const std::string programma = ui::programFolder();
    EXPECT_TRUE(std::filesystem::exists(programma + "/kpwcore_tests")) << programma;
}
