// Message root: child tags and the order of the check.
#include "CXasBericht.h"

#include "LaadStatus.h"

bool CXasBericht::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "bralg") {
        ParseKind(bralg, lezer);
    } else if (naam == "inhpl") {
        ParseKind(inhpl, lezer);
    } else if (naam == "wrknmr") {
        ParseInLijst(wrknmr, lezer);
    } else if (naam == "message") {
        lezer.SlaOver();            // a nested message is passed over without a warning
    } else {
        return false;
    }
    return true;
}

bool CXasBericht::IsGeldig() const
{
    gBerichtVersie = bralg.vnrbrcd;
    if (!bralg.IsGeldig() || !inhpl.IsGeldig())
        return false;
    for (const auto& werknemer : wrknmr) {
        if (!werknemer.IsGeldig())
            return false;
    }
    return true;
}
