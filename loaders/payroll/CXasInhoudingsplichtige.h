// "inhpl": the employer, with its address and payroll administration.
#pragma once

#include "CXasAdresNederland.h"
#include "CXasElement.h"
#include "CXasLoonadministratie.h"

class CXasInhoudingsplichtige : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string nm;
    std::string twdlnm;
    double bdrvrlpgvrmspontw = 0;
    CXasAdresNederland stradrnl;
    CXasLoonadministratie lnadm;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
