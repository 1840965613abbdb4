// Text and file helpers of the loaders.
#include "TekstHulp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Only blanks at both ends are stripped; tabs and newlines stay. The argument is trimmed in place
// as well as returned.
TEST(TekstHulp, TrimSpatiesTouchesBlanksOnly)
{
    const std::pair<const char*, const char*> gevallen[] = {
        {"  abc  ", "abc"}, {"     ", ""}, {"", ""}, {"\tabc ", "\tabc"},
        {"\nabc\r\n", "\nabc\r\n"}, {" a b ", "a b"},
    };
    for (const auto& [in, uit] : gevallen) {
        std::string tekst = in;
        EXPECT_EQ(TrimSpaties(tekst), uit) << '[' << in << ']';
        EXPECT_EQ(tekst, uit);
    }
}

// Only an eight-character text gets dashes; any other length comes back as is.
TEST(TekstHulp, DatumMetStreepjesOnlyForEightCharacters)
{
    EXPECT_EQ(DatumMetStreepjes("20060613"), "2006-06-13");
    EXPECT_EQ(DatumMetStreepjes("2006061"), "2006061");
    EXPECT_EQ(DatumMetStreepjes("200606133"), "200606133");
    EXPECT_EQ(DatumMetStreepjes("2006-06-13"), "2006-06-13");
}

TEST(TekstHulp, BestaatBestand)
{
    // The process id keeps the directory of concurrent runs apart; it is removed afterwards.
    const auto map = std::filesystem::temp_directory_path() / ("kpwcommon_" + std::to_string(::getpid()));
    std::filesystem::create_directories(map);
    const auto bestand = map / "a.txt";
    std::ofstream(bestand) << "x";
    EXPECT_TRUE(BestaatBestand(bestand.string()));
    // A directory is not counted as a file.
    EXPECT_FALSE(BestaatBestand(map.string()));
    EXPECT_FALSE(BestaatBestand((map / "nope.txt").string()));
    EXPECT_FALSE(BestaatBestand(""));
    std::filesystem::remove_all(map);
}

TEST(TekstHulp, NumbersReadLikeTheCConversions)
{
    // Leading whitespace and one sign are skipped, reading stops at the first non-digit, and
    // overflow clamps to INT_MAX.
    const std::pair<const char*, int> gehelen[] = {
        {"12abc", 12}, {"abc", 0}, {"  -7", -7}, {"+5", 5}, {"", 0}, {"- 5", 0},
        {"99999999999", INT_MAX}, {"\t42", 42}, {"1,5", 1},
    };
    for (const auto& [tekst, waarde] : gehelen)
        EXPECT_EQ(leesGeheel(tekst), waarde) << tekst;
    // A comma ends the number, so "1,5" reads 1.0; "--1" has no digits after its sign and reads 0.
    const std::pair<const char*, double> reelen[] = {
        {"1,5", 1.0}, {"1.5", 1.5}, {" -2.25x", -2.25}, {"abc", 0.0}, {".5", 0.5},
        {"1e3", 1000.0}, {"+3", 3.0}, {"", 0.0}, {"--1", 0.0},
    };
    for (const auto& [tekst, waarde] : reelen)
        EXPECT_DOUBLE_EQ(leesReeel(tekst), waarde) << tekst;
}

// The count is in UTF-8 characters, not bytes.
TEST(TekstHulp, Utf8LinksCountsCharacters)
{
    EXPECT_EQ(utf8Links("abcdef", 3), "abc");
    EXPECT_EQ(utf8Links("ab", 3), "ab");
    EXPECT_EQ(utf8Links("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(utf8Links("a\xE2\x82\xAC" "b", 2), "a\xE2\x82\xAC");
    EXPECT_EQ(utf8Links("abc", 0), "");
}

} // namespace
