// The platform stand-ins the core builds on: style numbers, the recorder's answers, the
// hourglass, the tab-order chain, twips and the folder look-ups with their fallbacks.
#include <ui/MessageRecorder.h>
#include <ui/OverrideCursor.h>
#include <ui/TabOrder.h>
#include <ui/Twips.h>
#include <ui/UserFolders.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// Sets or clears an environment variable for one scope.
class Omgeving {
public:
    // Saves the old value first so the destructor can put it back; a null waarde removes the
    // variable.
    Omgeving(const char* naam, const char* waarde) : m_naam(naam)
    {
        if (const char* oud = std::getenv(naam))
            m_oud = oud;
        waarde ? setenv(naam, waarde, 1) : unsetenv(naam);
    }
    // Puts the saved value back or removes a variable that was absent; m_naam points at the
    // caller's string, here literals that outlive the object.
    ~Omgeving() { m_oud ? setenv(m_naam, m_oud->c_str(), 1) : unsetenv(m_naam); }

private:
    const char* m_naam;
    std::optional<std::string> m_oud;
};

} // namespace

TEST(UiStandIns, StijlnummerSplitstInKnoppenEnPictogram)
{
    struct Geval {
        int stijl;
        ui::Buttons knoppen;
        ui::Icon pictogram;
    };
    // Each style is a button code (0, 1, 3, 4, 5) plus an icon code (16, 32, 48, 64); the 256 in
    // the last case leaves the split unchanged.
    const Geval gevallen[] = {
        {0, ui::Buttons::Ok, ui::Icon::None},
        {16, ui::Buttons::Ok, ui::Icon::Critical},
        {1 + 48, ui::Buttons::OkCancel, ui::Icon::Exclamation},
        {4 + 32, ui::Buttons::YesNo, ui::Icon::Question},
        {3 + 64, ui::Buttons::YesNoCancel, ui::Icon::Information},
        {5 + 256, ui::Buttons::RetryCancel, ui::Icon::None},      // default-button bits are ignored
    };
    // The recorder catches the boxes so no dialog appears; each call's result is read back through
    // last().
    ui::MessageRecorder recorder;
    for (const auto& g : gevallen) {
        ui::showMessageBox("t", "k", g.stijl);
        EXPECT_EQ(recorder.last().buttons, g.knoppen) << g.stijl;
        EXPECT_EQ(recorder.last().icon, g.pictogram) << g.stijl;
    }
}

TEST(UiStandIns, RecorderAntwoordtOpVolgordeEnHerstelt)
{
    {
        // While binnen lives it takes every box; once it ends buiten receives them again, so
        // buiten counts only "c".
        ui::MessageRecorder buiten;
        {
            ui::MessageRecorder binnen;
            binnen.queueAnswer(ui::Answer::Cancel);
            binnen.setDefaultAnswer(ui::Answer::Yes);
            // The queued answer is used first, then the default answer for every box after it.
            EXPECT_EQ(ui::showMessageBox("a", "t", ui::Buttons::OkCancel, ui::Icon::None), ui::Answer::Cancel);
            EXPECT_EQ(ui::showMessageBox("b", "t", ui::Buttons::YesNo, ui::Icon::None), ui::Answer::Yes);
            EXPECT_EQ(binnen.count(), 2);
        }
        // With nothing queued or set, the outer recorder answers Ok for an OK box.
        EXPECT_EQ(ui::showMessageBox("c", "t", ui::Buttons::Ok, ui::Icon::None), ui::Answer::Ok);
        ASSERT_EQ(buiten.count(), 1);
        EXPECT_EQ(buiten.last().text, "c");
    }
}

TEST(UiStandIns, ZandloperEnTerugNaarStandaard)
{
    {
        // WaitCursor sets the wait shape for its lifetime and removes it when it ends.
        ui::WaitCursor wacht;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ui::WaitCursor wacht;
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
    // Created a, b, c but chained a, c, b, so focus goes a to c to b.
    ui::chainTabOrder({a, c, b});
    EXPECT_EQ(a->nextInFocusChain(), c);
    EXPECT_EQ(c->nextInFocusChain(), b);
}

TEST(UiStandIns, Twips)
{
    // 1440 twips to 96 pixels is 15 twips per pixel; 7 gives 0 and 8 gives 1, so values round to
    // nearest, and -8 gives -1 the same way.
    EXPECT_EQ(ui::twipsToPixels(1440), 96);
    EXPECT_EQ(ui::twipsToPixels(7), 0);
    EXPECT_EQ(ui::twipsToPixels(8), 1);
    EXPECT_EQ(ui::twipsToPixels(-8), -1);
    EXPECT_EQ(ui::pixelsToTwips(96), 1440);
    // 123 pixels give 1845 twips, which convert back exactly.
    EXPECT_EQ(ui::twipsToPixels(ui::pixelsToTwips(123)), 123);
}

TEST(UiStandIns, MappenEnGebruikerMetTerugval)
{
    {
        Omgeving home("HOME", "/home/iemand/");
        Omgeving user("USER", "iemand");
        // The trailing slash of HOME is dropped.
        EXPECT_EQ(ui::homeFolder(), "/home/iemand");
        EXPECT_EQ(ui::userName(), "iemand");
    }
    {
        Omgeving home("HOME", nullptr);
        Omgeving user("USER", nullptr);
        // Without HOME and USER the home folder still resolves, and the user name falls back to
        // LOGNAME.
        Omgeving logname("LOGNAME", "inlog");
        EXPECT_FALSE(ui::homeFolder().empty());
        EXPECT_EQ(ui::userName(), "inlog");
    }
    {
        Omgeving xdg("XDG_DATA_DIRS", "/opt/data/:/usr/share");
        const std::string gedeeld = ui::sharedDataFolder();
        // Either a fixed folder or the first XDG_DATA_DIRS entry, with its trailing slash dropped,
        // is accepted.
        EXPECT_TRUE(gedeeld == "/var/lib/kalpawerk" || gedeeld == "/opt/data") << gedeeld;
    }
    {
        Omgeving xdg("XDG_DATA_DIRS", nullptr);
        const std::string gedeeld = ui::sharedDataFolder();
        // Without XDG_DATA_DIRS the accepted fallback is /usr/local/share.
        EXPECT_TRUE(gedeeld == "/var/lib/kalpawerk" || gedeeld == "/usr/local/share") << gedeeld;
    }
    const std::string programma = ui::programFolder();
    // The program folder must hold the running test binary kpwcore_tests.
    EXPECT_TRUE(std::filesystem::exists(programma + "/kpwcore_tests")) << programma;
}
