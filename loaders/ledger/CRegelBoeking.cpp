// Posting of transaction lines to account and relation totals.
#include "CRegelBoeking.h"

#include "Afronden.h"

// Maps each account ID and each relation ID to its entry in the document. try_emplace keeps the
// first entry when an ID occurs twice.
CRegelBoeking::CRegelBoeking(CXafDocument& document, CLaadResultaat& resultaat)
    : m_resultaat(resultaat)
{
    auto& rekeningen = document.generalLedger.ledgerAccount;
    m_rekeningen.reserve(rekeningen.size());
    for (auto& rekening : rekeningen)
        m_rekeningen.try_emplace(rekening.accountID, &rekening);
    auto& relaties = document.customersSuppliers.customerSupplier;
    m_relaties.reserve(relaties.size());
    for (auto& relatie : relaties)
        m_relaties.try_emplace(relatie.custSupID, &relatie);
}

// A line's amounts are rounded to two decimals. The totals below receive the rounded values only
// if this runs before posting.
void CRegelBoeking::RondBedragenAf(CXafLine& regel)
{
    Afronden(regel.debitAmount, 2);
    Afronden(regel.creditAmount, 2);
}

// An account ID that is not found adds one error and appends the ID plus two blanks to the error
// text. Such errors make the load end with kXafMetFouten.
void CRegelBoeking::BoekOpRekening(const CXafLine& regel)
{
    const auto gevonden = m_rekeningen.find(regel.accountID.view());
    if (gevonden == m_rekeningen.end()) {
        ++m_resultaat.m_fouten;
        m_resultaat.m_fouttekst.append(regel.accountID.view()).append("  ");
        return;
    }
    // telOp rounds the running total after every addition.
    telOp(gevonden->second->totaalDebet, regel.debitAmount);
    telOp(gevonden->second->totaalCredit, regel.creditAmount);
}

void CRegelBoeking::BoekOpRelatie(const CXafLine& regel)
{
    const auto gevonden = m_relaties.find(regel.custSupID.view());
    // A line whose relation is unknown is skipped without an error or warning.
    if (gevonden == m_relaties.end())
        return;
    telOp(gevonden->second->totaalDebet, regel.debitAmount);
    telOp(gevonden->second->totaalCredit, regel.creditAmount);
}
