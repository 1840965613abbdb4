// The foreign-currency part of a transaction line.
#pragma once

#include "CXafElement.h"

class CXafCurrency : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld currencyCode;
    double currencyDebitAmount = 0.0;
    double currencyCreditAmount = 0.0;
};
