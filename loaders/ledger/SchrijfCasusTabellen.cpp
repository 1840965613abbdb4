// Writing a ledger load into the tables of a data set.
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
    // When the free address field has text it replaces street and number, and it is cut to 255
    // with utf8Links before the other parts are appended, which bounds the copy; otherwise the
    // joined street text passed in by samengevoegdAdres is used.
    std::string uit = address.empty() ? straatEnNummer : utf8Links(address, 255);
    uit.append(" ").append(city).append(" ").append(postalCode);
    uit.append(" ").append(region).append(" ").append(country);
    // The appended parts can take the text past 255 again, so the result is cut once more after
    // TrimSpaties.
    TrimSpaties(uit);
    return utf8Links(uit, 255);
}

// The width of a line's free-text columns; the document keeps no more of them.
constexpr std::size_t kOmschrijving = 50;
// The free-text columns of a mutation row are written 50 wide, so the document must keep at least
// that many of each line's free-text characters.
static_assert(kOmschrijving <= CXafLine::kLangsteOmschrijving);

} // namespace

std::string samengevoegdAdres(const CXafStreetAddress& a)
{
    // Street name, one space, then number and extension with no separator, e.g. "Kerkweg", "12",
    // "a" gives "Kerkweg 12a"; adresVan uses this only when the free address field is empty.
    std::string straat = std::string(a.streetname) + " ";
    straat.append(a.number).append(a.numberExtension);
    return adresVan(a.address, straat, a.city, a.postalCode, a.region, a.country);
}

std::string samengevoegdAdres(const CXafPostalAddress& a)
{
    // A postal address has no number extension, so only the number follows the street name.
    std::string straat = std::string(a.streetname) + " ";
    straat.append(a.number);
    return adresVan(a.address, straat, a.city, a.postalCode, a.region, a.country);
}

// Only path and prefix are kept here; no session is opened until schrijfBegin.
CasusTabellenSchrijver::CasusTabellenSchrijver(std::string databasePad, std::string prefix, CLaadResultaat& resultaat)
    : m_pad(std::move(databasePad)), m_prefix(std::move(prefix)), m_resultaat(resultaat)
{
}

void CasusTabellenSchrijver::schrijfBegin(CXafDocument& document)
{
    // The session comes first because every statement below is made from it; the booking helper is
    // built on the same document and result that later lines are booked into.
    m_sessie.emplace(m_pad);
    m_boeking.emplace(document, m_resultaat);
    auto kop = m_sessie->Invoeging(m_prefix + "_header",
        {"vonkelierVersion", "companyID", "taxRegistrationNr", "companyName", "companyAddress",
         "companyCity", "companyPostalCode", "fiscalYear", "startDate", "endDate", "currencyCode",
         "dateCreated", "productID", "productVersion"});
    const CXafHeader& h = document.header;
    // The chained values must follow the column list above one for one; each number is the width
    // the text is cut to.
    kop.Tekst(h.vonkelierVersion, 20).Tekst(h.companyID, 20).Tekst(h.taxRegistrationNr, 15)
        .Tekst(h.companyName, 50).Tekst(h.companyAddress, 50).Tekst(h.companyCity, 50)
        .Tekst(h.companyPostalCode, 10).Geheel(h.fiscalYear).Datum(h.startDate).Datum(h.endDate)
        .Tekst(h.currencyCode, 15).Datum(h.dateCreated).Tekst(h.productID, 15)
        .Tekst(h.productVersion, 15);
    // The header is a single row, so its statement is local and saved at once, unlike the four
    // below that stay open in members for schrijfRegel and schrijfSlot.
    kop.Opslaan();
    m_dagboekRij.emplace(m_sessie->Invoeging(m_prefix + "_dagboeken",
        {"journalID", "description", "type", "totalDebit", "totalCredit", "balanceDebit",
         "balanceCredit"}));
    m_mutatieRij.emplace(m_sessie->Invoeging(m_prefix + "_mutaties",
        {"journalID", "accountID", "recordID", "custSupID", "documentID", "effectiveDate",
         "description", "debitAmount", "creditAmount", "costDesc", "productDesc", "projectDesc",
         "vatCode", "vatPercentage", "vatAmount", "currencyCode", "currencyDebitAmount",
         "currencyCreditAmount", "period", "transactionDate"}));
    m_rekeningRij.emplace(m_sessie->Invoeging(m_prefix + "_grootboekrekeningen",
        {"accountID", "accountDesc", "accountType", "leadCode", "leadDescription", "totalDebit",
         "totalCredit", "balanceDebit", "balanceCredit"}));
    m_relatieRij.emplace(m_sessie->Invoeging(m_prefix + "_relaties",
        {"custSupID", "companyName", "streetAddress", "postalAddress", "telephone", "contact",
         "fax", "eMail", "type", "taxRegistrationNr", "taxVerificationDate", "website",
         "totalDebit", "totalCredit", "balanceDebit", "balanceCredit"}));
}

void CasusTabellenSchrijver::schrijfRegel(const CXafJournal& dagboek, const CXafTransaction& boeking, CXafLine& r)
{
    // RondBedragenAf runs on r before anything reads its amounts, so the row, the bookings and the
    // journal sums all see the same values.
    CRegelBoeking::RondBedragenAf(r);
    // The texts stay where they are until the row is added.
    m_mutatieRij->Geleend(dagboek.journalID, 20).Geleend(r.accountID, 15).Geleend(r.recordID, 20)
        .Geleend(r.custSupID, 15).Geleend(r.documentID, 15).Datum(r.effectiveDate)
        .Geleend(r.description, kOmschrijving).Reeel(r.debitAmount).Reeel(r.creditAmount)
        .Geleend(r.costDesc, kOmschrijving).Geleend(r.productDesc, kOmschrijving)
        .Geleend(r.projectDesc, kOmschrijving)
        .Geleend(r.vat.VatCode, 15).Reeel(r.vat.VatPercentage).Reeel(r.vat.VatAmount)
        .Geleend(r.currency.currencyCode, 3).Reeel(r.currency.currencyDebitAmount)
        .Reeel(r.currency.currencyCreditAmount).Geleend(boeking.period, 50)
        .Datum(boeking.transactionDate);
    // Opslaan is where the borrowed texts are used, so r, dagboek and boeking must not change
    // before it.
    m_mutatieRij->Opslaan();
    m_boeking->BoekOpRekening(r);
    m_boeking->BoekOpRelatie(r);
    // Running sums of the current journal; schrijfDagboek stores them and starts the next journal
    // at zero.
    telOp(m_dagboekDebet, r.debitAmount);
    telOp(m_dagboekCredit, r.creditAmount);
}

void CasusTabellenSchrijver::schrijfDagboek(std::size_t plaats)
{
    // Growing to plaats + 1 gives any position a slot, e.g. plaats 2 on an empty vector makes
    // three pairs, the first two at zero.
    m_dagboekTotalen.resize(plaats + 1);
    m_dagboekTotalen[plaats] = {m_dagboekDebet, m_dagboekCredit};
    m_dagboekDebet = 0.0;
    m_dagboekCredit = 0.0;
}

void CasusTabellenSchrijver::schrijfSlot(CXafDocument& document)
{
    // The journals' rows follow all lines: a page written early and changed again late makes
    // the engine go over everything it wrote in between once more when it commits.
    const auto& dagboeken = document.transactions.journal;
    // Sizing to the journal count keeps index i in range and gives a journal that was never stored
    // through schrijfDagboek totals of zero.
    m_dagboekTotalen.resize(dagboeken.size());
    for (std::size_t i = 0; i < dagboeken.size(); ++i) {
        const auto& dagboek = dagboeken[i];
        const auto [totaalDebet, totaalCredit] = m_dagboekTotalen[i];
        const CSaldo saldo = Saldo(totaalDebet, totaalCredit);
        // A journal without ID gets its position instead, e.g. the third journal is written as
        // "##2##".
        if (dagboek.journalID.empty())
            m_dagboekRij->Tekst(vervangCode(i), 20);
        else
            m_dagboekRij->Tekst(dagboek.journalID, 20);
        m_dagboekRij->Tekst(dagboek.description, 50).Tekst(dagboek.type, 50).Reeel(totaalDebet)
            .Reeel(totaalCredit).Reeel(saldo.debet).Reeel(saldo.credit);
        m_dagboekRij->Opslaan();
    }
    CAfsluitTotalen totalen;
    auto& rekeningen = document.generalLedger.ledgerAccount;
    for (std::size_t i = 0; i < rekeningen.size(); ++i) {
        auto& rekening = rekeningen[i];
        // Account totals are rounded to two decimals in the document itself before the balance is
        // taken, so row, balance and grand totals agree.
        Afronden(rekening.totaalDebet, 2);
        Afronden(rekening.totaalCredit, 2);
        const CSaldo saldo = Saldo(rekening.totaalDebet, rekening.totaalCredit);
        totalen.Tel(rekening.totaalDebet, rekening.totaalCredit, saldo);
        if (rekening.accountID.empty())
            m_rekeningRij->Tekst(vervangCode(i), 15);
        else
            m_rekeningRij->Tekst(rekening.accountID, 15);
        m_rekeningRij->Tekst(rekening.accountDesc, 50).Tekst(rekening.accountType, 50)
            .Tekst(rekening.leadCode, 50).Tekst(rekening.leadDescription, 50)
            .Reeel(rekening.totaalDebet).Reeel(rekening.totaalCredit).Reeel(saldo.debet)
            .Reeel(saldo.credit);
        m_rekeningRij->Opslaan();
    }
    totalen.Rond();
    // The closing row leaves code, description, type and lead code empty and puts "Totaal" in the
    // lead description column, with the rounded grand totals.
    m_rekeningRij->Tekst({}, 15).Tekst({}, 50).Tekst({}, 50).Tekst({}, 50).Tekst("Totaal", 50)
        .Reeel(totalen.m_totaalDebet).Reeel(totalen.m_totaalCredit).Reeel(totalen.m_saldoDebet)
        .Reeel(totalen.m_saldoCredit);
    m_rekeningRij->Opslaan();
    // Unlike journals and accounts, an empty relation ID is written as it stands.
    for (const auto& relatie : document.customersSuppliers.customerSupplier) {
        const CSaldo saldo = Saldo(relatie.totaalDebet, relatie.totaalCredit);
        m_relatieRij->Tekst(relatie.custSupID, 15).Tekst(relatie.companyName, 50)
            .Tekst(samengevoegdAdres(relatie.streetAddress), 255)
            .Tekst(samengevoegdAdres(relatie.postalAddress), 255).Tekst(relatie.telephone, 30)
            .Tekst(relatie.contact, 50).Tekst(relatie.fax, 30).Tekst(relatie.eMail, 255)
            .Tekst(relatie.type, 50).Tekst(relatie.taxRegistrationNr, 15)
            .Datum(relatie.taxVerificationDate).Tekst(relatie.website, 255)
            .Reeel(relatie.totaalDebet).Reeel(relatie.totaalCredit).Reeel(saldo.debet)
            .Reeel(saldo.credit);
        m_relatieRij->Opslaan();
    }
    // All rows of all five tables are committed here at once.
    m_sessie->Bevestig();
}

void CasusTabellenSchrijver::stop()
{
    // Statements are reset in the reverse order of their making and always before the session;
    // resetting an empty optional does nothing, so stop also works when schrijfBegin never ran.
    m_relatieRij.reset();
    m_rekeningRij.reset();
    m_mutatieRij.reset();
    m_dagboekRij.reset();
    m_sessie.reset();
}
