// Loading ledger XML into the financial tables of a payroll-audit database through the C
// exports: the rows of the fixture file, the year forms, exchange rates and numbers read from
// texts.
#include "Finvorix.h"
#include "LedgerTestDb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test gets a fresh file holding the FIN_ tables; data-set tables exist only where a test
// creates them.
class FinTabellen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_database = m_map.pad("vespo.db");
        maakFinTabellen(m_database);
    }

    std::vector<Rij> tabel(const std::string& naam)
    {
        // The table name goes into the SQL unquoted, so only plain names such as FIN_MUTA work
        // here.
        return rijen(m_database, "SELECT * FROM " + naam + " ORDER BY rowid");
    }

    TijdelijkeMap m_map;
    std::string m_database;
};

TEST_F(FinTabellen, fixtureLevertDeFinancieleRijen)
{
    // The data-set tables exist as well: the load without a prefix must leave them alone.
    maakCasusTabellen(m_database, "");
    // This call takes no prefix; _mutaties, the data-set table under an empty prefix, must stay
    // empty, so only the FIN_ tables are written.
    ASSERT_EQ(zkmLeesVonkelierXml(fixture("tweedagboeken.xaf").c_str(), m_database.c_str()), 0)
        << zkmGeefVonkelierXmlFouttekst();
    EXPECT_TRUE(rijen(m_database, "SELECT * FROM _mutaties").empty());

    // FIN_CEND keeps street, postal code and city in separate columns, and every row carries
    // companyID and the fiscal year as the text "2023".
    verwachtRijen(tabel("FIN_CEND"), {
        {"12345678", "2023", "D001", "Jansen B.V.", "Kerkstraat 12a", "3512 AB", "Utrecht"},
        {"12345678", "2023", "C001", "M\xC3\xBCller M\xC3\xBChlen GmbH", "Hauptstra\xC3\x9F" "e 5", "50667",
         "K\xC3\xB6ln"}});
    verwachtRijen(tabel("FIN_DGBK"), {
        {"12345678", "2023", "VK", "Verkoopboek"},
        {"12345678", "2023", "IK", "Inkoopboek"}});
    // The period is an integer; the USD line gets KOERS 550 / 500 = 1.1 and lines without currency
    // amounts get 0.
    verwachtRijen(tabel("FIN_MUTA"), {
        {"12345678", "2023", "VK", 3LL, "1", 0LL, "2023-03-10", "1300", "2023-03-10", "1", "Factuur 1",
         1210.0, 0.0, Null, Null, 0.0, "D001", "VK-1"},
        {"12345678", "2023", "VK", 3LL, "2", 0LL, "2023-03-10", "8000", Null, "2", "Omzet hoog tarief",
         0.0, 1000.0, "H", Null, 0.0, "D001", "VK-1"},
        {"12345678", "2023", "VK", 3LL, "3", 0LL, "2023-03-10", "1800", Null, "3", Null,
         0.0, 210.0, Null, Null, 0.0, Null, "VK-1"},
        {"12345678", "2023", "IK", 4LL, "4", 0LL, "2023-04-05", "4000", Null, "4", "Meel <bio>",
         500.0, 0.0, Null, "USD", 1.1, "C001", "IK-1"},
        {"12345678", "2023", "IK", 4LL, "5", 0LL, "2023-04-05", "1600", Null, "5", Null,
         0.0, 500.0, Null, Null, 0.0, "C001", "IK-1"}});
    // The final row with Null code holds the totals, 1710 on each side as in the data-set table.
    verwachtRijen(tabel("FIN_GRTB"), {
        {"12345678", "2023", "1000", "Kas", 0.0, 0.0, 0.0, 0.0, Null},
        {"12345678", "2023", "1300", "Debiteuren", 1210.0, 0.0, 1210.0, 0.0, Null},
        {"12345678", "2023", "1600", "Crediteuren", 0.0, 500.0, 0.0, 500.0, Null},
        {"12345678", "2023", "1800", "Af te dragen btw", 0.0, 210.0, 0.0, 210.0, Null},
        {"12345678", "2023", "4000", "Inkoop grondstoffen", 500.0, 0.0, 500.0, 0.0, Null},
        {"12345678", "2023", "8000", "Omzet brood", 0.0, 1000.0, 0.0, 1000.0, Null},
        {"12345678", "2023", Null, "Totaal", 1710.0, 1710.0, 1710.0, 1710.0, Null}});
}

TEST_F(FinTabellen, jaarKoersEnGetallenUitTekst)
{
    // The 21-character companyID is stored cut to its first 15 characters, "ADMINISTRATIE-1", in
    // ADM_CODE.
    const std::string xml = "<vonkelier><header><companyID>ADMINISTRATIE-1234567</companyID></header>"
        "<generalLedger><ledgerAccount><accountID>1</accountID></ledgerAccount></generalLedger>"
        "<transactions><journal><journalID>J</journalID><transaction><period>12</period>"
        "<line><recordID>A7</recordID><accountID>1</accountID><debitAmount>100</debitAmount>"
        "<currency><currencyDebitAmount>125</currencyDebitAmount></currency></line>"
        "<line><recordID>8</recordID><accountID>1</accountID><creditAmount>80</creditAmount>"
        "<currency><currencyCreditAmount>40</currencyCreditAmount></currency></line>"
        "<line><recordID>9</recordID><accountID>1</accountID></line>"
        "</transaction></journal></transactions></vonkelier>";
    // With an empty prefix this call fills the FIN_ tables as well.
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(m_map.schrijf("j.xaf", xml).c_str(), m_database.c_str(), ""), 0)
        << zkmGeefVonkelierXmlFouttekst();
    // Rates are currency amount over amount: 125 / 100 = 1.25, 40 / 80 = 0.5, and 0 when a line
    // has neither; recordID "A7" gives VOLGNUMMER "0" but BOEKNUMMER keeps "A7".
    verwachtRijen(rijen(m_database, "SELECT ADM_CODE, JAAR, PERIODE, VOLGNUMMER, BOEKNUMMER, KOERS FROM FIN_MUTA"), {
        {"ADMINISTRATIE-1", "0000", 12LL, "0", "A7", 1.25},
        {"ADMINISTRATIE-1", "0000", 12LL, "8", "8", 0.5},
        {"ADMINISTRATIE-1", "0000", 12LL, "9", "9", 0.0}});
    // Without a fiscal year FIN_MUTA gets "0000" while FIN_DGBK and FIN_GRTB get "0"; there is one
    // journal row and two account rows, the account and the total.
    verwachtRijen(rijen(m_database, "SELECT JAAR FROM FIN_DGBK UNION ALL SELECT JAAR FROM FIN_GRTB"),
                  {{"0000"}, {"0"}, {"0"}});
    // Without customersSuppliers no FIN_CEND row is written.
    EXPECT_TRUE(tabel("FIN_CEND").empty());
}

TEST_F(FinTabellen, bedragenDieOverlopenTellenAls0InBeideSchrijvers)
{
    // Amounts near the largest double: finite when read, infinite once rounded or summed
    // unless every rounded amount and sum that overflows counts as 0. One rate overflows too.
    std::string regels;
    // Twenty debits of 1e307 sum to 2e308, above the largest double of about 1.797e308, and
    // 1.7e308 times 100 for cents overflows as well.
    for (int i = 0; i < 20; ++i)
        regels += "<line><recordID>" + std::to_string(i) + "</recordID><accountID>1</accountID><custSupID>D</custSupID>"
                  "<debitAmount>1e307</debitAmount></line>"
                  "<line><accountID>2</accountID><custSupID>D</custSupID><creditAmount>1.7e308</creditAmount></line>";
    // The last line's rate, 1e307 / 0.01 = 1e309, is the one that overflows.
    const std::string xml = "<vonkelier><generalLedger><ledgerAccount><accountID>1</accountID></ledgerAccount>"
        "<ledgerAccount><accountID>2</accountID></ledgerAccount></generalLedger>"
        "<customersSuppliers><customerSupplier><custSupID>D</custSupID></customerSupplier></customersSuppliers>"
        "<transactions><journal><journalID>J</journalID><transaction>" + regels +
        "<line><accountID>1</accountID><debitAmount>0.01</debitAmount>"
        "<currency><currencyDebitAmount>1e307</currencyDebitAmount></currency></line>"
        "</transaction></journal></transactions></vonkelier>";
    const std::string bron = m_map.schrijf("groot.xaf", xml);
    maakCasusTabellen(m_database, "P");
    // Both writers load the same file into one database: without a prefix for the FIN_ tables,
    // with prefix P for the data-set tables.
    ASSERT_EQ(zkmLeesVonkelierXml(bron.c_str(), m_database.c_str()), 0) << zkmGeefVonkelierXmlFouttekst();
    ASSERT_EQ(zkmLeesVonkelierXmlViewer(bron.c_str(), m_database.c_str(), "P"), 0) << zkmGeefVonkelierXmlFouttekst();

    const std::pair<const char*, const char*> bedragen[] = {
        {"FIN_MUTA", "DEBET, CREDIT, KOERS"},
        {"FIN_GRTB", "\"TOTAAL DEBET\", \"TOTAAL CREDIT\", \"SALDO DEBET\", \"SALDO CREDIT\""},
        {"P_mutaties", "debitAmount, creditAmount"},
        {"P_grootboekrekeningen", "totalDebit, totalCredit, balanceDebit, balanceCredit"},
        {"P_dagboeken", "totalDebit, totalCredit, balanceDebit, balanceCredit"},
        {"P_relaties", "totalDebit, totalCredit, balanceDebit, balanceCredit"},
    };
    // Every amount column of all six tables must hold a double that is finite, neither Null nor
    // infinite.
    for (const auto& [tabel, kolommen] : bedragen) {
        for (const auto& rij : rijen(m_database, std::string("SELECT ") + kolommen + " FROM " + tabel)) {
            for (const Cel& cel : rij) {
                ASSERT_TRUE(std::holds_alternative<double>(cel)) << tabel << ": " << kolommen;
                EXPECT_TRUE(std::isfinite(std::get<double>(cel))) << tabel << ": " << kolommen;
            }
        }
    }
    // A line amount itself is written as it was read.
    verwachtRijen(rijen(m_database, "SELECT DEBET, KOERS FROM FIN_MUTA WHERE rowid = 1"), {{1e307, 0.0}});
    // No balance is left Null after an overflow.
    verwachtRijen(rijen(m_database, "SELECT count(*) FROM P_grootboekrekeningen WHERE balanceDebit IS NULL"), {{0LL}});
}

} // namespace
