// "grprln": a premium wage base of a pay period.
#pragma once

#include "CXasElement.h"

class CXasGrondslagPremieloon : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string idgrprln;
    double bdr = 0;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
