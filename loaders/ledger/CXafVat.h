// The VAT part of a transaction line.
#pragma once

#include "CXafElement.h"

class CXafVat : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld VatCode;
    double VatPercentage = 0.0;
    double VatAmount = 0.0;
};
