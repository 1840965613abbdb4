// The postal address of a customer or supplier (no number extension, no property).
#pragma once

#include "CXafElement.h"

class CXafPostalAddress : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld address;
    TekstVeld streetname;
    TekstVeld number;
    TekstVeld city;
    TekstVeld postalCode;
    TekstVeld region;
    TekstVeld country;
};
