// The header element of a ledger XML file: the company and the period of the export. Its
// texts are copies, so that the header preview can keep them after the buffer is gone.
#pragma once

#include "CXafElement.h"

class CXafHeader : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    std::string vonkelierVersion;
    std::string companyID;
    std::string taxRegistrationNr;
    std::string companyName;
    std::string companyAddress;
    std::string companyCity;
    std::string companyPostalCode;
    int fiscalYear = 0;
    CDatum startDate;
    CDatum endDate;
    std::string currencyCode;
    CDatum dateCreated;
    std::string productID;
    std::string productVersion;
};
