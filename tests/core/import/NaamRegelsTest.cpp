// The name rules of "Opslaan als" and the test for a name already in use.
#include "NaamRegels.h"

#include <gtest/gtest.h>

using namespace kpw;

namespace {

// Every message is this shared opening plus its reason; only the invalid-characters message runs
// over a CRLF line break, so the comparison must keep it exactly.
const QString kBegin = QStringLiteral("De omschrijving die is opgegeven onder 'Opslaan als' ");
const QString kCijfers = kBegin + "mag niet alleen uit cijfers bestaan";
const QString kUnderscore = kBegin + "mag geen underscore bevatten";
const QString kOngeldig = kBegin + "bevat ongeldige tekens.\r\nOngeldige tekens zijn: spaties, punten, uitroeptekens, accenttekens, haken e.d.";
const QString kLeeg = kBegin + "mag niet leeg zijn";

TEST(NaamRegels, FirstBrokenRuleGivesItsMessage)
{
    // The expected message shows which rule is checked first: "a_b!" breaks two rules but gets the
    // underscore message, numeric forms such as " 12 " or "1e5" get the digits message, and a lone
    // space counts as invalid characters rather than empty. A null QString means the name is
    // accepted.
    const std::pair<QString, QString> gevallen[] = {
        {"2005", kCijfers}, {" 12 ", kCijfers}, {"-1.5", kCijfers}, {"1e5", kCijfers},
        {"a_b", kUnderscore}, {"a_b!", kUnderscore}, {"_", kUnderscore},
        {"a b", kOngeldig}, {"a.b", kOngeldig}, {"a!", kOngeldig}, {"[a]", kOngeldig}, {"a`", kOngeldig},
        {" ", kOngeldig}, {"", kLeeg},
        {"Bakker2005", QString()}, {"A:B", QString()}, {"caf\u00e9", QString()},
    };
    for (const auto& [naam, melding] : gevallen)
        EXPECT_EQ(NaamRegels::ControleerOpslaanAls(naam), melding) << naam.toStdString();
}

// A name is in use when a table is called exactly that, or begins with it plus an underscore,
// ignoring case. "Zon" hits "Zon_header", while "Zo", "Zonne" and the suffix "Bedrijf" do not.
TEST(NaamRegels, NameInUseByAnyTableOfThatPrefix)
{
    const std::vector<std::string> tabellen = {"Versie", "Zon_header", "Zon_vonkelier", "Maan_Bedrijf", "Ster"};
    EXPECT_TRUE(NaamRegels::naamInGebruik(tabellen, "Zon"));
    EXPECT_TRUE(NaamRegels::naamInGebruik(tabellen, "zon"));
    EXPECT_TRUE(NaamRegels::naamInGebruik(tabellen, "MAAN"));
    EXPECT_TRUE(NaamRegels::naamInGebruik(tabellen, "versie"));
    EXPECT_TRUE(NaamRegels::naamInGebruik(tabellen, "Ster"));
    EXPECT_FALSE(NaamRegels::naamInGebruik(tabellen, "Zo"));
    EXPECT_FALSE(NaamRegels::naamInGebruik(tabellen, "Zonne"));
    EXPECT_FALSE(NaamRegels::naamInGebruik(tabellen, "Bedrijf"));
}

} // namespace
