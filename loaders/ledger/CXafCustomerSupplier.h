// One customer or supplier, with the totals that the data-set writer posts lines to.
#pragma once

#include "CXafPostalAddress.h"
#include "CXafStreetAddress.h"

class CXafCustomerSupplier : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld custSupID;
    TekstVeld type;
    TekstVeld taxRegistrationNr;
    TekstVeld companyName;
    TekstVeld contact;
    TekstVeld telephone;
    TekstVeld fax;
    TekstVeld eMail;
    TekstVeld website;
    CDatum taxVerificationDate;
    CXafStreetAddress streetAddress;
    CXafPostalAddress postalAddress;
    double totaalDebet = 0.0;
    double totaalCredit = 0.0;
};
