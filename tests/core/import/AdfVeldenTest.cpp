// Field rules of the flat ledger file: number reading, amounts, counts and dates.
#include "AdfVelden.h"

#include <gtest/gtest.h>

using namespace kpw;

namespace {

// knip cuts by 1-based byte position and length: ("abcdef", 2, 3) starts at 'b' and gives "bcd", a
// length past the end stops at the last byte ("ef"), and a start past the end or an empty line
// gives "".
TEST(AdfVelden, KnipByBytePositionOnShortLines)
{
    EXPECT_EQ(AdfVelden::knip("abcdef", 2, 3), "bcd");
    EXPECT_EQ(AdfVelden::knip("abcdef", 5, 10), "ef");
    EXPECT_EQ(AdfVelden::knip("abc", 4, 2), "");
    EXPECT_EQ(AdfVelden::knip("", 1, 12), "");
    // Cut first, then decode: a Windows-1252 byte counts as one position.
    EXPECT_EQ(AdfVelden::tekst(AdfVelden::knip("x caf\xE9 y", 3, 4)), "caf\xC3\xA9");
}

// tekst trims blanks and decodes Windows-1252 into UTF-8, so the single byte 0x80 becomes the euro
// sign's three UTF-8 bytes; code gives "<geen>" for an empty or all-blank field and the trimmed
// text otherwise.
TEST(AdfVelden, TextAndCode)
{
    EXPECT_EQ(AdfVelden::tekst("  Kas  "), "Kas");
    EXPECT_EQ(AdfVelden::tekst("\x80 "), "\xE2\x82\xAC");
    EXPECT_EQ(AdfVelden::code("    "), "<geen>");
    EXPECT_EQ(AdfVelden::code(""), "<geen>");
    EXPECT_EQ(AdfVelden::code(" 1000 "), "1000");
}

// leesGetal skips blanks, tabs and line feeds anywhere and stops at the first character that
// cannot continue the number: "12,34" stops at the comma (12), "0000-1234" at the minus after the
// digits (0), "7E" has no exponent digits (7). E and D both mark an exponent, &H reads hex and &O
// octal.
TEST(AdfVelden, NumberReadingAsVal)
{
    const std::pair<const char*, double> gevallen[] = {
        {"", 0}, {"abc", 0}, {"  12", 12}, {"1 2 3", 123}, {"-00001234", -1234}, {"+5", 5},
        {"1.5.3", 1.5}, {"12,34", 12}, {"1E3", 1000}, {"2D2", 200}, {"7E", 7}, {"&H1F", 31},
        {"&O17", 15}, {"\t4\n2", 42}, {"0000-1234", 0},
    };
    for (const auto& [tekst, verwacht] : gevallen)
        EXPECT_DOUBLE_EQ(AdfVelden::leesGetal(tekst), verwacht) << tekst;
}

// bedrag places two implied decimals unless a comma gives them ("12,34"), takes a dot as a
// thousands mark ("1.234,56"), and accepts the minus before or after the digits, blanks around it
// included; koers does the same with six implied decimals.
TEST(AdfVelden, AmountsCarryTwoImpliedDecimals)
{
    const std::pair<const char*, double> gevallen[] = {
        {"                ", 0}, {"1234", 12.34}, {"12,34", 12.34}, {"1.234,56", 1234.56},
        {"   -1234", -12.34}, {"-0000001234", -12.34}, {"0000001234-", -12.34},
        {"  1234-   ", -12.34}, {"0000000000000100", 1},
    };
    // Each the double nearest its decimal value, so "=" finds what the grid shows.
    for (const auto& [tekst, verwacht] : gevallen)
        EXPECT_EQ(AdfVelden::bedrag(tekst), verwacht) << tekst;
    // Exact equality: 1774 read as 17.74 must be the same double the literal 17.74 gives, not a
    // neighbour of it.
    EXPECT_EQ(AdfVelden::bedrag("1774"), 17.74);
    EXPECT_EQ(AdfVelden::bedrag("-254545"), -2545.45);
    EXPECT_EQ(AdfVelden::koers("0001000000"), 1.0);
    EXPECT_EQ(AdfVelden::koers("1,234567"), 1.234567);
    EXPECT_EQ(AdfVelden::koers("0000110731"), 0.110731);
    // Sums of amounts are written as their cents.
    EXPECT_EQ(AdfVelden::opCenten(0.1 + 0.2), 0.3);
    EXPECT_EQ(AdfVelden::opCenten(17.74 + 1042.74 - 0.2), 1060.28);
    EXPECT_EQ(AdfVelden::opCenten(1e300), 1e300);
}

// geheelGetal has no value for a blank field; telling drops leading zeros and writes a blank count
// as "0".
TEST(AdfVelden, WholeNumbersAndCounts)
{
    EXPECT_FALSE(AdfVelden::geheelGetal("     ").has_value());
    EXPECT_DOUBLE_EQ(*AdfVelden::geheelGetal("00012"), 12);
    EXPECT_EQ(AdfVelden::telling("0000000042"), "42");
    EXPECT_EQ(AdfVelden::telling("          "), "0");
}

// datum reads DDMMYYYY from a trimmed field, or D-M-YYYY with dashes; an all-zero field, 31
// February and the ISO form give no date, while 29 February 2004 is accepted as a leap day.
TEST(AdfVelden, Dates)
{
    struct Geval {
        const char* veld;
        // Whether the field is trimmed before it is cut into day, month and year.
        bool trimmen;
        const char* verwacht;     // nullptr: no date
    };
    const Geval gevallen[] = {
        {"31122005", true, "2005-12-31"},
        {"31-12-2005", false, "2005-12-31"},
        {"1-2-2006  ", false, "2006-02-01"},
        {"00000000", true, nullptr},
        {"31022005", true, nullptr},
        {"29022004", true, "2004-02-29"},
        {"  31122005", true, "2005-12-31"},
        // Untrimmed: cut at the wrong places, "  -31-1220" is no date.
        {"  31122005", false, nullptr},
        {"          ", true, nullptr},
        {"2005-12-31", false, nullptr},
    };
    for (const Geval& g : gevallen) {
        const auto d = AdfVelden::datum(g.veld, g.trimmen);
        if (g.verwacht) {
            ASSERT_TRUE(d.has_value()) << g.veld;
            EXPECT_EQ(*d, g.verwacht) << g.veld;
        } else {
            EXPECT_FALSE(d.has_value()) << g.veld;
        }
    }
}

} // namespace
