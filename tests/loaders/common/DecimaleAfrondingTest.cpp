// The rounding of a decimal text works on what to_chars writes and refuses anything else, so
// no caller can get a text that reads as no number.
#include "DecimaleAfronding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The text rounded in a buffer with room for a carry in front and decimals behind; "geweigerd"
// with the buffer checked untouched when the routine refuses.
std::string rond(const std::string& tekst, int decimalen)
{
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    char* begin = buffer + 1;
    std::memcpy(begin, tekst.data(), tekst.size());
    char* eind = begin + tekst.size();
    char* uit = rondDecimaleTekstAf(begin, eind, decimalen);
    if (!uit) {
        EXPECT_EQ(eind, begin + tekst.size()) << tekst;
        EXPECT_EQ(buffer[0], '#') << tekst;
        EXPECT_EQ(std::string(begin, tekst.size()), tekst);
        EXPECT_EQ(begin[tekst.size()], '#') << tekst;
        return "geweigerd";
    }
    return std::string(uit, eind);
}

TEST(DecimaleAfronding, RoundsPlainDecimalTextsAndRefusesEveryOtherShape)
{
    const struct {
        const char* tekst;
        int decimalen;
        const char* uit;
    } gevallen[] = {
        {"9.995", 2, "10.00"}, {"-9.995", 2, "-9.99"}, {"-9.9951", 2, "-10.00"}, {"0.125", 2, "0.13"},
        {"-0.125", 2, "-0.12"}, {"12", 2, "12.00"}, {"12.5", 0, "13"}, {"7", 0, "7"}, {"1.5", 3, "1.500"},
        {"-0.004", 2, "-0.00"}, {"99.5", 0, "100"},
        // Off the shape to_chars writes: no sign but "-", no blanks, one point between digits.
        {"+9.995", 2, "geweigerd"}, {"  9.995 ", 2, "geweigerd"}, {" 9.995", 2, "geweigerd"},
        {"9.995 ", 2, "geweigerd"}, {"9,995", 2, "geweigerd"}, {"9.9.5", 2, "geweigerd"}, {"1e5", 2, "geweigerd"},
        {"", 2, "geweigerd"}, {"-", 2, "geweigerd"}, {".5", 2, "geweigerd"}, {"5.", 2, "geweigerd"},
        {"--5", 2, "geweigerd"}, {"inf", 2, "geweigerd"}, {"1.5", -1, "geweigerd"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(rond(g.tekst, g.decimalen), g.uit) << '"' << g.tekst << "\" at " << g.decimalen;
}

} // namespace
