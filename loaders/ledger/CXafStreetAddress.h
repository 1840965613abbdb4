// The street address of a customer or supplier.
#pragma once

#include "CXafElement.h"

class CXafStreetAddress : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    Tekst address;
    Tekst streetname;
    Tekst number;
    Tekst numberExtension;
    Tekst property;
    Tekst city;
    Tekst postalCode;
    Tekst region;
    Tekst country;
};
