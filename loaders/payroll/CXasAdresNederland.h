// "stradrnl": a Dutch address, of the employer (one) or of an employee (a list).
#pragma once

#include "CXasElement.h"

class CXasAdresNederland : public CXasElement {
public:
    bool IsGeldig() const override;
    // The stricter check of an employee's address in message version 00003.
    bool ControleerAdresVolledig() const;

    CDatum ingdat;
    CDatum enddat;
    std::string pc;
    int huisnr = 0;
    std::string huistoev;
    std::string locoms;
    std::string wnpl;
    std::string straat;

protected:
    bool LeesKind(CXmlLezer& lezer) override;
};
