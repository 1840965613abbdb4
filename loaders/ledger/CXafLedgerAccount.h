// One account of the general ledger, with the debit and credit totals that the writers post
// the transaction lines to.
#pragma once

#include "CXafElement.h"

class CXafLedgerAccount : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld accountID;
    TekstVeld accountDesc;
    TekstVeld accountType;
    TekstVeld leadCode;
    TekstVeld leadDescription;
    double totaalDebet = 0.0;
    double totaalCredit = 0.0;
};
