// The header preview's values: ADF header record, XAF loader items and the payroll scan,
// under Dutch regional settings.
#include "KopVoorbeeld.h"

#include "ImportTestHulp.h"

#include <gtest/gtest.h>

#include <map>

using namespace kpw;

namespace {

std::string adfKop(const std::vector<std::pair<int, std::string>>& velden)
{
    std::vector<std::pair<int, std::string>> alle = {{1, "VESPO1.00.00"}};
    alle.insert(alle.end(), velden.begin(), velden.end());
    return adfRegel(274, alle);
}

TEST(KopVoorbeeld, AdfVersionMustMatch)
{
    EXPECT_TRUE(KopVoorbeeld::adf(adfKop({})).has_value());
    EXPECT_TRUE(KopVoorbeeld::adf("VESPO1.00.00").has_value());
    EXPECT_FALSE(KopVoorbeeld::adf("VESPO1.00.01" + std::string(200, ' ')).has_value());
    EXPECT_FALSE(KopVoorbeeld::adf("VESPO1.00").has_value());
    EXPECT_FALSE(KopVoorbeeld::adf("").has_value());
}

TEST(KopVoorbeeld, AdfFieldsAndAmountsAsTheImportReadsThem)
{
    const auto kop = KopVoorbeeld::adf(adfKop({{13, "Pakket 1"}, {63, "ADM"}, {83, "2005"}, {98, "NL1"},
                                               {113, "Caf\xE9 BV"}, {163, "Weg 1"}, {193, "Utrecht"},
                                               {223, "0000000042"}, {233, "31-12-2005"}}));
    ASSERT_TRUE(kop);
    EXPECT_EQ(kop->naam, QStringLiteral("Caf\u00e9 BV"));
    EXPECT_EQ(kop->adres, "Weg 1");
    EXPECT_EQ(kop->plaats, "Utrecht");
    EXPECT_EQ(kop->fiscaalnummer, "NL1");
    EXPECT_EQ(kop->versie, "VESPO1.00.00");
    EXPECT_EQ(kop->boekhoudpakket, "Pakket 1");
    EXPECT_EQ(kop->admincode, "ADM");
    EXPECT_EQ(kop->jaar, "2005");
    EXPECT_EQ(kop->aantalMutaties, "42");
    EXPECT_EQ(kop->datumAanmaak, "31-12-2005");

    // Amounts carry two implied decimals, as the reader stores them.
    const std::pair<std::string, QString> bedragen[] = {
        {"1234.56", "1.234,56"}, {"123456", "1.234,56"}, {"12,34", "12,34"}, {"", ""}, {"abc", ""},
        {"00000001234-", "-12,34"},
    };
    for (const auto& [veld, getoond] : bedragen) {
        const auto k = KopVoorbeeld::adf(adfKop({{243, veld}, {259, veld}}));
        ASSERT_TRUE(k);
        EXPECT_EQ(k->debet, getoond) << veld;
        EXPECT_EQ(k->credit, getoond) << veld;
    }
    // A date of eight digits is not rebuilt for the preview.
    EXPECT_EQ(KopVoorbeeld::adf(adfKop({{233, "31122005"}}))->datumAanmaak, "");
}

TEST(KopVoorbeeld, XafItemsAndNumberBoxes)
{
    std::map<std::string, QString> items = {
        {"companyName", "Zon & Maan"}, {"companyAddress", "Weg 1"}, {"vonkelierVersion", "3.2"},
        {"taxRegistrationNr", "NL1"}, {"companyCity", "Utrecht"}, {"fiscalYear", "2005"},
        {"dateCreated", "31-12-2005"}, {"productID", "Pakket"}, {"companyID", "ADM"},
        {"numberEntries", "1234"}, {"totaldebit", "1234.50"}, {"totalcredit", "0.00"},
    };
    int gevraagd = 0;
    const KopGegevens kop = KopVoorbeeld::xaf([&](const char* naam) {
        ++gevraagd;
        return items.at(naam);
    });
    EXPECT_EQ(kop.naam, "Zon & Maan");
    EXPECT_EQ(kop.versie, "3.2");
    EXPECT_EQ(kop.datumAanmaak, "31-12-2005");
    EXPECT_EQ(kop.aantalMutaties, "1.234");
    EXPECT_EQ(kop.debet, "1.234,50");
    EXPECT_EQ(kop.credit, "");
    EXPECT_GE(gevraagd, 12);

    // A total rounds as the grid will show it after the import: a half of a cent upwards on its
    // decimal text, not on the binary value just below it.
    const std::pair<const char*, const char*> totalen[] = {
        {"1000.005", "1.000,01"}, {"-2.345", "-2,34"}, {"99999.995", "100.000,00"}, {"-0.0051", "-0,01"},
        // A total that reads as 0 empties the box whatever its sign.
        {"0.00", ""}, {"-0.00", ""}, {"0.004", ""}, {"-0.004", ""}, {"-0.0049", ""},
        {"0.005", "0,01"}, {"-0.005", ""},
    };
    for (const auto& [totaal, getoond] : totalen) {
        items["totaldebit"] = QString::fromLatin1(totaal);
        EXPECT_EQ(KopVoorbeeld::xaf([&](const char* naam) { return items.at(naam); }).debet, QString::fromLatin1(getoond))
            << totaal;
    }

    const KopGegevens leeg = KopVoorbeeld::xaf([](const char*) { return QStringLiteral("<<<geen header ingelezen>>>"); });
    EXPECT_EQ(leeg.naam, "<<<geen header ingelezen>>>");
    EXPECT_EQ(leeg.debet, "");
    EXPECT_EQ(leeg.aantalMutaties, "");
}

TEST(KopVoorbeeld, XasScanFollowsTheTagOrder)
{
    const QString tekst = QStringLiteral(
        "<?xml version=1.0?><Bericht><brcd>LH</BrCd><VnrBrCd>0603</VnrBrCd><AandatAud>2006-01-31</AandatAud>"
        "<AandatBr>2006-02-01</AandatBr><Bljr>2006</Bljr><Nm>Bakker &amp; &quot;Zn&quot;</Nm><Pc>1234AB</Pc>"
        "<Huisnr>12</Huisnr><Lbnr>123456789L01</Lbnr>");
    const auto kop = KopVoorbeeld::scanXas(tekst);
    ASSERT_TRUE(kop);
    const KopGegevens vakken = KopVoorbeeld::xas(*kop);
    EXPECT_EQ(vakken.naam, "Bakker & \"Zn\"");
    EXPECT_EQ(vakken.plaats, "2006");
    EXPECT_EQ(vakken.fiscaalnummer, "1234AB");
    EXPECT_EQ(vakken.aantalMutaties, "12");
    EXPECT_EQ(vakken.datumAanmaak, "LH");
    EXPECT_EQ(vakken.versie, "31-01-2006");
    EXPECT_EQ(vakken.jaar, "01-02-2006");
    EXPECT_EQ(vakken.admincode, "0603");
    EXPECT_EQ(vakken.boekhoudpakket, "123456789L01");
    EXPECT_EQ(vakken.adres, "");

    // A house-number addition is joined with "-"; a tag before the previous one is not found.
    const auto toev = KopVoorbeeld::scanXas("<Lbnr>1</Lbnr><BrCd>X</BrCd><Huisnr>12</Huisnr><HuisToev>A</HuisToev>");
    ASSERT_TRUE(toev);
    EXPECT_EQ(KopVoorbeeld::xas(*toev).aantalMutaties, "12-A");
    EXPECT_EQ(toev->loonbelastingnummer, "");

    EXPECT_FALSE(KopVoorbeeld::scanXas("<Nm>x</Nm>").has_value());
    // A tag without a closing tag behind it ends the scan; what was found stays.
    const auto afgebroken = KopVoorbeeld::scanXas("<BrCd>X</BrCd><Bljr>2006");
    ASSERT_TRUE(afgebroken);
    EXPECT_EQ(afgebroken->berichtcode, "X");
    EXPECT_EQ(afgebroken->belastingjaar, "");
}

} // namespace
