// The payroll explorer's layout arithmetic and heading texts.
#include "views/VerkennerIndeling.h"
#include "views/VerkennerKop.h"

#include <gtest/gtest.h>

namespace {

using kpw::Strook;
using kpw::VerkennerIndeling;
using kpw::KnoopSoort;

// Only the exact, case-sensitive texts "Werknemer" and "Looncomponent" become modes. A wrong case,
// a trailing space or an empty text gives Onbekend.
TEST(VerkennerIndelingTest, OnlyTheExactModeTextsAreModes)
{
    EXPECT_EQ(kpw::knoopSoortVan(QStringLiteral("Werknemer")), KnoopSoort::Werknemer);
    EXPECT_EQ(kpw::knoopSoortVan(QStringLiteral("Looncomponent")), KnoopSoort::Looncomponent);
    for (const char* geen : {"werknemer", "LOONCOMPONENT", "", "Werknemer "})
        EXPECT_EQ(kpw::knoopSoortVan(QString::fromLatin1(geen)), KnoopSoort::Onbekend) << geen;
    // Each mode has its own fixed left width.
    EXPECT_EQ(VerkennerIndeling::linkerBreedte(KnoopSoort::Werknemer), 6500);
    EXPECT_EQ(VerkennerIndeling::linkerBreedte(KnoopSoort::Looncomponent), 3500);
    const struct {
        KnoopSoort modus;
        int w, positie;
    } beginPosities[] = {
        {KnoopSoort::Looncomponent, 20000, 2610}, {KnoopSoort::Looncomponent, 3000, 2610},
        {KnoopSoort::Werknemer, 20000, 6500},     {KnoopSoort::Werknemer, 9000, 4500},
        {KnoopSoort::Werknemer, 4000, 2610},
    };
    // Looncomponent starts at 2610 whatever the width. Werknemer starts at 6500 in a width of
    // 20000, at 4500 (half the width) in 9000, and at 2610 in 4000.
    for (const auto& b : beginPosities)
        EXPECT_EQ(VerkennerIndeling::beginPositie(b.modus, b.w), b.positie) << b.w;
}

// The bar is kept between 1500 and the width minus 1500. In a width of 10000, 8501 becomes 8500
// and -400 becomes 1500.
TEST(VerkennerIndelingTest, TheDragBarStaysFifteenHundredTwipsFromEitherEdge)
{
    const struct {
        int p, w, verwacht;
    } gevallen[] = {
        {0, 10000, 1500},    {-400, 10000, 1500}, {1499, 10000, 1500}, {1500, 10000, 1500},
        {4000, 10000, 4000}, {8500, 10000, 8500}, {8501, 10000, 8500}, {20000, 10000, 8500},
        // Narrower than twice the margin: the left limit wins, as the bar is tested against it first.
        {100, 2000, 1500},   {1800, 2000, 500},
    };
    // In a width of 2000, 1800 passes the left limit of 1500 but exceeds the right limit of 2000 −
    // 1500 = 500, so it lands on 500.
    for (const auto& g : gevallen)
        EXPECT_EQ(VerkennerIndeling::sleepPositie(g.p, g.w), g.verwacht) << g.p << " in " << g.w;
}

TEST(VerkennerIndelingTest, GridsShareTheHeightAndNeverGoBelowZero)
{
    // The left grid starts at 50 and is 100 less than the height, with a floor of zero: 5000 gives
    // 4900, and 100 and 30 both give 0.
    EXPECT_EQ(VerkennerIndeling::links(5000), (Strook{50, 4900}));
    EXPECT_EQ(VerkennerIndeling::links(100), (Strook{50, 0}));
    EXPECT_EQ(VerkennerIndeling::links(30), (Strook{50, 0}));

    // In 4150 the first wage-component grid is (4150 − 150) / 2 = 2000 tall. The second starts 50
    // below it at 2100 and takes 4150 − 2100 − 70 = 1980. The employee mode uses thirds: (3200 −
    // 200) / 3 = 1000. Heights that would go negative become 0 while the starts still step by 50.
    // Onbekend gives no grids.
    const struct {
        KnoopSoort modus;
        double h;
        std::vector<Strook> verwacht;
    } gevallen[] = {
        {KnoopSoort::Looncomponent, 4150, {{50, 2000}, {2100, 1980}}},
        {KnoopSoort::Looncomponent, 150, {{50, 0}, {100, 0}}},
        {KnoopSoort::Looncomponent, 160, {{50, 5}, {105, 0}}},
        {KnoopSoort::Werknemer, 3200, {{50, 1000}, {1100, 1000}, {2150, 980}}},
        {KnoopSoort::Werknemer, 200, {{50, 0}, {100, 0}, {150, 0}}},
        {KnoopSoort::Werknemer, 0, {{50, 0}, {100, 0}, {150, 0}}},
        {KnoopSoort::Onbekend, 3200, {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.h);
        EXPECT_EQ(VerkennerIndeling::rechts(g.modus, g.h), g.verwacht);
    }
}

TEST(VerkennerKopTest, HeadingsHaveTheirLinesLabelsAndTabs)
{
    // The fields are filled in order: name, sofi number, start date, an empty end date, the DV
    // wage-component text, its code, the wage component, its total, and no selection.
    const kpw::VerkennerKop kop{QStringLiteral("Jansen"),          QStringLiteral("111222333"),
                                QStringLiteral("01-01-2005"),      QString(),
                                QStringLiteral("Loon in geld"),    QStringLiteral("SAL"),
                                QStringLiteral("Salaris"),         QStringLiteral("6.100,00"),
                                QStringList()};
    // Lines are joined with CRLF, and each label is followed by a tab. The empty end date still
    // keeps its label and tab.
    EXPECT_EQ(kop.tekst(KnoopSoort::Werknemer),
              QStringLiteral("Verkenner werknemers \r\n"
                             "Naam: \tJansen\r\n"
                             "Sofi-nummer: \t111222333\r\n"
                             "Ingangsdatum: \t01-01-2005\r\n"
                             "Einddatum: \t\r\n"
                             "Looncomponent dravenhof: \tLoon in geld\r\n"
                             "Looncomponent: \tSalaris\tTotaal: \t6.100,00"));
    EXPECT_EQ(kop.tekst(KnoopSoort::Looncomponent),
              QStringLiteral("Verkenner looncomponent \r\n"
                             "Looncomponent Dravenhof: \tLoon in geld\r\n"
                             "Identificatie: \tSAL\r\n"
                             "Looncomponent: \tSalaris\tTotaal: \t6.100,00"));
    // Without wage-component values every label and tab stays.
    EXPECT_EQ(kpw::VerkennerKop{}.tekst(KnoopSoort::Looncomponent),
              QStringLiteral("Verkenner looncomponent \r\nLooncomponent Dravenhof: \t\r\nIdentificatie: \t\r\n"
                             "Looncomponent: \t\tTotaal: \t"));
    // The lowercase text gives Onbekend, and the heading for Onbekend is empty.
    EXPECT_EQ(kop.tekst(kpw::knoopSoortVan(QStringLiteral("werknemer"))), QString());
    // A selection in force stands below, in its own words.
    kpw::VerkennerKop geselecteerd = kop;
    geselecteerd.selectie = QStringList{QStringLiteral("bedrag groter dan 3000"), QStringLiteral("en naam gelijk")};
    EXPECT_EQ(geselecteerd.tekst(KnoopSoort::Looncomponent),
              kop.tekst(KnoopSoort::Looncomponent) + QStringLiteral("\r\nbedrag groter dan 3000\r\nen naam gelijk"));
}

} // namespace
