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
        {"1\textrainfo\n", "extrainfo (1 keer)"},
        {"150\topmerking\n12\tlnprlncmpp\n", "opmerking (150 keer)\r\nlnprlncmpp (12 keer)"},
        // Order first met, whatever the counts.
        {"1\tschoenmaat\n3\tlnprlncmpp\n", "schoenmaat (1 keer)\r\nlnprlncmpp (3 keer)"},
        {"2\tna\xc3\xaf" "ef...\n", QString::fromUtf8("na\xc3\xaf" "ef... (2 keer)")},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(OnbekendeElementen::perNaam(g.telling), g.getoond) << g.telling;
}

TEST(OnbekendeElementen, VeelNamenTonenDeVaaksteEnTellenDeRest)
{
    // Names e0 .. e29 met in that order; e29 most often, then e28, ... e6; e0 .. e5 once each.
    std::string telling;
    for (int i = 0; i < 30; ++i)
        telling += std::to_string(i < 6 ? 1 : i) + "\te" + std::to_string(i) + "\n";
    const QStringList regels = OnbekendeElementen::perNaam(telling).split(QStringLiteral("\r\n"));
    ASSERT_EQ(regels.size(), OnbekendeElementen::kMaxNamen + 1);
    EXPECT_EQ(regels.front(), "e29 (29 keer)");
    EXPECT_EQ(regels[OnbekendeElementen::kMaxNamen - 2], "e6 (6 keer)");
    // Of the names met once, the first met stays.
    EXPECT_EQ(regels[OnbekendeElementen::kMaxNamen - 1], "e0 (1 keer)");
    EXPECT_EQ(regels.back(), "... en nog 5 andere namen (5 keer)");

    // Elements whose names the loader no longer kept.
    EXPECT_EQ(OnbekendeElementen::perNaam(telling + "1000\n").split(QStringLiteral("\r\n")).back(),
              "... en nog meer dan 5 andere namen (1005 keer)");
}
