// Loading ledger XML into the tables of a data set, through the library's C exports: every
// row and column of the fixture file, substitute codes and cuts, unknown accounts, appending,
// and the rollback of a load that the database refuses.
#include "Finvorix.h"
#include "LedgerTestDb.h"
#include "WaarschuwingTelling.h"

#include <dao/Dao.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Each test gets a fresh database file in its own temporary directory, with the five tables
// created under the prefix Proef that the loads then pass.
class CasusTabellen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_database = m_map.pad("KPW.mdb");
        maakCasusTabellen(m_database, "Proef");
    }

    std::vector<Rij> tabel(const std::string& achtervoegsel)
    {
        // The suffix is joined into a quoted identifier without doubling quotes, so this helper
        // only suits plain suffixes; rows are ordered by rowid so expectations compare row by row.
        return rijen(m_database, "SELECT * FROM \"Proef_" + achtervoegsel + "\" ORDER BY rowid");
    }

    TijdelijkeMap m_map;
    std::string m_database;
};

TEST_F(CasusTabellen, fixtureLevertElkeRijEnKolom)
{
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(fixture("tweedagboeken.xaf").c_str(), m_database.c_str(), "Proef"), 0)
        << zkmGeefVonkelierXmlFouttekst();
    // After a successful load the error count is 0 and its text is empty, while skipped elements
    // still count as warnings.
    EXPECT_EQ(zkmGeefVonkelierXmlFouten(), 0);
    EXPECT_STREQ(zkmGeefVonkelierXmlFouttekst(), "");
    // The one warning names the skipped element, followed by three spaces.
    EXPECT_EQ(zkmGeefVonkelierXmlWaarschuwingen(), 1);
    EXPECT_STREQ(zkmGeefVonkelierXmlWaarschuwingentekst(), "leverancierInfo   ");
    // The loader closes the database file before it returns.
    EXPECT_FALSE(dao::IsDatabaseFileOpen(m_database));

    // fiscalYear comes back as the integer 2023 and dates as yyyy-mm-dd text.
    verwachtRijen(tabel("header"), {
        {"VESPO2.00.00", "12345678", "NL001234567B01", "Bakkerij De Korenbloem & Zonen", "Dorpsstraat 1",
         "Utrecht", "3511 AA", 2023LL, "2023-01-01", "2023-12-31", "EUR", "2024-02-15", "Boekhouder", "7.1"}});
    verwachtRijen(tabel("dagboeken"), {
        {"VK", "Verkoopboek", "S", 1210.0, 1210.0, 0.0, 0.0},
        {"IK", "Inkoopboek", "P", 500.0, 500.0, 0.0, 0.0}});
    verwachtRijen(tabel("mutaties"), {
        {"VK", "1300", "1", "D001", "F2023-1", "2023-03-10", "Factuur 1", 1210.0, 0.0, Null, Null, Null,
         Null, 0.0, 0.0, Null, 0.0, 0.0, "3", "2023-03-10"},
        {"VK", "8000", "2", "D001", "F2023-1", Null, "Omzet hoog tarief", 0.0, 1000.0, Null, Null, Null,
         "H", 21.0, 210.0, Null, 0.0, 0.0, "3", "2023-03-10"},
        {"VK", "1800", "3", Null, Null, Null, Null, 0.0, 210.0, Null, Null, Null,
         Null, 0.0, 0.0, Null, 0.0, 0.0, "3", "2023-03-10"},
        {"IK", "4000", "4", "C001", Null, Null, "Meel <bio>", 500.0, 0.0, Null, Null, Null,
         Null, 0.0, 0.0, "USD", 550.0, 0.0, "4", "2023-04-05"},
        {"IK", "1600", "5", "C001", Null, Null, Null, 0.0, 500.0, Null, Null, Null,
         Null, 0.0, 0.0, Null, 0.0, 0.0, "4", "2023-04-05"}});
    // The last row, with Null code and "Totaal", sums all accounts: debits 1210 + 500 = 1710 and
    // credits 500 + 210 + 1000 = 1710.
    verwachtRijen(tabel("grootboekrekeningen"), {
        {"1000", "Kas", "Balans", "B1", "Liquide middelen", 0.0, 0.0, 0.0, 0.0},
        {"1300", "Debiteuren", "Balans", "B2", "Vorderingen", 1210.0, 0.0, 1210.0, 0.0},
        {"1600", "Crediteuren", "Balans", "B3", "Schulden", 0.0, 500.0, 0.0, 500.0},
        {"1800", "Af te dragen btw", "Balans", "B3", "Schulden", 0.0, 210.0, 0.0, 210.0},
        {"4000", "Inkoop grondstoffen", "Winst en verlies", "W1", "Kostprijs", 500.0, 0.0, 500.0, 0.0},
        {"8000", "Omzet brood", "Winst en verlies", "W2", "Netto-omzet", 0.0, 1000.0, 0.0, 1000.0},
        {Null, Null, Null, Null, "Totaal", 1710.0, 1710.0, 1710.0, 1710.0}});
    // streetAddress joins street, city and postal code with spaces, as in "Kerkstraat 12a Utrecht
    // 3512 AB"; D001 has debit 1210 and credit 1000, so its debit balance is 210.
    verwachtRijen(tabel("relaties"), {
        {"D001", "Jansen B.V.", "Kerkstraat 12a Utrecht 3512 AB", "Postbus 99 Utrecht 3500 AA UT NL",
         "030-1234567", "P. Jansen", Null, "info@jansen.example", "Debiteur", "NL009876543B01", "2023-03-01",
         "www.jansen.example", 1210.0, 1000.0, 210.0, 0.0},
        {"C001", "M\xC3\xBCller M\xC3\xBChlen GmbH", "Hauptstra\xC3\x9F" "e 5 K\xC3\xB6ln 50667  DE", Null,
         Null, Null, Null, Null, "Crediteur", Null, Null, Null, 500.0, 500.0, 0.0, 0.0}});
}

TEST_F(CasusTabellen, vervangcodesEnAfkappen)
{
    std::string lang;
    // Sixty repetitions of a two-byte sequence make 120 bytes, more than the description keeps.
    for (int i = 0; i < 60; ++i)
        lang += "\xC3\xA9";
    const std::string xml = "<vonkelier><generalLedger><ledgerAccount><accountDesc>zonder code</accountDesc>"
        "</ledgerAccount></generalLedger><transactions>"
        "<journal><journalID>A</journalID></journal><journal><journalID>B</journalID></journal>"
        "<journal><journalID>C</journalID></journal><journal><description>vierde</description>"
        "<transaction><period>1</period><line><accountID></accountID><description>" + lang
        + "</description><debitAmount>2.345</debitAmount><currency><currencyCode>EURO</currencyCode>"
        "</currency></line></transaction></journal></transactions></vonkelier>";
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(m_map.schrijf("v.xaf", xml).c_str(), m_database.c_str(), "Proef"), 0)
        << zkmGeefVonkelierXmlFouttekst();
    const auto dagboeken = tabel("dagboeken");
    ASSERT_EQ(dagboeken.size(), 4u);
    // The fourth journal has no journalID and gets "##3##", its zero-based position; the three
    // journals before it have no lines but still get rows.
    EXPECT_EQ(dagboeken[3][0], Cel("##3##"));
    EXPECT_EQ(dagboeken[3][1], Cel("vierde"));
    const auto mutaties = rijen(m_database, "SELECT journalID, description, debitAmount, currencyCode FROM Proef_mutaties");
    // The description keeps its first 100 bytes, debit 2.345 rounds half up to 2.35, currency code
    // "EURO" is cut to "EUR", and the empty accountID is stored as Null.
    verwachtRijen(mutaties, {{Null, lang.substr(0, 100), 2.35, "EUR"}});
    // The account without accountID gets "##0##", and the line with an empty accountID is counted
    // in its totals as well as in the total row.
    verwachtRijen(rijen(m_database, "SELECT accountID, accountDesc, totalDebit, balanceDebit FROM Proef_grootboekrekeningen"),
                  {{"##0##", "zonder code", 2.35, 2.35}, {Null, Null, 2.35, 2.35}});
    // No header element: a header row of Nulls and year 0.
    verwachtRijen(rijen(m_database, "SELECT companyID, fiscalYear, startDate FROM Proef_header"), {{Null, 0LL, Null}});
}

// Every amount is stored as the double nearest its text rounded half up to cents, and so are
// the totals and balances: a selection on 17,74 must find the value the grid shows.
TEST_F(CasusTabellen, bedragenStaanAlsHunCenten)
{
    const std::string xml = "<vonkelier><generalLedger><ledgerAccount><accountID>1000</accountID></ledgerAccount>"
        "</generalLedger><transactions><journal><journalID>M</journalID><transaction>"
        "<line><accountID>1000</accountID><debitAmount>17.74</debitAmount><creditAmount>0.125</creditAmount></line>"
        "<line><accountID>1000</accountID><debitAmount>1042.735</debitAmount><creditAmount>-0.125</creditAmount></line>"
        "<line><accountID>1000</accountID><debitAmount>0.1</debitAmount></line>"
        "<line><accountID>1000</accountID><debitAmount>0.2</debitAmount></line>"
        "</transaction></journal></transactions></vonkelier>";
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(m_map.schrijf("b.xaf", xml).c_str(), m_database.c_str(), "Proef"), 0)
        << zkmGeefVonkelierXmlFouttekst();
    // Compares with == and no tolerance, and accepts a cell returned as an integer as well as a
    // double, converting it first.
    const auto exact = [this](const std::string& sql, const std::vector<double>& verwacht) {
        SCOPED_TRACE(sql);
        const auto gekregen = rijen(m_database, sql);
        ASSERT_EQ(gekregen.size(), verwacht.size());
        for (std::size_t i = 0; i < verwacht.size(); ++i) {
            const double* d = std::get_if<double>(&gekregen[i][0]);
            const long long* n = std::get_if<long long>(&gekregen[i][0]);
            ASSERT_TRUE(d || n) << i;
            EXPECT_EQ(d ? *d : static_cast<double>(*n), verwacht[i]) << i;
        }
    };
    // 1042.735 rounds half up to 1042.74, while 0.1 and 0.2 stay the doubles nearest their text.
    exact("SELECT debitAmount FROM Proef_mutaties ORDER BY rowid", {17.74, 1042.74, 0.1, 0.2});
    // Half up means toward positive: 0.125 gives 0.13 and -0.125 gives -0.12.
    exact("SELECT creditAmount FROM Proef_mutaties ORDER BY rowid LIMIT 2", {0.13, -0.12});
    // 17.74 + 1042.74 + 0.1 + 0.2 must equal the double nearest 1060.78 exactly, not whatever the
    // raw sum of doubles gives; the second row is the total row.
    exact("SELECT totalDebit FROM Proef_grootboekrekeningen ORDER BY rowid", {1060.78, 1060.78});
    // Credits 0.13 + (-0.12) give 0.01.
    exact("SELECT totalCredit FROM Proef_grootboekrekeningen ORDER BY rowid", {0.01, 0.01});
    // The debit balance is 1060.78 - 0.01 = 1060.77.
    exact("SELECT balanceDebit FROM Proef_grootboekrekeningen ORDER BY rowid", {1060.77, 1060.77});
}

TEST_F(CasusTabellen, onbekendeRekeningGeeft299EnRijenBlijven)
{
    const std::string xml = "<vonkelier><generalLedger><ledgerAccount><accountID>1000</accountID></ledgerAccount>"
        "</generalLedger><onbekend>x</onbekend><transactions><journal><journalID>M</journalID><transaction>"
        "<line><accountID>9999</accountID><debitAmount>1</debitAmount></line>"
        "<line><accountID>1000</accountID><creditAmount>1</creditAmount></line>"
        "<line><accountID>9999</accountID><debitAmount>1</debitAmount></line>"
        "</transaction></journal></transactions></vonkelier>";
    const std::string bron = m_map.schrijf("o.xaf", xml);
    // Code 299 reports lines whose account is missing from generalLedger, yet the load still
    // writes its rows.
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(bron.c_str(), m_database.c_str(), "Proef"), 299);
    EXPECT_EQ(zkmGeefVonkelierXmlFouten(), 2);
    // Each offending line lists its account once, followed by two spaces, so the two 9999 lines
    // give it twice.
    EXPECT_STREQ(zkmGeefVonkelierXmlFouttekst(), "9999  9999  ");
    EXPECT_EQ(zkmGeefVonkelierXmlWaarschuwingen(), 1);
    // With this result the warning text holds source, target and prefix rather than the skipped
    // element name, though the count still reflects the one <onbekend> element.
    EXPECT_EQ(std::string(zkmGeefVonkelierXmlWaarschuwingentekst()),
              "Bronbestand:\n" + bron + "\n\nDoelbestand:\n" + m_database + "\n\nCasus-prefix:\nProef\n");
    // All three lines are stored, but only the line on account 1000 reaches the totals: credit 1
    // on that account and on the total row, no debit.
    EXPECT_EQ(tabel("mutaties").size(), 3u);
    verwachtRijen(rijen(m_database, "SELECT accountID, totalDebit, totalCredit FROM Proef_grootboekrekeningen"),
                  {{"1000", 0.0, 1.0}, {Null, 0.0, 1.0}});
}

// Every skipped name with its true count, past the entries the warning text keeps, each name
// cut to a readable length; what stands around them is read as usual.
TEST_F(CasusTabellen, overgeslagenElementenGeteldPerNaam)
{
    std::string extra;
    // 150 extraInfo plus 12 lline elements give the count 162 in the first case.
    for (int i = 0; i < 150; ++i)
        extra += "<extraInfo>zie   dossier - map 3</extraInfo>";
    std::string verschreven;
    for (int i = 0; i < 12; ++i)
        verschreven += "<lline><accountID>1000</accountID><debitAmount>2058.51</debitAmount></lline>";
    // A tag name of 1,048,576 characters is listed cut to kMaxNaamLengte characters followed by
    // "...".
    const std::string lang(1 << 20, 'n');
    const struct {
        std::string ingevoegd;
        int aantal;
        std::string perNaam;
    } gevallen[] = {
        {extra + verschreven, 162, "150\textraInfo\n12\tlline\n"},
        {"<" + lang + ">x</" + lang + ">", 1, "1\t" + std::string(WaarschuwingTelling::kMaxNaamLengte, 'n') + "...\n"},
        {"", 0, ""},
    };
    // Every case loads into the same database and rewrites o.xaf; the counts reflect only the
    // latest load, as the empty third case reads 0 after 162 and 1.
    for (const auto& g : gevallen) {
        const std::string xml = "<vonkelier><generalLedger><ledgerAccount><accountID>1000</accountID></ledgerAccount>"
            "</generalLedger><transactions><journal><journalID>M</journalID><transaction>" + g.ingevoegd
            + "<line><accountID>1000</accountID><creditAmount>1</creditAmount></line>"
              "</transaction></journal></transactions></vonkelier>";
        const std::string bron = m_map.schrijf("o.xaf", xml);
        ASSERT_EQ(zkmLeesVonkelierXmlViewer(bron.c_str(), m_database.c_str(), "Proef"), 0) << zkmGeefVonkelierXmlFouttekst();
        EXPECT_EQ(zkmGeefVonkelierXmlWaarschuwingen(), g.aantal);
        EXPECT_EQ(std::string(zkmGeefVonkelierXmlOnbekendeElementen()), g.perNaam);
    }
    // Each of the three loads adds only its one <line>, never the skipped lline ones, so three
    // rows remain.
    EXPECT_EQ(tabel("mutaties").size(), 3u);
}

TEST_F(CasusTabellen, tweedeLadingVoegtAllesNogmaalsToe)
{
    const std::string bron = fixture("tweedagboeken.xaf");
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(bron.c_str(), m_database.c_str(), "Proef"), 0);
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(bron.c_str(), m_database.c_str(), "Proef"), 0);
    // Loads append without clearing: 1 + 1 header rows, 5 + 5 lines and 7 + 7 account rows, six
    // accounts plus the total row each time.
    EXPECT_EQ(tabel("header").size(), 2u);
    EXPECT_EQ(tabel("mutaties").size(), 10u);
    EXPECT_EQ(tabel("grootboekrekeningen").size(), 14u);
}

TEST_F(CasusTabellen, databasefoutRoltDeHeleLadingTerug)
{
    // Dropping one of the five tables makes a write fail in the middle of the load.
    voerUit(m_database, "DROP TABLE Proef_relaties;");
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(fixture("tweedagboeken.xaf").c_str(), m_database.c_str(), "Proef"), 300);
    const std::string tekst = zkmGeefVonkelierXmlFouttekst();
    // rfind with position 0 only matches at the start, so this checks the message prefix.
    EXPECT_EQ(tekst.rfind("Fout bij schrijven in de database: ", 0), 0u) << tekst;
    EXPECT_NE(tekst.find("Proef_relaties"), std::string::npos) << tekst;
    // A database failure leaves the unknown-account count at 0.
    EXPECT_EQ(zkmGeefVonkelierXmlFouten(), 0);
    // header and mutaties are empty even though their rows need no relaties table, so the whole
    // load was undone.
    EXPECT_TRUE(tabel("header").empty());
    EXPECT_TRUE(tabel("mutaties").empty());
    EXPECT_FALSE(dao::IsDatabaseFileOpen(m_database));
}

// The rows go in as the file is read: a file refused at its end leaves no row behind, and one
// that names its accounts after its transactions is loaded as if they came first.
TEST_F(CasusTabellen, rijenVanEenBestandDatAanZijnEindeFaaltBlijvenWeg)
{
    std::string tekst;
    {
        std::ifstream in(fixture("tweedagboeken.xaf"), std::ios::binary);
        tekst.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto begin = tekst.find("<generalLedger>");
    // einde points just past the closing tag, so the substring holds the element with both tags
    // and the erase removes all of it.
    const auto einde = tekst.find("</generalLedger>") + std::string("</generalLedger>").size();
    std::string laterGrootboek = tekst;
    const std::string grootboek = laterGrootboek.substr(begin, einde - begin);
    laterGrootboek.erase(begin, einde - begin);
    // The ledger element goes back in right after </transactions>, still inside the root.
    laterGrootboek.insert(laterGrootboek.find("</transactions>") + std::string("</transactions>").size(), grootboek);

    const struct {
        const char* naam;
        std::string tekst;
        int code;
    } gevallen[] = {
        {"cut before the root's end", tekst.substr(0, tekst.find("</transactions>")), 109},
        {"'<' after the root", tekst + "<", 108},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const std::string bron = m_map.schrijf("fout.xaf", geval.tekst);
        EXPECT_EQ(zkmLeesVonkelierXmlViewer(bron.c_str(), m_database.c_str(), "Proef"), geval.code);
        EXPECT_TRUE(tabel("header").empty());
        EXPECT_TRUE(tabel("mutaties").empty());
        EXPECT_TRUE(tabel("dagboeken").empty());
        EXPECT_FALSE(dao::IsDatabaseFileOpen(m_database));
    }

    // A clean load into the first database serves as the reference for the reordered file.
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(fixture("tweedagboeken.xaf").c_str(), m_database.c_str(), "Proef"), 0);
    const std::string tweede = m_map.pad("tweede.mdb");
    maakCasusTabellen(tweede, "Proef");
    const std::string bron = m_map.schrijf("later.xaf", laterGrootboek);
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(bron.c_str(), tweede.c_str(), "Proef"), 0) << zkmGeefVonkelierXmlFouttekst();
    for (const char* achtervoegsel : {"header", "dagboeken", "mutaties", "grootboekrekeningen", "relaties"}) {
        SCOPED_TRACE(achtervoegsel);
        const std::string sql = std::string("SELECT * FROM \"Proef_") + achtervoegsel + "\" ORDER BY rowid";
        // Every table, totals included, must match row by row, so accounts listed after the
        // transactions give the same result.
        verwachtRijen(rijen(tweede, sql), rijen(m_database, sql));
    }
}

TEST_F(CasusTabellen, prefixMetBijzondereTekensWordtGequoteerd)
{
    const std::string prefix = "Proef \"2\" [x]";
    // The Proef tables from SetUp stay; a second set is created under the prefix with quotes,
    // spaces and brackets.
    maakCasusTabellen(m_database, prefix);
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(fixture("tweedagboeken.xaf").c_str(), m_database.c_str(), prefix.c_str()), 0)
        << zkmGeefVonkelierXmlFouttekst();
    // The quotes in the prefix are doubled inside the quoted identifier and the brackets kept as
    // they are.
    EXPECT_EQ(rijen(m_database, "SELECT * FROM \"Proef \"\"2\"\" [x]_mutaties\"").size(), 5u);
    // A load under one prefix leaves another prefix's tables untouched.
    EXPECT_TRUE(tabel("mutaties").empty());
}

} // namespace
