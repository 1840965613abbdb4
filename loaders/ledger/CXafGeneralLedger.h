// The general ledger: its taxonomy and its accounts.
#pragma once

#include "CXafLedgerAccount.h"

#include <vector>

class CXafGeneralLedger : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld taxonomy;
    std::vector<CXafLedgerAccount> ledgerAccount;
};
