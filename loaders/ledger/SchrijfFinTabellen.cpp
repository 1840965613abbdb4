// Writing a ledger load into the financial tables of a payroll-audit database.
#include "SchrijfFinTabellen.h"

#include "Afronden.h"
#include "CAfsluitTotalen.h"
#include "InvoerHulp.h"

#include <cmath>
#include <cstdio>

namespace {

std::string opgemaakt(const char* formaat, long getal)
{
    // A long has at most 19 digits plus a sign, so 32 bytes hold any result; "%04ld" turns 95 into
    // "0095" and leaves 12345 as "12345".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, formaat, getal);
    return buffer;
}

std::string adresRegel(const CXafStreetAddress& a)
{
    // The free address wins; otherwise street, space, number and extension, left uncut here
    // because the column write cuts it to 30.
    if (!a.address.empty())
        return std::string(a.address);
    std::string uit = std::string(a.streetname) + " ";
    return uit.append(a.number).append(a.numberExtension);
}

// Descriptions go into FIN_MUTA 30 wide, so the document must keep at least that many characters.
static_assert(30 <= CXafLine::kLangsteOmschrijving, "the document keeps a line's description this long");

} // namespace

double wisselkoers(const CXafLine& r)
{
    double koers = 0.0;
    // The debit side is tried first, e.g. debit 100 with currency debit 110 gives 1.1; with no
    // debit, credit 50 and currency credit 45 give 0.9.
    if (r.debitAmount != 0.0 && r.currency.currencyDebitAmount != 0.0)
        koers = r.currency.currencyDebitAmount / r.debitAmount;
    else if (r.creditAmount != 0.0 && r.currency.currencyCreditAmount != 0.0)
        koers = r.currency.currencyCreditAmount / r.creditAmount;
    // A rate that overflows counts as 0, like every amount that is no finite number.
    return std::isfinite(koers) ? koers : 0.0;
}

FinTabellenSchrijver::FinTabellenSchrijver(std::string databasePad, CLaadResultaat& resultaat)
    : m_pad(std::move(databasePad)), m_resultaat(resultaat)
{
}

void FinTabellenSchrijver::schrijfBegin(CXafDocument& document)
{
    // The administration values are worked out once per load; a fiscal year of 812 gives jaar
    // "0812" and jaarKort "812".
    m_adm = {utf8Links(document.header.companyID, 15), opgemaakt("%04ld", document.header.fiscalYear),
             opgemaakt("%ld", document.header.fiscalYear)};
    m_sessie.emplace(m_pad);
    m_boeking.emplace(document, m_resultaat);
    m_relatieRij.emplace(m_sessie->Invoeging("FIN_CEND",
        {"ADM_CODE", "JAAR", "Deb/Cred", "NAAM", "ADRES", "POSTCODE", "PLAATS"}));
    m_dagboekRij.emplace(m_sessie->Invoeging("FIN_DGBK", {"ADM_CODE", "JAAR", "DAGBKCODE", "OMSCHR"}));
    m_mutatieRij.emplace(m_sessie->Invoeging("FIN_MUTA",
        {"ADM_CODE", "JAAR", "DAGBKCODE", "PERIODE", "VOLGNUMMER", "REGLNUMMER", "VERW_DATUM",
         "GROOTBOEK", "MUTA_DATUM", "BOEKNUMMER", "OMSCHR", "DEBET", "CREDIT", "BTWCODE",
         "VALUTA", "KOERS", "Deb/Cred", "IDJOURNAALPOST"}));
    m_rekeningRij.emplace(m_sessie->Invoeging("FIN_GRTB",
        {"ADM_CODE", "JAAR", "GROOTBOEK", "OMSCHR", "TOTAAL DEBET", "TOTAAL CREDIT", "SALDO DEBET",
         "SALDO CREDIT"}));
}

void FinTabellenSchrijver::schrijfRegel(const CXafJournal& dagboek, const CXafTransaction& boeking, CXafLine& r)
{
    CRegelBoeking::RondBedragenAf(r);
    // The texts stay where they are until the row is added.
    m_mutatieRij->Geleend(m_adm.code, 15).Geleend(m_adm.jaar, 4).Geleend(dagboek.journalID, 20)
        .Geheel(leesGeheel(boeking.period)).Tekst(opgemaakt("%ld", leesGeheel(r.recordID)), 255)
        .Geheel(0).Datum(boeking.transactionDate).Geleend(r.accountID, 15).Datum(r.effectiveDate)
        .Geleend(r.recordID, 15).Geleend(r.description, 30).Reeel(r.debitAmount).Reeel(r.creditAmount)
        .Geleend(r.vat.VatCode, 5).Geleend(r.currency.currencyCode, 10).Reeel(wisselkoers(r))
        .Geleend(r.custSupID, 15).Geleend(boeking.transactionID, 20);
    m_mutatieRij->Opslaan();
    // Only the account is booked; the relations table here holds no totals.
    m_boeking->BoekOpRekening(r);
}

void FinTabellenSchrijver::schrijfSlot(CXafDocument& document)
{
    // Each table's rows in one run: a page written early and changed again late makes the
    // engine go over everything it wrote in between once more when it commits.
    for (const auto& dagboek : document.transactions.journal) {
        // Journals and relations need nothing from the lines, so their rows are written only now,
        // each table in one run.
        m_dagboekRij->Tekst(m_adm.code, 15).Tekst(m_adm.jaar, 4).Tekst(dagboek.journalID, 20)
            .Tekst(dagboek.description, 30);
        m_dagboekRij->Opslaan();
    }
    for (const auto& relatie : document.customersSuppliers.customerSupplier) {
        m_relatieRij->Tekst(m_adm.code, 15).Tekst(m_adm.jaar, 4).Tekst(relatie.custSupID, 15)
            .Tekst(relatie.companyName, 30).Tekst(adresRegel(relatie.streetAddress), 30)
            .Tekst(relatie.streetAddress.postalCode, 10).Tekst(relatie.streetAddress.city, 30);
        m_relatieRij->Opslaan();
    }
    CAfsluitTotalen totalen;
    for (auto& rekening : document.generalLedger.ledgerAccount) {
        Afronden(rekening.totaalDebet, 2);
        Afronden(rekening.totaalCredit, 2);
        const CSaldo saldo = Saldo(rekening.totaalDebet, rekening.totaalCredit);
        totalen.Tel(rekening.totaalDebet, rekening.totaalCredit, saldo);
        // The accounts table takes the year without leading zeros, unlike the other three tables.
        m_rekeningRij->Tekst(m_adm.code, 15).Tekst(m_adm.jaarKort, 4).Tekst(rekening.accountID, 15)
            .Tekst(rekening.accountDesc, 30).Reeel(rekening.totaalDebet).Reeel(rekening.totaalCredit)
            .Reeel(saldo.debet).Reeel(saldo.credit);
        m_rekeningRij->Opslaan();
    }
    totalen.Rond();
    // The closing row keeps code and short year, leaves the account empty and puts "Totaal" in the
    // description.
    m_rekeningRij->Tekst(m_adm.code, 15).Tekst(m_adm.jaarKort, 4).Tekst({}, 15).Tekst("Totaal", 30)
        .Reeel(totalen.m_totaalDebet).Reeel(totalen.m_totaalCredit).Reeel(totalen.m_saldoDebet)
        .Reeel(totalen.m_saldoCredit);
    m_rekeningRij->Opslaan();
    // The one commit for every row written since schrijfBegin.
    m_sessie->Bevestig();
}

void FinTabellenSchrijver::stop()
{
    // Statements go before the session they were made from, in the reverse order of their making.
    m_rekeningRij.reset();
    m_mutatieRij.reset();
    m_dagboekRij.reset();
    m_relatieRij.reset();
    m_sessie.reset();
}
