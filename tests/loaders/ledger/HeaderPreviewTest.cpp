// The header preview through the C exports: the twelve items the import dialog asks for, the
// marker texts, and what a header read needs to find.
#include "Finvorix.h"
#include "LedgerTestDb.h"

#include <gtest/gtest.h>

namespace {

// Copies the returned C string at once, so a later call cannot change what a test compares.
std::string item(const char* naam)
{
    return zkmGeefVonkelierXmlHeaderItem(naam);
}

TEST(HeaderPreview, deTwaalfItemsVanDeImportdialoog)
{
    // Names match without regard to case ("STARTDATE", "totaldebit"); dates come back as
    // dd-mm-yyyy and totals with two decimals.
    ASSERT_EQ(zkmLeesVonkelierXmlHeader(fixture("tweedagboeken.xaf").c_str()), 0);
    const struct {
        const char* naam;
        const char* waarde;
    } items[] = {
        {"companyName", "Bakkerij De Korenbloem & Zonen"}, {"companyAddress", "Dorpsstraat 1"},
        {"vonkelierVersion", "VESPO2.00.00"}, {"taxRegistrationNr", "NL001234567B01"},
        {"companyCity", "Utrecht"}, {"fiscalYear", "2023"}, {"dateCreated", "15-02-2024"},
        {"productID", "Boekhouder"}, {"companyID", "12345678"}, {"numberEntries", "2"},
        {"totaldebit", "1710.00"}, {"totalcredit", "1710.00"},
        {"STARTDATE", "01-01-2023"}, {"endDate", "31-12-2023"}, {"companypostalcode", "3511 AA"},
        {"currencyCode", "EUR"}, {"productVersion", "7.1"}, {"totalDebit", "1710.00"},
        {"geenItem", "<<<onbekend element>>>"}, {nullptr, "<<<onbekend element>>>"},
    };
    for (const auto& geval : items)
        EXPECT_EQ(item(geval.naam), geval.waarde) << (geval.naam ? geval.naam : "null");
    // A header read of the fixture records no warnings.
    EXPECT_EQ(zkmGeefVonkelierXmlWaarschuwingen(), 0);
}

TEST(HeaderPreview, tekstItemBlijftGeldigNaAndereItems)
{
    ASSERT_EQ(zkmLeesVonkelierXmlHeader(fixture("tweedagboeken.xaf").c_str()), 0);
    // Pointers from earlier calls must still read their values after further items are fetched.
    const char* naam = zkmGeefVonkelierXmlHeaderItem("companyName");
    const char* jaar = zkmGeefVonkelierXmlHeaderItem("fiscalYear");
    EXPECT_STREQ(jaar, "2023");
    zkmGeefVonkelierXmlHeaderItem("totalDebit");
    EXPECT_STREQ(naam, "Bakkerij De Korenbloem & Zonen");
}

TEST(HeaderPreview, tweedeBestandErftNietsVanHetEerste)
{
    TijdelijkeMap map;
    ASSERT_EQ(zkmLeesVonkelierXmlHeader(fixture("tweedagboeken.xaf").c_str()), 0);
    // The second file lacks most header fields and holds its totals under transactions.
    const std::string tweede = map.schrijf("b.xaf",
        "<vonkelier><header><companyID>9</companyID><kleur>rood</kleur></header><generalLedger/>"
        "<transactions><journal><line><x/></line></journal><totalDebit>1234.5</totalDebit>"
        "<onbekend>1</onbekend><totalCredit>1e300</totalCredit></transactions></vonkelier>");
    ASSERT_EQ(zkmLeesVonkelierXmlHeader(tweede.c_str()), 0);
    // Absent fields read as empty text, date "00-00-0000", year "0" and entry count "0", so
    // nothing carries over from the first file.
    EXPECT_EQ(item("companyName"), "");
    EXPECT_EQ(item("startDate"), "00-00-0000");
    EXPECT_EQ(item("fiscalYear"), "0");
    EXPECT_EQ(item("totalDebit"), "1234.50");
    // Written out in full, as the C library writes "%.2f": 301 digits, a point and two decimals.
    const std::string groot = item("totalCredit");
    EXPECT_EQ(groot.size(), 304u);
    EXPECT_EQ(groot.substr(0, 17) + groot.substr(301), "10000000000000000.00");
    EXPECT_EQ(item("numberEntries"), "0");
    // Only the unknown header element kleur is counted, listed with three spaces after it; the odd
    // elements under transactions leave the count at 1.
    EXPECT_EQ(zkmGeefVonkelierXmlWaarschuwingen(), 1);
    EXPECT_STREQ(zkmGeefVonkelierXmlWaarschuwingentekst(), "kleur   ");
}

TEST(HeaderPreview, mislukteLeesbeurtGeeftGeenHeader)
{
    TijdelijkeMap map;
    // A good read comes first, so each failing read below is seen to drop the earlier header.
    ASSERT_EQ(zkmLeesVonkelierXmlHeader(fixture("tweedagboeken.xaf").c_str()), 0);
    const struct {
        const char* xml;
    } gevallen[] = {
        {"<vonkelier><header><companyID>1</companyID></header></vonkelier>"},
        {"<vonkelier><transactions></transactions><header></header></vonkelier>"},
        {"<vonkelier><generalLedger/></vonkelier>"},
        {"<andere><header/><transactions/></andere>"},
    };
    // A header alone, a header after transactions, no header and another root all give 109 with
    // the same message, and the warning text holds only the source path.
    for (const auto& geval : gevallen) {
        const std::string pad = map.schrijf("h.xaf", geval.xml);
        EXPECT_EQ(zkmLeesVonkelierXmlHeader(pad.c_str()), 109) << geval.xml;
        EXPECT_STREQ(zkmGeefVonkelierXmlFouttekst(), "Er is geen tag <vonkelier><header> aangetroffen");
        EXPECT_EQ(std::string(zkmGeefVonkelierXmlWaarschuwingentekst()), "Bronbestand:\n" + pad + "\n");
        EXPECT_EQ(item("companyID"), "<<<geen header ingelezen>>>");
        EXPECT_EQ(item("geenItem"), "<<<geen header ingelezen>>>");
    }
}

TEST(HeaderPreview, ladingLaatDeHeaderOngemoeid)
{
    TijdelijkeMap map;
    ASSERT_EQ(zkmLeesVonkelierXmlHeader(fixture("tweedagboeken.xaf").c_str()), 0);
    const std::string database = map.pad("KPW.mdb");
    maakCasusTabellen(database, "P");
    const std::string ander = map.schrijf("a.xaf", "<vonkelier><header><companyID>anders</companyID></header></vonkelier>");
    // Loading another file into tables does not replace the header the preview read.
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(ander.c_str(), database.c_str(), "P"), 0);
    EXPECT_EQ(item("companyID"), "12345678");
}

} // namespace
