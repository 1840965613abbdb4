// The criteria panel's arithmetic with the figures of a frame of eight rows of 375 twips: the
// layouts, the panel's top for a bar value, the first visible row, and where the bar goes as
// the focus moves from row to row.
#include "views/CriteriaPaneelMaat.h"

#include <gtest/gtest.h>

#include <optional>

using kpw::CriteriaPaneelMaat;

namespace {

constexpr int h = 375;
constexpr int kader = 8 * h + 100;

TEST(CriteriaPaneelMaatTest, Layouts)
{
    struct Geval {
        int n;
        int paneel;
        int maximum;
        bool balk;
    };
    const Geval gevallen[] = {
        {8, 3100, 0, false}, {5, 1975, 1125, false}, {9, 3475, -375, true}, {20, 7600, -4500, true},
        {200, 75100, -32766, true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.n);
        const auto i = CriteriaPaneelMaat::eerste(g.n, h, kader, kader);
        EXPECT_EQ(i.paneelHoogte, g.paneel);
        EXPECT_EQ(i.maximum, g.maximum);
        EXPECT_EQ(i.balkZichtbaar, g.balk);
        EXPECT_EQ(i.groteStap, 2375);
        EXPECT_EQ(i.kleineStap, 475);
    }
    const auto r = CriteriaPaneelMaat::herschikt(12, 380, kader);
    EXPECT_EQ(r.paneelHoogte, 12 * 380 + 38);
    EXPECT_EQ(r.maximum, kader - (12 * 380 + 38));
    EXPECT_EQ(r.groteStap, 1900);
    EXPECT_EQ(r.kleineStap, 380);
    EXPECT_EQ(CriteriaPaneelMaat::herschikt(1000, h, kader).maximum, -32766);
}

TEST(CriteriaPaneelMaatTest, PanelTopAndFirstVisibleRow)
{
    EXPECT_EQ(CriteriaPaneelMaat::paneelTop(-375, kader, 7600), -375);
    EXPECT_EQ(CriteriaPaneelMaat::paneelTop(-4500, kader, 7600), -4500);
    // Beyond the bar's limit the top scales with the real difference: the last rows stay in reach.
    EXPECT_EQ(CriteriaPaneelMaat::paneelTop(-32766, kader, 75100), -72000);
    EXPECT_EQ(CriteriaPaneelMaat::paneelTop(-16383, kader, 75100), -36000);
    EXPECT_EQ(CriteriaPaneelMaat::paneelTop(500, kader, kader), 0);          // maximum 0
    for (const auto& [top, rij] : {std::pair{0, 0}, std::pair{-375, 1}, std::pair{-562, 1}, std::pair{-563, 2},
                                   std::pair{-4500, 12}}) {
        EXPECT_EQ(CriteriaPaneelMaat::eersteZichtbareRij(top, h), rij) << top;
    }
    // Halves go to the even neighbour.
    EXPECT_EQ(CriteriaPaneelMaat::eersteZichtbareRij(-187, 374), 0);
    EXPECT_EQ(CriteriaPaneelMaat::eersteZichtbareRij(-561, 374), 2);
}

TEST(CriteriaPaneelMaatTest, FocusMovesTheBarOnlyOutsideTheWindowOfEightRows)
{
    struct Geval {
        const char* naam;
        int k;
        int waarde;
        int top;
        int vorige;
        std::optional<int> nieuw;
        int nieuwVorige;
    };
    constexpr int max = -4500;   // 20 rows
    const Geval gevallen[] = {
        {"binnen het venster", 5, 0, 0, 0, std::nullopt, 0},
        {"rij 7 naar 8 na het openen", 8, 0, 0, 0, -375, 8},
        {"rij 8 naar 9 onder het venster", 9, -375, -375, 8, -750, 9},
        {"van rij 0 naar de laatste", 19, 0, 0, 0, max, 19},
        {"naar rij 0 van onderaan", 0, max, max, 19, 0, 0},
        {"omhoog van onder het venster", 11, max, max, 12, max + 375, 11},
        {"omhoog nooit voorbij de top", 1, -200, -750, 3, 0, 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto f = CriteriaPaneelMaat::focusOp(g.k, 20, h, g.waarde, max, g.top, h, g.vorige);
        EXPECT_EQ(f.waarde, g.nieuw);
        EXPECT_EQ(f.vorigeRij, g.nieuwVorige);
    }
    // All rows fit: focus never moves the bar.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(CriteriaPaneelMaat::focusOp(k, 8, h, 0, 0, 0, h, k == 0 ? 0 : k - 1).waarde, std::nullopt);
}

} // namespace
