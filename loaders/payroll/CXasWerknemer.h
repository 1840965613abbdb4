// "wrknmr": an employee with addresses, identity documents and employment relations.
#pragma once

#include "CXasAdresBuitenland.h"
#include "CXasAdresNederland.h"
#include "CXasElement.h"
#include "CXasInkomstenverhoudingVast.h"
#include "CXasLegitimatie.h"

#include <cstdint>

class CXasWerknemer : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string sofinr;
    std::string persnr;
    std::string signnm;
    std::string voorl;
    std::string voorv;
    std::string gebdat;         // full or partial date of birth, converted by the writer
    std::int16_t gesl = 0;
    std::int16_t brgstcd = 0;
    std::vector<CXasAdresNederland> stradrnl;
    std::vector<CXasAdresBuitenland> stradrbl;
    std::vector<CXasLegitimatie> legbew;
    std::vector<CXasInkomstenverhoudingVast> inkvrhvst;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
