// One customer or supplier, with the totals that the data-set writer posts lines to.
#pragma once

#include "CXafPostalAddress.h"
#include "CXafStreetAddress.h"

class CXafCustomerSupplier : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    Tekst custSupID;
    Tekst type;
    Tekst taxRegistrationNr;
    Tekst companyName;
    Tekst contact;
    Tekst telephone;
    Tekst fax;
    Tekst eMail;
    Tekst website;
    CDatum taxVerificationDate;
    CXafStreetAddress streetAddress;
    CXafPostalAddress postalAddress;
    double totaalDebet = 0.0;
    double totaalCredit = 0.0;
};
