// Rounding, balances and the posting of lines to accounts and relations.
#include "Afronden.h"
#include "CRegelBoeking.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Afronden, helftenGaanOmhoogOokVoorNegatieveBedragen)
{
    const struct {
        double bedrag;
        int modus;
        double verwacht;
    } gevallen[] = {
        {0.125, 2, 0.13}, {-0.125, 2, -0.12}, {1000.004, 2, 1000.0}, {2.5, 0, 3.0}, {-2.5, 0, -2.0},
        {0.123456789, 8, 0.12345679}, {1.005, 3, 1.005}, {12.3456, 2, 12.35},
    };
    for (const auto& geval : gevallen) {
        double bedrag = geval.bedrag;
        Afronden(bedrag, geval.modus);
        EXPECT_NEAR(bedrag, geval.verwacht, 1e-12) << geval.bedrag << " mode " << geval.modus;
    }
}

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
    double totaal = groot;
    telOp(totaal, groot);
    EXPECT_EQ(totaal, 0.0);
    const CSaldo saldo = Saldo(-groot, groot);
    EXPECT_EQ(saldo.debet, 0.0);
    EXPECT_EQ(saldo.credit, 0.0);
}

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
        EXPECT_DOUBLE_EQ(saldo.debet, geval.saldoDebet);
        EXPECT_DOUBLE_EQ(saldo.credit, geval.saldoCredit);
    }
}

CXafLine regel(TekstVeld rekening, double debet, double credit, TekstVeld relatie = {})
{
    CXafLine r;
    r.accountID = rekening;
    r.custSupID = relatie;
    r.debitAmount = debet;
    r.creditAmount = credit;
    return r;
}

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
    EXPECT_DOUBLE_EQ(rekeningen[0].totaalDebet, 10.01);
    EXPECT_DOUBLE_EQ(rekeningen[0].totaalCredit, 2.5);
    EXPECT_EQ(rekeningen[1].totaalDebet, 0.0);
    EXPECT_EQ(rekeningen[3].totaalDebet, 1.0);
    EXPECT_EQ(resultaat.m_fouten, 0);
}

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
