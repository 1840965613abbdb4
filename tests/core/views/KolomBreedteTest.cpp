// The grids' width arithmetic with the figures a host relies on: measured widths in twips
// (ten characters at least, the header when asked, a cap), widths scaled to the grid, and the
// shares that keep every caption whole.
#include "views/KolomBreedte.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using kpw::KolomBreedte;

TEST(KolomBreedte, MeasuredWidths)
{
    const auto tekens = [](std::vector<int> lengtes) {
        for (int& l : lengtes)
            l = KolomBreedte::tekst(l);
        return lengtes;
    };
    struct Geval {
        std::vector<int> teksten;
        std::optional<int> kop;
        std::optional<int> maximaal;
        int breedte;
    };
    const Geval gevallen[] = {
        {tekens({3, 10, 7}), std::nullopt, std::nullopt, 900},
        {tekens({3, 10, 7}), KolomBreedte::tekst(25), std::nullopt, 2250},
        {tekens({}), std::nullopt, std::nullopt, 900},
        {tekens({12, 30}), KolomBreedte::tekst(4), std::nullopt, 2700},
        {tekens({12, 80}), std::nullopt, 4500, 4500},
        // A text the font draws wider than 90 twips per character takes its drawn width.
        {{KolomBreedte::tekst(8, 1350)}, std::nullopt, std::nullopt, 1350},
        {{KolomBreedte::tekst(8, 300)}, KolomBreedte::tekst(12, 1500), std::nullopt, 1500},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(KolomBreedte::gemeten(g.teksten, g.kop, g.maximaal), g.breedte) << g.breedte;
}

TEST(KolomBreedte, ScaledWidths)
{
    struct Geval {
        int grid, links, kolommen, verborgen;
        std::optional<int> breedte;
    };
    const Geval gevallen[] = {
        {5000, 300, 6, 2, 1175},
        {5000, 300, 6, 0, 783},
        {5000, 0, 3, 0, 1666},
        {5000, 300, 2, 2, std::nullopt},
        {5000, 300, 2, 3, std::nullopt},
        {5000, 300, 0, 0, std::nullopt},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(KolomBreedte::geschaald(g.grid, g.links, g.kolommen, g.verborgen), g.breedte)
            << g.grid << " " << g.links << " " << g.kolommen << " " << g.verborgen;
}

TEST(KolomBreedte, SharedWidthsKeepEveryCaptionWhole)
{
    struct Geval {
        int beschikbaar;
        std::vector<int> koppen, breedtes;
    };
    const Geval gevallen[] = {
        // Captions within their part: equal parts, rounded down.
        {400, {50, 60, 70}, {133, 133, 133}},
        // A caption wider than its part keeps its width; the others share the rest.
        {415, {60, 80, 70, 90, 60}, {81, 81, 81, 90, 81}},
        // Setting one apart makes the others' part too small for a second.
        {300, {50, 140, 95}, {65, 140, 95}},
        // Less room than the captions need: each keeps its own, wider than the room.
        {100, {120, 10}, {120, 10}},
        {0, {}, {}},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(KolomBreedte::gedeeld(g.beschikbaar, g.koppen), g.breedtes) << g.beschikbaar;
}
