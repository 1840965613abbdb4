// Writing a ledger document into the tables of a data set.
#include "SchrijfCasusTabellen.h"

#include "Afronden.h"
#include "CAfsluitTotalen.h"
#include "CRegelBoeking.h"
#include "CSchrijfSessie.h"
#include "InvoerHulp.h"

#include <utility>
#include <vector>

namespace {

// "##n##": the 0-based position that stands in for an empty code.
std::string vervangCode(std::size_t positie)
{
    return "##" + std::to_string(positie) + "##";
}

std::string adresVan(std::string_view address, const std::string& straatEnNummer, std::string_view city,
                     std::string_view postalCode, std::string_view region, std::string_view country)
{
    std::string uit = address.empty() ? straatEnNummer : utf8Links(address, 255);
    uit.append(" ").append(city).append(" ").append(postalCode);
    uit.append(" ").append(region).append(" ").append(country);
    TrimSpaties(uit);
    return utf8Links(uit, 255);
}

void schrijfHeader(CSchrijfSessie& sessie, const std::string& prefix, const CXafHeader& h)
{
    auto rij = sessie.Invoeging(prefix + "_header",
        {"vonkelierVersion", "companyID", "taxRegistrationNr", "companyName", "companyAddress",
         "companyCity", "companyPostalCode", "fiscalYear", "startDate", "endDate", "currencyCode",
         "dateCreated", "productID", "productVersion"});
    rij.Tekst(h.vonkelierVersion, 20).Tekst(h.companyID, 20).Tekst(h.taxRegistrationNr, 15)
        .Tekst(h.companyName, 50).Tekst(h.companyAddress, 50).Tekst(h.companyCity, 50)
        .Tekst(h.companyPostalCode, 10).Geheel(h.fiscalYear).Datum(h.startDate).Datum(h.endDate)
        .Tekst(h.currencyCode, 15).Datum(h.dateCreated).Tekst(h.productID, 15)
        .Tekst(h.productVersion, 15);
    rij.Opslaan();
}

// The width of a line's free-text columns; the document keeps no more of them.
constexpr std::size_t kOmschrijving = 50;
static_assert(kOmschrijving <= CXafLine::kLangsteOmschrijving);

void schrijfMutatie(RijSchrijver& rij, const CXafJournal& dagboek, const CXafTransaction& boeking,
                    const CXafLine& r)
{
    // The texts live in the load's text buffer until every row is written.
    rij.Geleend(dagboek.journalID, 20).Geleend(r.accountID, 15).Geleend(r.recordID, 20)
        .Geleend(r.custSupID, 15).Geleend(r.documentID, 15).Datum(r.effectiveDate)
        .Geleend(r.description, kOmschrijving).Reeel(r.debitAmount).Reeel(r.creditAmount)
        .Geleend(r.costDesc, kOmschrijving).Geleend(r.productDesc, kOmschrijving)
        .Geleend(r.projectDesc, kOmschrijving)
        .Geleend(r.vat.VatCode, 15).Reeel(r.vat.VatPercentage).Reeel(r.vat.VatAmount)
        .Geleend(r.currency.currencyCode, 3).Reeel(r.currency.currencyDebitAmount)
        .Reeel(r.currency.currencyCreditAmount).Geleend(boeking.period, 50)
        .Datum(boeking.transactionDate);
    rij.Opslaan();
}

void schrijfDagboekenEnMutaties(CSchrijfSessie& sessie, const std::string& prefix,
                                CXafDocument& document, CRegelBoeking& boeking)
{
    auto dagboekRij = sessie.Invoeging(prefix + "_dagboeken",
        {"journalID", "description", "type", "totalDebit", "totalCredit", "balanceDebit",
         "balanceCredit"});
    auto mutatieRij = sessie.Invoeging(prefix + "_mutaties",
        {"journalID", "accountID", "recordID", "custSupID", "documentID", "effectiveDate",
         "description", "debitAmount", "creditAmount", "costDesc", "productDesc", "projectDesc",
         "vatCode", "vatPercentage", "vatAmount", "currencyCode", "currencyDebitAmount",
         "currencyCreditAmount", "period", "transactionDate"});
    // The journals' rows follow all lines: a page written early and changed again late makes
    // the engine go over everything it wrote in between once more when it commits.
    auto& dagboeken = document.transactions.journal;
    std::vector<std::pair<double, double>> totalen;
    totalen.reserve(dagboeken.size());
    for (auto& dagboek : dagboeken) {
        double totaalDebet = 0.0;
        double totaalCredit = 0.0;
        for (auto& transactie : dagboek.transaction) {
            for (auto& regel : transactie.line) {
                CRegelBoeking::RondBedragenAf(regel);
                schrijfMutatie(mutatieRij, dagboek, transactie, regel);
                boeking.BoekOpRekening(regel);
                boeking.BoekOpRelatie(regel);
                telOp(totaalDebet, regel.debitAmount);
                telOp(totaalCredit, regel.creditAmount);
            }
        }
        totalen.emplace_back(totaalDebet, totaalCredit);
    }
    for (std::size_t i = 0; i < dagboeken.size(); ++i) {
        const auto& dagboek = dagboeken[i];
        const auto [totaalDebet, totaalCredit] = totalen[i];
        const CSaldo saldo = Saldo(totaalDebet, totaalCredit);
        if (dagboek.journalID.empty())
            dagboekRij.Tekst(vervangCode(i), 20);
        else
            dagboekRij.Tekst(dagboek.journalID, 20);
        dagboekRij.Tekst(dagboek.description, 50).Tekst(dagboek.type, 50).Reeel(totaalDebet)
            .Reeel(totaalCredit).Reeel(saldo.debet).Reeel(saldo.credit);
        dagboekRij.Opslaan();
    }
}

void schrijfRekeningen(CSchrijfSessie& sessie, const std::string& prefix, CXafDocument& document)
{
    auto rij = sessie.Invoeging(prefix + "_grootboekrekeningen",
        {"accountID", "accountDesc", "accountType", "leadCode", "leadDescription", "totalDebit",
         "totalCredit", "balanceDebit", "balanceCredit"});
    CAfsluitTotalen totalen;
    auto& rekeningen = document.generalLedger.ledgerAccount;
    for (std::size_t i = 0; i < rekeningen.size(); ++i) {
        auto& rekening = rekeningen[i];
        Afronden(rekening.totaalDebet, 2);
        Afronden(rekening.totaalCredit, 2);
        const CSaldo saldo = Saldo(rekening.totaalDebet, rekening.totaalCredit);
        totalen.Tel(rekening.totaalDebet, rekening.totaalCredit, saldo);
        if (rekening.accountID.empty())
            rij.Tekst(vervangCode(i), 15);
        else
            rij.Tekst(rekening.accountID, 15);
        rij.Tekst(rekening.accountDesc, 50).Tekst(rekening.accountType, 50)
            .Tekst(rekening.leadCode, 50).Tekst(rekening.leadDescription, 50)
            .Reeel(rekening.totaalDebet).Reeel(rekening.totaalCredit).Reeel(saldo.debet)
            .Reeel(saldo.credit);
        rij.Opslaan();
    }
    totalen.Rond();
    rij.Tekst({}, 15).Tekst({}, 50).Tekst({}, 50).Tekst({}, 50).Tekst("Totaal", 50)
        .Reeel(totalen.m_totaalDebet).Reeel(totalen.m_totaalCredit).Reeel(totalen.m_saldoDebet)
        .Reeel(totalen.m_saldoCredit);
    rij.Opslaan();
}

void schrijfRelaties(CSchrijfSessie& sessie, const std::string& prefix, const CXafDocument& document)
{
    auto rij = sessie.Invoeging(prefix + "_relaties",
        {"custSupID", "companyName", "streetAddress", "postalAddress", "telephone", "contact",
         "fax", "eMail", "type", "taxRegistrationNr", "taxVerificationDate", "website",
         "totalDebit", "totalCredit", "balanceDebit", "balanceCredit"});
    for (const auto& relatie : document.customersSuppliers.customerSupplier) {
        const CSaldo saldo = Saldo(relatie.totaalDebet, relatie.totaalCredit);
        rij.Tekst(relatie.custSupID, 15).Tekst(relatie.companyName, 50)
            .Tekst(samengevoegdAdres(relatie.streetAddress), 255)
            .Tekst(samengevoegdAdres(relatie.postalAddress), 255).Tekst(relatie.telephone, 30)
            .Tekst(relatie.contact, 50).Tekst(relatie.fax, 30).Tekst(relatie.eMail, 255)
            .Tekst(relatie.type, 50).Tekst(relatie.taxRegistrationNr, 15)
            .Datum(relatie.taxVerificationDate).Tekst(relatie.website, 255)
            .Reeel(relatie.totaalDebet).Reeel(relatie.totaalCredit).Reeel(saldo.debet)
            .Reeel(saldo.credit);
        rij.Opslaan();
    }
}

} // namespace

std::string samengevoegdAdres(const CXafStreetAddress& a)
{
    std::string straat = std::string(a.streetname) + " ";
    straat.append(a.number).append(a.numberExtension);
    return adresVan(a.address, straat, a.city, a.postalCode, a.region, a.country);
}

std::string samengevoegdAdres(const CXafPostalAddress& a)
{
    std::string straat = std::string(a.streetname) + " ";
    straat.append(a.number);
    return adresVan(a.address, straat, a.city, a.postalCode, a.region, a.country);
}

void SchrijfCasusTabellen(CXafDocument& document, const std::string& databasePad,
                          const std::string& prefix, CLaadResultaat& resultaat)
{
    CSchrijfSessie sessie(databasePad);
    CRegelBoeking boeking(document, resultaat);
    schrijfHeader(sessie, prefix, document.header);
    schrijfDagboekenEnMutaties(sessie, prefix, document, boeking);
    schrijfRekeningen(sessie, prefix, document);
    schrijfRelaties(sessie, prefix, document);
    sessie.Bevestig();
}
