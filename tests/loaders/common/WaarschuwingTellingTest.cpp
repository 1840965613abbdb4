// Skipped elements counted per name: true counts however many, names cut to a readable length
// at a character boundary, and a bounded table for a file of endless distinct names.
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
    const std::string lang(1 << 20, 'n');
    const std::string kort(WaarschuwingTelling::kMaxNaamLengte, 'n');
    // A two-byte letter across the limit does not fit whole and goes.
    const std::string voorDeGrens(WaarschuwingTelling::kMaxNaamLengte - 1, 'a');
    const std::string letterOpDeGrens = voorDeGrens + "\xc3\xa9" + "z";
    const struct {
        std::vector<std::string> namen;
        std::string tekst;
    } gevallen[] = {
        {{}, ""},
        {{"b", "a", "b", "b", "c", "a"}, "3\tb\n2\ta\n1\tc\n"},
        // Shown alike, counted alike.
        {{lang, kort}, "2\t" + kort + "...\n"},
        {{letterOpDeGrens}, "1\t" + voorDeGrens + "...\n"},
        {{"a\nb", "a\tc"}, "2\ta...\n"},
        {{""}, "1\t\n"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(geteld(g.namen), g.tekst) << g.tekst;

    std::vector<std::string> veel(150, "opmerking");
    veel.insert(veel.begin() + 75, 12, "lnprlncmpp");
    EXPECT_EQ(geteld(veel), "150\topmerking\n12\tlnprlncmpp\n");
}

TEST(WaarschuwingTelling, NamesPastTheTableAreCountedTogether)
{
    WaarschuwingTelling telling;
    for (std::size_t i = 0; i < WaarschuwingTelling::kMaxNamen + 3; ++i)
        telling.Tel("e" + std::to_string(i));
    telling.Tel("e0");
    telling.Tel("nieuw");
    const std::string tekst = telling.Tekst();
    EXPECT_EQ(tekst.rfind("2\te0\n1\te1\n", 0), 0u);
    EXPECT_TRUE(tekst.ends_with("\n1\te49999\n4\n")) << tekst.substr(tekst.size() - 40);

    telling.Wis();
    EXPECT_STREQ(telling.Tekst(), "");
    telling.Tel("e1");
    EXPECT_STREQ(telling.Tekst(), "1\te1\n");
}
