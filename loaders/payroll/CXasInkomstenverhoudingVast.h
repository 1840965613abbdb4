// "inkvrhvst": the fixed data of an employee's employment relation, with its pay periods.
#pragma once

#include "CXasElement.h"
#include "CXasLoontijdvak.h"

#include <cstdint>

class CXasInkomstenverhoudingVast : public CXasElement {
public:
    bool IsGeldig() const override;

    CDatum ingdat;
    CDatum enddat;
    std::int16_t srtinkcd = 0;
    std::string brpcd;
    std::string brpoms;
    std::string caocd;
    std::string aanslnruwv;
    double jrlntbbzbel = 0;
    std::vector<CXasLoontijdvak> lntdvk;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
