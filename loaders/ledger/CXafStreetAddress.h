// The street address of a customer or supplier.
#pragma once

#include "CXafElement.h"

class CXafStreetAddress : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld address;
    TekstVeld streetname;
    TekstVeld number;
    TekstVeld numberExtension;
    TekstVeld property;
    TekstVeld city;
    TekstVeld postalCode;
    TekstVeld region;
    TekstVeld country;
};
