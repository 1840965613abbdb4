// "lntdvk": a pay period of an employment relation, with its variable data, hours, wage
// payments and premium wage bases.
#pragma once

#include "CXasElement.h"
#include "CXasGrondslagPremieloon.h"
#include "CXasInkomstenverhoudingVariabel.h"
#include "CXasLoontoekenning.h"
#include "CXasUrenregistratie.h"

class CXasLoontijdvak : public CXasElement {
public:
    bool IsGeldig() const override;

    CDatum ingdat;
    CDatum enddat;
    int aantsv = 0;
    int prdnr = 0;
    CXasInkomstenverhoudingVariabel inkvrhvar;
    std::vector<CXasUrenregistratie> urnreg;
    std::vector<CXasLoontoekenning> lnprlncmp;
    std::vector<CXasGrondslagPremieloon> grprln;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
