// "lnadm": the employer's payroll administration with its wage components.
#pragma once

#include "CXasElement.h"
#include "CXasLooncomponent.h"

class CXasLoonadministratie : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string lbnr;
    std::string klntnrlsb;
    std::string nmappl;
    std::string verappl;
    std::string valcd;
    std::vector<CXasLooncomponent> lncmp;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
