// "Message": the root of a payroll message: general data, the employer and its employees.
#pragma once

#include "CXasBerichtAlgemeen.h"
#include "CXasElement.h"
#include "CXasInhoudingsplichtige.h"
#include "CXasWerknemer.h"

class CXasBericht : public CXasElement {
public:
    // Sets the message version from "bralg", then checks bralg, inhpl and every employee.
    bool IsGeldig() const override;

    CXasBerichtAlgemeen bralg;
    CXasInhoudingsplichtige inhpl;
    std::vector<CXasWerknemer> wrknmr;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
