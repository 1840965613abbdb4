// Rounding, balances and the posting of lines to accounts and relations.
#include "Afronden.h"
#include "CRegelBoeking.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Afronden rounds in place to the given number of decimals, and halves go toward positive
// infinity. So 2.5 becomes 3 but -2.5 becomes -2.
TEST(Afronden, helftenGaanOmhoogOokVoorNegatieveBedragen)
{
    const struct {
        double bedrag;
        int modus;
        double verwacht;
    } gevallen[] = {
        {0.125, 2, 0.13}, {-0.125, 2, -0.12}, {1000.004, 2, 1000.0}, {2.5, 0, 3.0}, {-2.5, 0, -2.0},
        {0.123456789, 8, 0.12345679}, {1.005, 3, 1.005}, {12.3456, 2, 12.35},
        // The decimal value as written is rounded, not its binary neighbour below the half.
        {1042.735, 2, 1042.74}, {1.005, 2, 1.01}, {-1042.735, 2, -1042.73}, {-1042.7351, 2, -1042.74},
        {8.675, 2, 8.68}, {0.000000015, 8, 0.00000002}, {-0.001, 2, 0.0},
        // The result is the double nearest its cents, never one step beside them.
        {17.74, 2, 17.74}, {17.7400000000000002, 2, 17.74}, {1774.0 / 100.0 * 1.0000000000000002, 2, 17.74},
        {123456789012.345, 2, 123456789012.35}, {99999999.995, 2, 100000000.0}, {-99999999.995, 2, -99999999.99},
    };
    for (const auto& geval : gevallen) {
        double bedrag = geval.bedrag;
        Afronden(bedrag, geval.modus);
        EXPECT_EQ(bedrag, geval.verwacht) << geval.bedrag << " mode " << geval.modus;
    }
    // Every amount of cents that a file may hold comes back as the double of its text.
    for (long centen = -200000; centen <= 200000; centen += 7) {
        // centen / 100 is the double nearest the written amount. Multiplying by 1.0000000000000002
        // moves it off that double, and rounding to two decimals must bring it back exactly, for
        // every seventh cent between -2000.00 and 2000.00.
        const double bedrag = static_cast<double>(centen) / 100.0;
        double geschaald = bedrag * 1.0000000000000002;
        Afronden(geschaald, 2);
        ASSERT_EQ(geschaald, bedrag) << centen;
    }
    // So do the running totals of a large file: sums of cents up to a hundred billion.
    for (long long centen = 1; centen < 10000000000000LL; centen = centen * 37 + 11) {
        for (const long long c : {centen, -centen}) {
            const double bedrag = static_cast<double>(c) / 100.0;
            double totaal = bedrag - 0.01;
            telOp(totaal, 0.01);
            ASSERT_EQ(totaal, bedrag) << c;
        }
    }
}

// Infinite and NaN amounts become 0, while the largest finite double is kept unchanged.
TEST(Afronden, watNietEindigIsTeltAls0)
{
    const double oneindig = std::numeric_limits<double>::infinity();
    const double groot = std::numeric_limits<double>::max();
    const struct {
        double bedrag;
        double verwacht;
    } gevallen[] = {
        {1e307, 1e307}, {-1e307, -1e307}, {groot, groot}, {oneindig, 0.0}, {-oneindig, 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& geval : gevallen) {
        double bedrag = geval.bedrag;
        Afronden(bedrag, 2);
        EXPECT_EQ(bedrag, geval.verwacht) << geval.bedrag;
    }
    // max + max overflows to infinity, so the total telOp leaves is 0.
    double totaal = groot;
    telOp(totaal, groot);
    EXPECT_EQ(totaal, 0.0);
    // Debit minus credit overflows here, so both sides of the balance come out 0.
    const CSaldo saldo = Saldo(-groot, groot);
    EXPECT_EQ(saldo.debet, 0.0);
    EXPECT_EQ(saldo.credit, 0.0);
}

// The net amount goes on the larger side and the other side is 0: 40 debit against 100 credit
// gives 60 credit. 0.1 + 0.2 yields exactly 0.3, so the balance is rounded.
TEST(Afronden, saldoStaatAanDeGroteKant)
{
    const struct {
        double debet, credit, saldoDebet, saldoCredit;
    } gevallen[] = {
        {100.0, 100.0, 0.0, 0.0}, {40.0, 100.0, 0.0, 60.0}, {100.0, 40.0, 60.0, 0.0},
        {0.1 + 0.2, 0.0, 0.3, 0.0},
    };
    for (const auto& geval : gevallen) {
        const CSaldo saldo = Saldo(geval.debet, geval.credit);
        EXPECT_EQ(saldo.debet, geval.saldoDebet);
        EXPECT_EQ(saldo.credit, geval.saldoCredit);
    }
}

// Builds a line with only the account, relation and the two amounts set.
CXafLine regel(TekstVeld rekening, double debet, double credit, TekstVeld relatie = {})
{
    CXafLine r;
    r.accountID = rekening;
    r.custSupID = relatie;
    r.debitAmount = debet;
    r.creditAmount = credit;
    return r;
}

// Two accounts share the code "1000", and every line goes to the first of them; the second stays
// at 0. 10.004 and 0.006 come to exactly 10.01. An empty code matches the account whose id is
// empty.
TEST(RegelBoeking, eersteVanGelijkeCodesNeemtAlleRegels)
{
    CXafDocument document;
    auto& rekeningen = document.generalLedger.ledgerAccount;
    rekeningen.resize(4);
    rekeningen[0].accountID = "1000";
    rekeningen[1].accountID = "1000";
    rekeningen[2].accountID = "ab";
    rekeningen[3].accountID = "";
    CLaadResultaat resultaat;
    CRegelBoeking boeking(document, resultaat);
    boeking.BoekOpRekening(regel("1000", 10.004, 0));
    boeking.BoekOpRekening(regel("1000", 0.006, 2.5));
    boeking.BoekOpRekening(regel("", 1, 0));
    EXPECT_EQ(rekeningen[0].totaalDebet, 10.01);
    EXPECT_DOUBLE_EQ(rekeningen[0].totaalCredit, 2.5);
    EXPECT_EQ(rekeningen[1].totaalDebet, 0.0);
    EXPECT_EQ(rekeningen[3].totaalDebet, 1.0);
    EXPECT_EQ(resultaat.m_fouten, 0);
}

// Each line with an unknown code counts as one error, so repeats are counted again. "AB" does not
// match "ab", so the match is case-sensitive. Every code is added to the error text followed by
// two blanks.
TEST(RegelBoeking, onbekendeRekeningTeltPerRegel)
{
    CXafDocument document;
    document.generalLedger.ledgerAccount.resize(1);
    document.generalLedger.ledgerAccount[0].accountID = "ab";
    CLaadResultaat resultaat;
    CRegelBoeking boeking(document, resultaat);
    for (int i = 0; i < 3; ++i)
        boeking.BoekOpRekening(regel("9999", 1, 0));
    boeking.BoekOpRekening(regel("AB", 1, 0));
    EXPECT_EQ(resultaat.m_fouten, 4);
    EXPECT_EQ(resultaat.m_fouttekst, "9999  9999  9999  AB  ");
}

// Lines are posted to the relation whose custSupID matches. A line for unknown relation X is
// dropped without an error.
TEST(RegelBoeking, relatiesZonderFoutBijOnbekendeCode)
{
    CXafDocument document;
    document.customersSuppliers.customerSupplier.resize(1);
    auto& relatie = document.customersSuppliers.customerSupplier[0];
    relatie.custSupID = "D1";
    CLaadResultaat resultaat;
    CRegelBoeking boeking(document, resultaat);
    boeking.BoekOpRelatie(regel("1", 40, 0, "D1"));
    boeking.BoekOpRelatie(regel("1", 0, 100, "D1"));
    boeking.BoekOpRelatie(regel("1", 5, 0, "X"));
    EXPECT_EQ(relatie.totaalDebet, 40.0);
    EXPECT_EQ(relatie.totaalCredit, 100.0);
    EXPECT_EQ(resultaat.m_fouten, 0);
}

} // namespace
