// "lnprlncmp": a wage payment of one wage component in a pay period.
#pragma once

#include "CXasElement.h"

class CXasLoontoekenning : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string idlncmp;
    std::string rknr;
    std::string ibanrknr;
    double bdr = 0;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
