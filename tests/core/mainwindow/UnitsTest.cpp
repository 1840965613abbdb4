// The window's rules that need no window: node keys, which table names make a data set, the
// start-up size of the window and the place of the employer overview.
#include "mainwindow/BoomInhoud.h"
#include "mainwindow/KnoopSleutel.h"
#include "mainwindow/LoonOverzicht.h"
#include "mainwindow/VensterMaat.h"

#include <gtest/gtest.h>

namespace {

using kpw::KnoopSleutel;
using kpw::KnoopSoort;

// A key splits at its first underscore, as in "Mutaties_Jaar_2024" giving "Mutaties" and
// "Jaar_2024". Without an underscore the whole key is the kind. The id is the rest read as a
// number, or 0 when it is not one. The kind is matched case by case, so "root" is Onbekend.
TEST(KnoopSleutelTest, KindAndRestSplitAtTheFirstUnderscore)
{
    struct Geval {
        const char* sleutel;
        const char* soort;
        const char* rest;
        int id;
        KnoopSoort knoopSoort;
    };
    const Geval gevallen[] = {
        {"Root_Jaar2024", "Root", "Jaar2024", 0, KnoopSoort::Root},
        {"Mutaties_Jaar_2024", "Mutaties", "Jaar_2024", 0, KnoopSoort::Mutaties},
        {"Root_17", "Root", "17", 17, KnoopSoort::Root},
        {"Werknemer_17", "Werknemer", "17", 17, KnoopSoort::Werknemer},
        {"Looncomponent_", "Looncomponent", "", 0, KnoopSoort::Looncomponent},
        {"Root", "Root", "", 0, KnoopSoort::Root},
        {"root_Jaar", "root", "Jaar", 0, KnoopSoort::Onbekend},
        {"", "", "", 0, KnoopSoort::Onbekend},
    };
    for (const Geval& g : gevallen) {
        const QString s = QString::fromLatin1(g.sleutel);
        EXPECT_EQ(KnoopSleutel::soort(s), QString::fromLatin1(g.soort)) << g.sleutel;
        EXPECT_EQ(KnoopSleutel::rest(s), QString::fromLatin1(g.rest)) << g.sleutel;
        EXPECT_EQ(KnoopSleutel::werkgeverId(s), g.id) << g.sleutel;
        EXPECT_EQ(KnoopSleutel::knoopSoort(s), g.knoopSoort) << g.sleutel;
        // For every known kind, the text maps back to the kind.
        if (g.knoopSoort != KnoopSoort::Onbekend) {
            EXPECT_EQ(kpw::knoopSoortTekst(g.knoopSoort), QString::fromLatin1(g.soort)) << g.sleutel;
        }
    }
    // root() and kind() build keys of the form that the functions above split.
    EXPECT_EQ(KnoopSleutel::root(17), QStringLiteral("Root_17"));
    EXPECT_EQ(KnoopSleutel::kind(QStringLiteral("Dagboeken"), QStringLiteral("X")), QStringLiteral("Dagboeken_X"));
}

// A data set name comes only from a non-empty prefix with no underscore, before a lowercase
// "_vonkelier" that ends the name. "Jaar2024_vonkelier" gives "Jaar2024"; every other case gives
// an empty string.
TEST(BoomInhoudTest, OnlyALowerCaseVonkelierSuffixMakesADataSet)
{
    struct Geval {
        const char* tabel;
        const char* dataSet;
    };
    const Geval gevallen[] = {
        {"Jaar2024_vonkelier", "Jaar2024"}, {"Jaar2024_Vonkelier", ""}, {"Jaar_2024_vonkelier", ""},
        {"_vonkelier", ""},                 {"vonkelier", ""},           {"Jaar2024_vonkelier2", ""},
        {"Jaar2024_Mutaties", ""},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(kpw::BoomInhoud::dataSetVanTabel(QString::fromLatin1(g.tabel)), QString::fromLatin1(g.dataSet)) << g.tabel;
}

TEST(VensterMaatTest, NarrowScreensMaximiseWiderOnesCentre)
{
    // The top of the current rectangle is what a screen too short for the window keeps.
    const QRect huidig(10, 20, 600, 400);
    // Exactly 15360 twips (1024 pixels) wide: maximised.
    EXPECT_TRUE(kpw::VensterMaat::bereken(QRect(0, 0, 1024, 768), huidig).gemaximaliseerd);
    EXPECT_TRUE(kpw::VensterMaat::bereken(QRect(0, 0, 800, 600), huidig).gemaximaliseerd);

    // One pixel wider: 1024 x 768, centred across; a screen no higher than the window keeps the top.
    const auto smal = kpw::VensterMaat::bereken(QRect(0, 0, 1025, 700), huidig);
    EXPECT_FALSE(smal.gemaximaliseerd);
    EXPECT_EQ(smal.geometrie, QRect(0, 20, 1024, 768));

    // Centred: x = (1920 - 1024) / 2 = 448 and y = (1080 - 768) / 2 = 156.
    const auto breed = kpw::VensterMaat::bereken(QRect(0, 0, 1920, 1080), huidig);
    EXPECT_EQ(breed.geometrie, QRect(448, 156, 1024, 768));
}

// The grid's top is the lowest label's bottom plus 90. Its width is the panel width minus 70, and
// its height is the panel height minus the top minus 70, each clamped at 0. For example, 6000 -
// 2490 - 70 = 3440, and 6000 - 5990 - 70 = -60 becomes 0.
TEST(LoonOverzichtTest, TheOverviewGridStandsBelowTheLowestLabelAndWithinThePanel)
{
    const struct {
        int onderkant;
        QSize paneel;
        QRect verwacht;
    } gevallen[] = {
        {0, {9000, 6000}, {0, 90, 8930, 5840}},
        {2400, {9000, 6000}, {0, 2490, 8930, 3440}},
        // A panel shorter than the grid's top plus 70, or narrower than 70: no negative size.
        {5900, {9000, 6000}, {0, 5990, 8930, 0}},
        {100, {50, 6000}, {0, 190, 0, 5740}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(kpw::LoonOverzicht::plaats(g.onderkant, g.paneel), g.verwacht) << g.onderkant;
}

} // namespace
