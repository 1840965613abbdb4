// Input helpers of the loaders.
#include "InvoerHulp.h"
#include "WaarschuwingTekst.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// Only space characters are stripped, from both ends. Tabs, newlines, carriage returns and blanks
// between words stay, and the string passed in is changed in place as well as returned.
TEST(InvoerHulp, TrimSpatiesTouchesBlanksOnly)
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

// Dashes go in only when the text is exactly eight characters long. Seven or nine characters, or a
// date that already has dashes, come back unchanged.
TEST(InvoerHulp, DatumMetStreepjesOnlyForEightCharacters)
{
    EXPECT_EQ(DatumMetStreepjes("20060613"), "2006-06-13");
    EXPECT_EQ(DatumMetStreepjes("2006061"), "2006061");
    EXPECT_EQ(DatumMetStreepjes("200606133"), "200606133");
    EXPECT_EQ(DatumMetStreepjes("2006-06-13"), "2006-06-13");
}

TEST(InvoerHulp, BestaatBestand)
{
    // The process id in the directory name keeps concurrent test processes apart. The whole
    // directory is removed at the end.
    const auto map = std::filesystem::temp_directory_path() / ("kpwcommon_" + std::to_string(::getpid()));
    std::filesystem::create_directories(map);
    const auto bestand = map / "a.txt";
    std::ofstream(bestand) << "x";
    EXPECT_TRUE(BestaatBestand(bestand.string()));
    // A directory exists but is no regular file, so it counts as absent, as does an empty path.
    EXPECT_FALSE(BestaatBestand(map.string()));
    EXPECT_FALSE(BestaatBestand((map / "nope.txt").string()));
    EXPECT_FALSE(BestaatBestand(""));
    // A FIFO without a writer would block whoever opens it for reading: it is no file here.
    const auto fifo = map / "pijp";
    // ASSERT stops the test if the pipe cannot be made, since the checks below need it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(BestaatBestand(fifo.string()));
    // OpenGewoonBestand follows the same rule as BestaatBestand and returns null for the pipe.
    EXPECT_EQ(OpenGewoonBestand(fifo.string()), nullptr);
    // /dev/null is a character device, not a regular file, so it too is rejected.
    EXPECT_FALSE(BestaatBestand("/dev/null"));
    // For a regular file the handle reads from the start: its first byte is the 'x' written above.
    std::FILE* gewoon = OpenGewoonBestand(bestand.string());
    ASSERT_NE(gewoon, nullptr);
    EXPECT_EQ(std::fgetc(gewoon), 'x');
    std::fclose(gewoon);
    std::filesystem::remove_all(map);
}

// leesGeheel skips leading whitespace and one sign, then stops at the first non-digit. With no
// digits it gives 0, as in "- 5", where the blank after the sign ends the number. Overflow clamps
// to INT_MAX.
TEST(InvoerHulp, NumbersReadLikeTheCConversions)
{
    const std::pair<const char*, int> gehelen[] = {
        {"12abc", 12}, {"abc", 0}, {"  -7", -7}, {"+5", 5}, {"", 0}, {"- 5", 0},
        {"99999999999", INT_MAX}, {"\t42", 42}, {"1,5", 1},
    };
    for (const auto& [tekst, waarde] : gehelen)
        EXPECT_EQ(leesGeheel(tekst), waarde) << tekst;
    // Only a point is a decimal separator: "1,5" stops at the comma and gives 1.0. Exponents and a
    // bare leading ".5" are accepted, while "--1" has no number after its first sign and gives 0.
    const std::pair<const char*, double> reelen[] = {
        {"1,5", 1.0}, {"1.5", 1.5}, {" -2.25x", -2.25}, {"abc", 0.0}, {".5", 0.5},
        {"1e3", 1000.0}, {"+3", 3.0}, {"", 0.0}, {"--1", 0.0}, {"-.5", -0.5},
        // What the C conversions would turn into infinity or NaN is no number in a file.
        {"inf", 0.0}, {"-Infinity", 0.0}, {"nan", 0.0}, {" NAN(1)", 0.0}, {"1e400", 0.0}, {"-1e400", 0.0},
    };
    for (const auto& [tekst, waarde] : reelen)
        EXPECT_DOUBLE_EQ(leesReeel(tekst), waarde) << tekst;
    // A payroll amount is stored as the double nearest the decimal value the file writes.
    for (const auto& [tekst, waarde] : {std::pair{"17.74", 17.74}, std::pair{"-2545.45", -2545.45},
                                        std::pair{"1042.735", 1042.735}, std::pair{"0.1", 0.1}})
        EXPECT_EQ(leesReeel(tekst), waarde) << tekst;
}

// Each entry here adds four bytes, "e" and three blanks, so a full list is 4 * kMaxWaarschuwingen
// bytes long. The text of every entry past the limit is dropped.
TEST(WaarschuwingTekst, FirstEntriesThenOneClosingCount)
{
    std::string tekst;
    for (int i = 1; i <= kMaxWaarschuwingen; ++i)
        voegWaarschuwingToe(tekst, i, {"e", "   "});
    const std::string vol = tekst;
    EXPECT_EQ(vol.size(), 4u * kMaxWaarschuwingen);
    voegWaarschuwingToe(tekst, kMaxWaarschuwingen + 1, {"niet", "   "});
    EXPECT_EQ(tekst, vol + "... en nog 1 overgeslagen elementen");
    for (int i = kMaxWaarschuwingen + 2; i <= kMaxWaarschuwingen + 10; ++i)
        voegWaarschuwingToe(tekst, i, {"niet"});
    // Later entries update the one closing count instead of adding a second tail. The tenth
    // skipped entry leaves "... en nog 10" as the only count.
    EXPECT_EQ(tekst, vol + "... en nog 10 overgeslagen elementen");
}

// Counting is by characters: two "é" take four bytes. Asking for more characters than the text
// holds returns it whole, and zero gives an empty text.
TEST(InvoerHulp, Utf8LinksCountsCharacters)
{
    EXPECT_EQ(utf8Links("abcdef", 3), "abc");
    EXPECT_EQ(utf8Links("ab", 3), "ab");
    EXPECT_EQ(utf8Links("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(utf8Links("a\xE2\x82\xAC" "b", 2), "a\xE2\x82\xAC");
    EXPECT_EQ(utf8Links("abc", 0), "");
    // Long texts go eight bytes at a time: every cut of texts whose characters of one to four
    // bytes straddle those eight-byte steps, against counting byte by byte.
    for (const std::string& tekst : {std::string("Omschrijving \xC3\xA9\xC3\xA9n caf\xC3\xA9 \xE2\x82\xAC 12,50 \xF0\x9F\x98\x80 ok"),
                                    std::string(40, 'x'), std::string("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC")}) {
        // The reference is built by hand: every byte that is not a continuation byte (10xxxxxx)
        // starts a character, so begins[n] is the byte offset of character n.
        std::vector<std::size_t> begins;
        for (std::size_t i = 0; i < tekst.size(); ++i) {
            if ((static_cast<unsigned char>(tekst[i]) & 0xC0) != 0x80)
                begins.push_back(i);
        }
        // n runs one past the character count, so asking for exactly and for more than all
        // characters both expect the whole text.
        for (std::size_t n = 0; n <= begins.size() + 1; ++n) {
            const std::size_t lengte = n < begins.size() ? begins[n] : tekst.size();
            EXPECT_EQ(utf8LinkerDeel(tekst, n), std::string_view(tekst).substr(0, lengte)) << tekst << " " << n;
        }
    }
}

} // namespace

// The expected text is the standard format cut to 15 characters, so parts out of range appear as
// the format writes them. Year -5 gives "-005-03-04", and month 100 with day -1 gives
// "2024-100--1".
TEST(InvoerHulp, IsoDatumWritesWhatTheFormatDoes)
{
    const int gevallen[][3] = {{2023, 5, 17}, {1, 1, 1}, {0, 0, 0}, {9999, 12, 31}, {10000, 1, 1},
                               {-5, 3, 4}, {2024, 99, 99}, {2024, 100, -1}, {32767, 127, 127}};
    for (const auto& [jaar, maand, dag] : gevallen) {
        char verwacht[32];
        std::snprintf(verwacht, sizeof verwacht, "%04d-%02d-%02d", jaar, maand, dag);
        EXPECT_EQ(isoDatum(jaar, maand, dag), std::string(verwacht).substr(0, 15)) << verwacht;
    }
}
