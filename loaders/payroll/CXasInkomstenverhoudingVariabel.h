// "inkvrhvar": the variable data of an employment relation in one pay period: insurance and
// reduction indicators, company car, part-time factor and the wage-tax table codes.
#pragma once

#include "CXasElement.h"

#include <cstdint>

class CXasInkomstenverhoudingVariabel : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string indwao = "0";
    std::string indzw = "0";
    std::string indww = "0";
    std::string indzfw = "0";
    std::string indvakbn = "0";
    std::string srtvakbncd = "0";
    std::int16_t gebrauto = 0;
    double bpmauto = 0;
    CDatum ingdatgbrauto;
    CDatum enddatgbrauto;
    std::string indvrvr = "0";
    double dltfct = 0;
    int lbtbsrtcd = 0;
    int lbtbtvcd = 0;
    int lbtbklcd = 0;
    int lbtbspcd = 0;
    std::string indgembez = "0";
    std::string indvrmll = "0";
    std::string indvrmlw = "0";
    std::string indvrmond = "0";
    std::string indvrmsnp = "0";
    std::string indvrmkpv = "0";
    std::string indvrmbtov = "0";
    std::string indvrmanp = "0";
    std::string indvrmspontw = "0";
    std::string indvrmzvrt = "0";
    std::string ind30rgl = "0";
    std::string indstudsch = "0";
    std::string lnhfkrtjn = "0";
    std::string vrdlrgltgpstjn = "0";
    double bdrgrndslgafdrchtvrmwva = 0;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
