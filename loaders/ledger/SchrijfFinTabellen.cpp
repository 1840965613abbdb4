// Writing a ledger document into the financial tables of a payroll-audit database.
#include "SchrijfFinTabellen.h"

#include "Afronden.h"
#include "CAfsluitTotalen.h"
#include "CRegelBoeking.h"
#include "CSchrijfSessie.h"
#include "InvoerHulp.h"

#include <cmath>
#include <cstdio>

namespace {

std::string opgemaakt(const char* formaat, long getal)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, formaat, getal);
    return buffer;
}

struct Administratie {
    std::string code;           // companyID
    std::string jaar;           // fiscalYear with four digits
    std::string jaarKort;       // fiscalYear without leading zeros (accounts table)
};

std::string adresRegel(const CXafStreetAddress& a)
{
    if (!a.address.empty())
        return std::string(a.address);
    std::string uit = std::string(a.streetname) + " ";
    return uit.append(a.number).append(a.numberExtension);
}

void schrijfRelaties(CSchrijfSessie& sessie, const Administratie& adm, const CXafDocument& document)
{
    auto rij = sessie.Invoeging("FIN_CEND", {"ADM_CODE", "JAAR", "Deb/Cred", "NAAM", "ADRES", "POSTCODE", "PLAATS"});
    for (const auto& relatie : document.customersSuppliers.customerSupplier) {
        rij.Tekst(adm.code, 15).Tekst(adm.jaar, 4).Tekst(relatie.custSupID, 15)
            .Tekst(relatie.companyName, 30).Tekst(adresRegel(relatie.streetAddress), 30)
            .Tekst(relatie.streetAddress.postalCode, 10).Tekst(relatie.streetAddress.city, 30);
        rij.Opslaan();
    }
}

static_assert(30 <= CXafLine::kLangsteOmschrijving, "the document keeps a line's description this long");

void schrijfMutatie(RijSchrijver& rij, const Administratie& adm, const CXafJournal& dagboek,
                    const CXafTransaction& boeking, const CXafLine& r)
{
    // The document's texts live in the load's text buffer until every row is written.
    rij.Geleend(adm.code, 15).Geleend(adm.jaar, 4).Geleend(dagboek.journalID, 20)
        .Geheel(leesGeheel(boeking.period)).Tekst(opgemaakt("%ld", leesGeheel(r.recordID)), 255)
        .Geheel(0).Datum(boeking.transactionDate).Geleend(r.accountID, 15).Datum(r.effectiveDate)
        .Geleend(r.recordID, 15).Geleend(r.description, 30).Reeel(r.debitAmount).Reeel(r.creditAmount)
        .Geleend(r.vat.VatCode, 5).Geleend(r.currency.currencyCode, 10).Reeel(wisselkoers(r))
        .Geleend(r.custSupID, 15).Geleend(boeking.transactionID, 20);
    rij.Opslaan();
}

void schrijfDagboekenEnMutaties(CSchrijfSessie& sessie, const Administratie& adm,
                                CXafDocument& document, CRegelBoeking& boeking)
{
    auto dagboekRij = sessie.Invoeging("FIN_DGBK", {"ADM_CODE", "JAAR", "DAGBKCODE", "OMSCHR"});
    auto mutatieRij = sessie.Invoeging("FIN_MUTA",
        {"ADM_CODE", "JAAR", "DAGBKCODE", "PERIODE", "VOLGNUMMER", "REGLNUMMER", "VERW_DATUM",
         "GROOTBOEK", "MUTA_DATUM", "BOEKNUMMER", "OMSCHR", "DEBET", "CREDIT", "BTWCODE",
         "VALUTA", "KOERS", "Deb/Cred", "IDJOURNAALPOST"});
    // The journals' rows before all lines, not each among its own: a page written early and
    // changed again late makes the engine go over everything written in between once more
    // when it commits.
    for (auto& dagboek : document.transactions.journal) {
        dagboekRij.Tekst(adm.code, 15).Tekst(adm.jaar, 4).Tekst(dagboek.journalID, 20)
            .Tekst(dagboek.description, 30);
        dagboekRij.Opslaan();
    }
    for (auto& dagboek : document.transactions.journal) {
        for (auto& transactie : dagboek.transaction) {
            for (auto& regel : transactie.line) {
                CRegelBoeking::RondBedragenAf(regel);
                schrijfMutatie(mutatieRij, adm, dagboek, transactie, regel);
                boeking.BoekOpRekening(regel);
            }
        }
    }
}

void schrijfRekeningen(CSchrijfSessie& sessie, const Administratie& adm, CXafDocument& document)
{
    auto rij = sessie.Invoeging("FIN_GRTB",
        {"ADM_CODE", "JAAR", "GROOTBOEK", "OMSCHR", "TOTAAL DEBET", "TOTAAL CREDIT", "SALDO DEBET",
         "SALDO CREDIT"});
    CAfsluitTotalen totalen;
    for (auto& rekening : document.generalLedger.ledgerAccount) {
        Afronden(rekening.totaalDebet, 2);
        Afronden(rekening.totaalCredit, 2);
        const CSaldo saldo = Saldo(rekening.totaalDebet, rekening.totaalCredit);
        totalen.Tel(rekening.totaalDebet, rekening.totaalCredit, saldo);
        rij.Tekst(adm.code, 15).Tekst(adm.jaarKort, 4).Tekst(rekening.accountID, 15)
            .Tekst(rekening.accountDesc, 30).Reeel(rekening.totaalDebet).Reeel(rekening.totaalCredit)
            .Reeel(saldo.debet).Reeel(saldo.credit);
        rij.Opslaan();
    }
    totalen.Rond();
    rij.Tekst(adm.code, 15).Tekst(adm.jaarKort, 4).Tekst({}, 15).Tekst("Totaal", 30)
        .Reeel(totalen.m_totaalDebet).Reeel(totalen.m_totaalCredit).Reeel(totalen.m_saldoDebet)
        .Reeel(totalen.m_saldoCredit);
    rij.Opslaan();
}

} // namespace

double wisselkoers(const CXafLine& r)
{
    double koers = 0.0;
    if (r.debitAmount != 0.0 && r.currency.currencyDebitAmount != 0.0)
        koers = r.currency.currencyDebitAmount / r.debitAmount;
    else if (r.creditAmount != 0.0 && r.currency.currencyCreditAmount != 0.0)
        koers = r.currency.currencyCreditAmount / r.creditAmount;
    // A rate that overflows counts as 0, like every amount that is no finite number.
    return std::isfinite(koers) ? koers : 0.0;
}

void SchrijfFinTabellen(CXafDocument& document, const std::string& databasePad, CLaadResultaat& resultaat)
{
    const Administratie adm{utf8Links(document.header.companyID, 15),
                            opgemaakt("%04ld", document.header.fiscalYear),
                            opgemaakt("%ld", document.header.fiscalYear)};
    CSchrijfSessie sessie(databasePad);
    CRegelBoeking boeking(document, resultaat);
    schrijfRelaties(sessie, adm, document);
    schrijfDagboekenEnMutaties(sessie, adm, document, boeking);
    schrijfRekeningen(sessie, adm, document);
    sessie.Bevestig();
}
