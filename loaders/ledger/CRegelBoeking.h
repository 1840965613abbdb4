// Posting of transaction lines to the totals of the document: ledger accounts (both writers),
// customers/suppliers (data-set writer). Accounts and relations are found by their code
// through a hash, the first of equal codes taking every line; an unknown account is counted
// as an error with its code, and the line is written all the same.
#pragma once

#include "CLaadResultaat.h"
#include "CXafDocument.h"

#include <unordered_map>

class CRegelBoeking {
public:
    CRegelBoeking(CXafDocument& document, CLaadResultaat& resultaat);

    // Brings the line's debit and credit amounts to two decimals, in the document itself.
    static void RondBedragenAf(CXafLine& regel);
    // Adds the line to its account's totals, or counts it as an error when the ledger lacks
    // the account.
    void BoekOpRekening(const CXafLine& regel);
    // Adds the line to its customer's/supplier's totals; an unknown code changes nothing.
    void BoekOpRelatie(const CXafLine& regel);

private:
    CLaadResultaat& m_resultaat;
    std::unordered_map<std::string_view, CXafLedgerAccount*> m_rekeningen;
    std::unordered_map<std::string_view, CXafCustomerSupplier*> m_relaties;
};
