// One transaction line: the posting of an amount to an account, with optional VAT and
// currency parts.
#pragma once

#include "CXafCurrency.h"
#include "CXafVat.h"

class CXafLine : public CXafElement {
public:
    // The most characters any table keeps of a line's free texts (description, cost, product
    // and project); what lies beyond is not read into the document.
    static constexpr std::size_t kLangsteOmschrijving = 50;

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
