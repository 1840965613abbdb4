// A round of two sides: each runs again until it has counted its seconds per side, and a side
// that counts nothing still lets the round end.
#include "Rondes.h"

#include <gtest/gtest.h>

namespace {

TEST(RondesTest, ARoundRunsBothSidesUntilEachHasCountedItsSeconds)
{
    int onderwerp = 0, anker = 0;
    const meting::Wisseling w{[&] { return ++onderwerp, 0.0625; }, [&] { return ++anker, 0.03125; }, 1, 0.25};
    const auto r = meting::ronde(w, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(onderwerp, 8);
    EXPECT_EQ(anker, 8);
    EXPECT_DOUBLE_EQ(r->verhouding(), 2.0);
}

TEST(RondesTest, ARoundEndsWhenASideCountsNothing)
{
    for (const bool ankerEerst : {false, true}) {
        int runs = 0;
        const meting::Wisseling w{[&] { return ++runs, 0.0; }, [] { return 0.001; }, 1, 0.002};
        const auto r = meting::ronde(w, ankerEerst);
        ASSERT_TRUE(r);
        EXPECT_GE(runs, 2);
        EXPECT_EQ(r->onderwerp, 0.0);
    }
}

TEST(RondesTest, ARoundWithAFailedRunHasNoFigures)
{
    const meting::Wisseling w{[] { return 0.001; }, [] { return -1.0; }, 1, 0.002};
    EXPECT_FALSE(meting::ronde(w, false));
    EXPECT_FALSE(meting::ronde(w, true));
}

} // namespace
