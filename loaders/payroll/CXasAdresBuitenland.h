// "stradrbl": a foreign address of an employee.
#pragma once

#include "CXasElement.h"

// Filled through LeesKind by the base class's parse loop; IsGeldig then requires place, country
// code, street and house number.
class CXasAdresBuitenland : public CXasElement {
public:
    bool IsGeldig() const override;

    CDatum ingdat;
    CDatum enddat;
    std::string locomsbtl;
    std::string pcbtl;
    std::string wnplbtl;
    std::string regbtl;
    std::string landcd;
    std::string landnm;
    std::string straat;
    std::string huisnrbtl;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
