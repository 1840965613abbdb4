// The row cache: reading on to the end, the exact count, rows anywhere read back right in any
// order of access, and the window never holding more than its capacity.
#include "GridDatabase.h"

#include "views/RijCache.h"

#include <dao/Cursor.h>

using kpw::RijCache;

class RijCacheTest : public GridDatabase {
protected:
    static constexpr long rijen = 20000;
    static constexpr long blok = 100;
    static constexpr long capaciteit = 1000;

    void SetUp() override
    {
        GridDatabase::SetUp();
        maakMutaties("2005a_Mutaties", rijen);
    }

    std::unique_ptr<RijCache> cache(const std::string& sql = "SELECT * FROM \"2005a_Mutaties\"")
    {
        auto cursor = dao::Cursor::Open(m_db, sql);
        EXPECT_TRUE(cursor) << dao::LastError().Description;
        return std::make_unique<RijCache>(std::move(cursor), blok, capaciteit);
    }

    // Row `rij` holds nr = rij: checks it and the window's bound.
    static void controleer(RijCache& c, long rij)
    {
        const dao::Value* nr = c.waarde(rij, 0);
        ASSERT_NE(nr, nullptr) << "rij " << rij << ": " << dao::LastError().Description;
        EXPECT_EQ(nr->AsLong(), rij);
        EXPECT_LE(c.vastgehouden(), capaciteit);
    }
};

TEST_F(RijCacheTest, ReadingOnFindsTheEndAndTheExactCount)
{
    auto c = cache();
    long blokken = 0;
    long erbij = 0;
    while ((erbij = c->leesVerder()) > 0) {
        ++blokken;
        EXPECT_FALSE(c->aantalBekend());   // a full block does not show that it was the last
    }
    EXPECT_EQ(erbij, 0);
    EXPECT_EQ(blokken, rijen / blok);
    EXPECT_TRUE(c->aantalBekend());
    EXPECT_EQ(c->bekendeRijen(), rijen);
    EXPECT_LE(c->vastgehouden(), capaciteit);
    controleer(*c, 0);
    controleer(*c, rijen - 1);
}

TEST_F(RijCacheTest, EmptyAndShortResults)
{
    for (const long n : {0L, 1L, blok - 1, blok, blok + 1}) {
        auto c = cache("SELECT * FROM \"2005a_Mutaties\" WHERE nr < " + std::to_string(n));
        while (c->leesVerder() > 0) {
        }
        EXPECT_TRUE(c->aantalBekend()) << n;
        EXPECT_EQ(c->bekendeRijen(), n);
        EXPECT_EQ(c->waarde(n, 0), nullptr);
    }
}

TEST_F(RijCacheTest, LearnedCountReachesEveryRow)
{
    auto c = cache();
    ASSERT_EQ(c->leesVerder(), blok);
    ASSERT_TRUE(c->leerAantal());
    EXPECT_EQ(c->bekendeRijen(), rijen);
    // Far jumps both ways, scrolling back from the end, and steps around block edges.
    const long volgorde[] = {rijen - 1, rijen - 40, rijen - 101, rijen - 700, 0, 99, 100, 5000, 4999, 4899,
                             12345, 150, rijen - 1, 1};
    for (const long rij : volgorde)
        controleer(*c, rij);
    EXPECT_EQ(c->waarde(rijen, 0), nullptr);
    EXPECT_EQ(c->waarde(-1, 0), nullptr);
    EXPECT_EQ(c->waarde(0, 7), nullptr);
    EXPECT_EQ(c->waarde(0, -1), nullptr);
}

TEST_F(RijCacheTest, ScrollingThroughEverythingStaysWithinTheWindow)
{
    auto c = cache();
    ASSERT_TRUE(c->leerAantal());
    for (long rij = 0; rij < rijen; rij += 7)
        controleer(*c, rij);
    for (long rij = rijen - 1; rij >= 0; rij -= 7)
        controleer(*c, rij);
    EXPECT_GE(c->vastgehouden(), blok);
}

TEST_F(RijCacheTest, ValuesOfAllColumnsComeFromTheRightRow)
{
    auto c = cache();
    ASSERT_TRUE(c->leerAantal());
    const dao::Value* omschrijving = c->waarde(17777, 1);
    ASSERT_NE(omschrijving, nullptr);
    EXPECT_EQ(omschrijving->AsText(), "regel 17777");
    EXPECT_EQ(c->waarde(17777, 5)->AsDouble(), 17777.5);
}

TEST_F(RijCacheTest, AClosedDatabaseGivesNoValuesBeyondTheWindow)
{
    auto c = cache();
    ASSERT_TRUE(c->leerAantal());
    controleer(*c, 10);
    m_db->Close();
    EXPECT_NE(c->waarde(10, 0), nullptr);      // still held
    EXPECT_EQ(c->waarde(rijen - 1, 0), nullptr);
    EXPECT_EQ(dao::LastError().Number, dao::errNotOpen);
}
