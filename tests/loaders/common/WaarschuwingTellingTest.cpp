// Skipped elements counted per name: true counts however many, names counted whole and cut to a
// readable length at a character boundary when shown, and a bounded table that keeps the most
// frequent names of a file of endless distinct names.
#include "WaarschuwingTelling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string geteld(const std::vector<std::string>& namen)
{
    WaarschuwingTelling telling;
    for (const auto& naam : namen)
        telling.Tel(naam);
    return telling.Tekst();
}

} // namespace

TEST(WaarschuwingTelling, EveryNameWithItsCountInTheOrderFirstMet)
{
    const std::string kort(WaarschuwingTelling::kMaxNaamLengte, 'n');
    const std::string lang = kort + std::string(1 << 20, 'n');
    // A two-byte letter across the limit does not fit whole and goes.
    const std::string voorDeGrens(WaarschuwingTelling::kMaxNaamLengte - 1, 'a');
    const std::string letterOpDeGrens = voorDeGrens + "\xc3\xa9" + "z";
    const struct {
        std::vector<std::string> namen;
        std::string tekst;
    } gevallen[] = {
        {{}, ""},
        {{"b", "a", "b", "b", "c", "a"}, "3\tb\n2\ta\n1\tc\n"},
        {{"extraInfo", "extrainfo", "extraInfo"}, "2\textraInfo\n1\textrainfo\n"},
        // Counted by the whole name, cut only when shown.
        {{kort + "x", kort + "y", kort + "x", kort}, "2\t" + kort + "...\n1\t" + kort + "...\n1\t" + kort + "\n"},
        {{lang, lang + "x", lang}, "2\t" + kort + "...\n1\t" + kort + "...\n"},
        {{letterOpDeGrens}, "1\t" + voorDeGrens + "...\n"},
        // Control characters, and the bytes Windows-1252 leaves undefined (decoded to the
        // C1 controls), shown for what they are.
        {{"a\nb", "a\tc", "x\x7f"}, "1\ta\\x0Ab\n1\ta\\x09c\n1\tx\\x7F\n"},
        {{"p\xc2\x81q\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d", "\xc2\xa0"},
         "1\tp\\x81q\\x8D\\x8F\\x90\\x9D\n1\t\xc2\xa0\n"},
        {{""}, "1\t\n"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(geteld(g.namen), g.tekst) << g.tekst;

    std::vector<std::string> veel(150, "opmerking");
    veel.insert(veel.begin() + 75, 12, "lnprlncmpp");
    EXPECT_EQ(geteld(veel), "150\topmerking\n12\tlnprlncmpp\n");
}

// Past the table's size a name met often enough still gets a place, at the cost of the less
// frequent; its count is a lower bound, and the elements of the names given up are counted.
TEST(WaarschuwingTelling, PastTheTableTheMostFrequentNamesStay)
{
    WaarschuwingTelling telling;
    for (std::size_t i = 0; i < WaarschuwingTelling::kMaxNamen; ++i)
        telling.Tel("e" + std::to_string(i));
    telling.Tel("e0");
    for (int i = 0; i < 12; ++i) {
        telling.Tel("lnprlncmpp");
        telling.Tel("eenmalig" + std::to_string(i));
    }
    const std::string tekst = telling.Tekst();
    EXPECT_EQ(tekst.rfind("2\te0\n", 0), 0u);
    EXPECT_NE(tekst.find("\n12+\tlnprlncmpp\n"), std::string::npos);
    EXPECT_NE(tekst.find("\n1+\teenmalig11\n"), std::string::npos);
    // Half the names met once gave way; their elements are counted at the end.
    const std::size_t geweken = WaarschuwingTelling::kMaxNamen / 2;
    EXPECT_TRUE(tekst.ends_with("\n" + std::to_string(geweken) + "\n")) << tekst.substr(tekst.size() - 40);
    std::size_t regels = 0;
    for (char c : tekst)
        regels += c == '\n';
    EXPECT_EQ(regels, WaarschuwingTelling::kMaxNamen - geweken + 13 + 1);

    telling.Wis();
    EXPECT_STREQ(telling.Tekst(), "");
    telling.Tel("e1");
    EXPECT_STREQ(telling.Tekst(), "1\te1\n");
}
