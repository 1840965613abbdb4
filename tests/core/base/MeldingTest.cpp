// The central message routine (the command-line "F" rule), the progress line and the export
// row limit, observed through the message-box recorder.
#include "Algemeen.h"

#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

#include <QApplication>

using namespace kpw;

namespace {

// Fixture whose m_recorder collects each message box the code under test would show, so a test can
// read its text, title, icon and buttons and count them.
class MeldingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // ToonMelding reads gOpdrachtRegel, so a command line set by one test is cleared here to
        // keep it from changing the next test's messages.
        gOpdrachtRegel.clear();
    }
    ui::MessageRecorder m_recorder;
};

} // namespace

TEST_F(MeldingTest, FoutRegelAlleenMetHoofdletterFEnOpenstaandeFout)
{
    struct Geval {
        std::string opdrachtRegel;
        long foutNummer;
        QString verwacht;
    };
    // The error text is added only when the command line holds an upper-case F and an error number
    // is set. "/F" without an error, "/f" with one, or an empty line all keep the bare text. "-F"
    // and "bestand AFX" both add "\r\n\r\nFout: 3021-…", so the F may stand inside a word.
    const Geval gevallen[] = {
        {"", 0, "Bericht"},
        {"/F", 0, "Bericht"},
        {"/f", 3021, "Bericht"},
        {"", 3021, "Bericht"},
        {"-F", 3021, "Bericht\r\n\r\nFout: 3021-Geen huidig record."},
        {"bestand AFX", 3021, "Bericht\r\n\r\nFout: 3021-Geen huidig record."},
    };
    for (const auto& g : gevallen) {
        gOpdrachtRegel = g.opdrachtRegel;
        // A number of 0 gives a default Fout, which counts as no outstanding error.
        const Fout fout = g.foutNummer ? Fout(g.foutNummer, "Geen huidig record.") : Fout();
        ToonMelding("Bericht", vbOKOnly | vbCritical, "Fout", fout);
        ASSERT_FALSE(m_recorder.messages().empty());
        EXPECT_EQ(m_recorder.last().text, g.verwacht) << g.opdrachtRegel << " " << g.foutNummer;
        EXPECT_EQ(m_recorder.last().title, "Fout");
        EXPECT_EQ(m_recorder.last().icon, ui::Icon::Critical);
        EXPECT_EQ(m_recorder.last().buttons, ui::Buttons::Ok);
    }
    // Every case shows exactly one message, so the recorder holds six.
    EXPECT_EQ(m_recorder.count(), static_cast<int>(std::size(gevallen)));
}

TEST_F(MeldingTest, ToonMeldingZetDeMuisaanwijzerTerugEnGebruiktDeApplicatietitel)
{
    // The wait cursor is pushed twice, and the test expects none left afterwards, so ToonMelding
    // must undo every override and not just the last one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ToonMelding(std::string("Tekst"), vbYesNo | vbQuestion);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(m_recorder.count(), 1);
    // No title was passed, so the application title is used.
    EXPECT_EQ(m_recorder.last().title, "Kalpawerk");
    EXPECT_EQ(m_recorder.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(m_recorder.last().icon, ui::Icon::Question);
}

TEST_F(MeldingTest, ControleerAantalRegels)
{
    // Only 0 and counts above 10000 are refused. 1, 10000 and even -5 pass without a message.
    EXPECT_TRUE(ControleerAantalRegels(1));
    EXPECT_TRUE(ControleerAantalRegels(10000));
    EXPECT_TRUE(ControleerAantalRegels(-5));
    EXPECT_EQ(m_recorder.count(), 0);

    EXPECT_FALSE(ControleerAantalRegels(0));
    ASSERT_EQ(m_recorder.count(), 1);
    EXPECT_EQ(m_recorder.last().text, "Er zijn geen regels voor de export aanwezig!");
    EXPECT_EQ(m_recorder.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(m_recorder.last().title, "Kalpawerk");

    // One row over the maximum gives the two-line message that names both the count and the limit.
    EXPECT_FALSE(ControleerAantalRegels(10001));
    ASSERT_EQ(m_recorder.count(), 2);
    EXPECT_EQ(m_recorder.last().text, "Er zijn teveel regels voor de export aanwezig!\r\n"
                                      "Het aantal regels 10001 is groter dan het maximum van 10000.");
    EXPECT_EQ(m_recorder.last().icon, ui::Icon::Exclamation);
}

TEST_F(MeldingTest, ToonVoortgangSchrijftDeTweeRegelsEnOverleeftEenFout)
{
    QStringList getoond;
    const VoortgangsMelder weergave = [&](const QString& t) { getoond << t; };
    ToonVoortgang(weergave, "Stap 1", "Werknemers");
    ToonVoortgang(weergave, "Stap 2");
    // Each call hands one text to the callback: the step, "\r\n", then the detail. The detail is
    // empty when it is left out.
    EXPECT_EQ(getoond, (QStringList{"Stap 1\r\nWerknemers", "Stap 2\r\n"}));

    // An exception thrown by the display callback is swallowed, and an empty callback does
    // nothing. Neither case shows a message box.
    EXPECT_NO_THROW(ToonVoortgang([](const QString&) { throw std::runtime_error("venster weg"); }, "Stap 3"));
    EXPECT_NO_THROW(ToonVoortgang({}, "Stap 4"));
    EXPECT_EQ(m_recorder.count(), 0);
}
