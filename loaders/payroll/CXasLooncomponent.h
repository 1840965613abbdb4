// "lncmp": one wage component of the employer's payroll administration.
#pragma once

#include "CXasElement.h"

class CXasLooncomponent : public CXasElement {
public:
    bool IsGeldig() const override;

    std::string idlncmp;
    std::string omslncmp;
    std::string lncmpcd;
    std::string wzblcd = "0";

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
