// Selection records store what they are given; the process-wide collection is keyed without
// regard to case and emptied by WisSelectieCriteria.
#include "Algemeen.h"

#include <gtest/gtest.h>

using namespace kpw;

TEST(SelectieCriteria, NieuwEnOpgeslagenWaarden)
{
    // A new record has empty texts, false flags and zero numbers.
    SelectieCriteria c;
    EXPECT_EQ(c.Naam(), "");
    EXPECT_EQ(c.Omschrijving(), "");
    EXPECT_FALSE(c.GebruikFormat());
    EXPECT_EQ(c.DeFormat(), "");
    EXPECT_EQ(c.TabelNaam(), "");
    EXPECT_EQ(c.TabelAlias(), "");
    EXPECT_FALSE(c.OrderBy());
    EXPECT_EQ(c.PosOrderBy(), 0);
    EXPECT_EQ(c.DeType(), 0);
    EXPECT_EQ(c.DeSize(), 0);
    EXPECT_FALSE(c.Geselecteerd());
    EXPECT_EQ(c.PosSelecteerd(), 0);
    EXPECT_EQ(c.Criterium1(), "");
    EXPECT_EQ(c.Criterium2(), "");
    EXPECT_EQ(c.Operator(), 0);

    // Setters store negative numbers and texts with separators as given, without range checks.
    c.SetOperator(12);
    c.SetPosOrderBy(-3);
    c.SetPosSelecteerd(-1);
    c.SetCriterium1("a;b;");
    EXPECT_EQ(c.Operator(), 12);
    EXPECT_EQ(c.PosOrderBy(), -3);
    EXPECT_EQ(c.PosSelecteerd(), -1);
    EXPECT_EQ(c.Criterium1(), "a;b;");
}

TEST(SelectieCriteria, CollectieEnWisSelectieCriteria)
{
    // Clearing an already empty collection twice is harmless.
    WisSelectieCriteria();
    EXPECT_TRUE(gSelectieCriteria.IsEmpty());
    WisSelectieCriteria();
    EXPECT_EQ(gSelectieCriteria.Count(), 0);

    for (int i = 0; i < 30; ++i) {
        auto c = std::make_shared<SelectieCriteria>();
        c->SetNaam("Veld" + std::to_string(i));
        ASSERT_TRUE(gSelectieCriteria.Add(c->Naam(), c));
    }
    EXPECT_EQ(gSelectieCriteria.Count(), 30);
    // Keys ignore case: "VELD3" is refused as a duplicate, and "veld3" finds the record stored as
    // "Veld3". At(29) gives the thirtieth record added.
    EXPECT_FALSE(gSelectieCriteria.Add("VELD3", std::make_shared<SelectieCriteria>()));
    ASSERT_NE(gSelectieCriteria.Find("veld3"), nullptr);
    EXPECT_EQ(gSelectieCriteria.Find("veld3")->Naam(), "Veld3");
    EXPECT_EQ(gSelectieCriteria.At(29)->Naam(), "Veld29");

    // After clearing, both the count and the lookups come back empty.
    WisSelectieCriteria();
    EXPECT_EQ(gSelectieCriteria.Count(), 0);
    EXPECT_EQ(gSelectieCriteria.Find("Veld3"), nullptr);
}
