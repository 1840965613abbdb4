// "legbew": an identity document of an employee.
#pragma once

#include "CXasElement.h"

class CXasLegitimatie : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string srtlegbcd;
    std::string nrlegb;
    std::string pltsafg;
    CDatum datafg;
    CDatum datgtm;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
