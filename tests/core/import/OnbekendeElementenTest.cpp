// The skipped element names of an import as the auditor reads them, from the loaders' count
// per name.
#include "OnbekendeElementen.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using kpw::OnbekendeElementen;

TEST(OnbekendeElementen, ElkeNaamEenmaalMetZijnAantal)
{
    const struct {
        std::string telling;
        QString getoond;
    } gevallen[] = {
        {"", ""},
        {"1\textraInfo\n", "extraInfo (1 keer)"},
        {"150\topmerking\n12\tlnprlncmpp\n", "opmerking (150 keer)\r\nlnprlncmpp (12 keer)"},
        // Order first met, whatever the counts.
        {"1\tschoenmaat\n3\tlnprlncmpp\n", "schoenmaat (1 keer)\r\nlnprlncmpp (3 keer)"},
        {"2\tna\xc3\xaf" "ef...\n", QString::fromUtf8("na\xc3\xaf" "ef... (2 keer)")},
    };
    for (const auto& g : gevallen) {
        const auto melding = OnbekendeElementen::perNaam(g.telling);
        EXPECT_EQ(melding.tekst, g.getoond) << g.telling;
        EXPECT_EQ(melding.details, "") << g.telling;
    }
}

// More names than the box's text holds: the text gives the most frequent and the total, the
// details every name, the rarest too.
TEST(OnbekendeElementen, VeelNamenStaanAlleInDeDetails)
{
    // Names e0 .. e29 met in that order; e29 most often, then e28, ... e6; e0 .. e5 once each.
    std::string telling;
    for (int i = 0; i < 30; ++i)
        telling += std::to_string(i < 6 ? 1 : i) + "\te" + std::to_string(i) + "\n";
    const auto melding = OnbekendeElementen::perNaam(telling);
    const QStringList regels = melding.tekst.split(QStringLiteral("\r\n"));
    ASSERT_EQ(regels.size(), OnbekendeElementen::kMaxNamen + 3);
    EXPECT_EQ(regels.front(), "e29 (29 keer)");
    EXPECT_EQ(regels[OnbekendeElementen::kMaxNamen - 2], "e6 (6 keer)");
    // Of the names met once, the first met comes first.
    EXPECT_EQ(regels[OnbekendeElementen::kMaxNamen - 1], "e0 (1 keer)");
    EXPECT_EQ(regels[OnbekendeElementen::kMaxNamen], "... en nog 5 andere namen (5 keer)");
    EXPECT_EQ(regels.back(), "In totaal 426 elementen met 30 verschillende namen; de details noemen elke naam met zijn aantal.");
    const QStringList details = melding.details.split(QStringLiteral("\r\n"));
    ASSERT_EQ(details.size(), 30);
    EXPECT_EQ(details.front(), "e29 (29 keer)");
    EXPECT_EQ(details.back(), "e5 (1 keer)");

    // Names the loader kept in place of others, and the elements of the names it gave up.
    const auto verdrongen = OnbekendeElementen::perNaam(telling + "12+\tlnprlncmpp\n1000\n");
    EXPECT_TRUE(verdrongen.details.contains("\r\nlnprlncmpp (minstens 12 keer)\r\n"));
    EXPECT_TRUE(verdrongen.details.endsWith("\r\ne5 (1 keer)\r\n... en nog 1000 elementen waarvan de naam niet is bewaard"));
    EXPECT_TRUE(verdrongen.tekst.contains("\r\n... en nog 6 andere namen (6 keer) en 1000 elementen waarvan de naam niet is bewaard\r\n"));
    EXPECT_TRUE(verdrongen.tekst.endsWith("In totaal 1438 elementen met minstens 31 verschillende namen; "
                                          "de details noemen de vaakst overgeslagen namen met hun aantal."));
}

TEST(OnbekendeElementen, DeDetailsStoppenNaEenPaarDuizendNamen)
{
    std::string telling;
    for (int i = 0; i < OnbekendeElementen::kMaxDetails + 3; ++i)
        telling += "2\tn" + std::to_string(i) + "\n";
    const auto melding = OnbekendeElementen::perNaam(telling);
    const QStringList details = melding.details.split(QStringLiteral("\r\n"));
    ASSERT_EQ(details.size(), OnbekendeElementen::kMaxDetails + 1);
    EXPECT_EQ(details[OnbekendeElementen::kMaxDetails - 1], "n4999 (2 keer)");
    EXPECT_EQ(details.back(), "... en nog 3 andere namen (6 keer)");
    EXPECT_TRUE(melding.tekst.endsWith("de details noemen de vaakst overgeslagen namen met hun aantal."));
}
