// One transaction line: the posting of an amount to an account, with optional VAT and
// currency parts.
#pragma once

#include "CXafCurrency.h"
#include "CXafVat.h"

class CXafLine : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld recordID;
    TekstVeld accountID;
    TekstVeld custSupID;
    TekstVeld documentID;
    CDatum effectiveDate;
    TekstVeld description;
    double debitAmount = 0.0;
    double creditAmount = 0.0;
    TekstVeld costDesc;
    TekstVeld productDesc;
    TekstVeld projectDesc;
    CXafVat vat;
    CXafCurrency currency;
};
