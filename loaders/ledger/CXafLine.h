// One transaction line: the posting of an amount to an account, with optional VAT and
// currency parts.
#pragma once

#include "CXafCurrency.h"
#include "CXafVat.h"

class CXafLine : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    Tekst recordID;
    Tekst accountID;
    Tekst custSupID;
    Tekst documentID;
    CDatum effectiveDate;
    Tekst description;
    double debitAmount = 0.0;
    double creditAmount = 0.0;
    Tekst costDesc;
    Tekst productDesc;
    Tekst projectDesc;
    CXafVat vat;
    CXafCurrency currency;
};
