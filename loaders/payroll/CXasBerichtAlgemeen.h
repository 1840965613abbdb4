// "bralg": the general data of a payroll message (code, version, dates, tax year, totals).
#pragma once

#include "CXasElement.h"

class CXasBerichtAlgemeen : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string brcd;
    std::string vnrbrcd;
    CDatum aandataud;
    CDatum aandatbr;
    int bljr = 0;
    double totlngld = 0;
    double totlngldlnhfg = 0;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
