// The postal address of a customer or supplier (no number extension, no property).
#pragma once

#include "CXafElement.h"

class CXafPostalAddress : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    Tekst address;
    Tekst streetname;
    Tekst number;
    Tekst city;
    Tekst postalCode;
    Tekst region;
    Tekst country;
};
