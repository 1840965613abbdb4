// "urnreg": hours of one kind in a pay period.
#pragma once

#include "CXasElement.h"

class CXasUrenregistratie : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string srturncd;
    double aanturn = 0;
    double bdrtar = 0;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
