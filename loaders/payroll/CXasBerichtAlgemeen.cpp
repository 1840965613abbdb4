// General message data: its child tags and rules.
#include "CXasBerichtAlgemeen.h"

bool CXasBerichtAlgemeen::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    // vnrbrcd becomes the message version: CXasBericht::IsGeldig copies it to gBerichtVersie
    // before any rule runs.
    if (naam == "brcd") brcd = leesTekst(lezer);
    else if (naam == "vnrbrcd") vnrbrcd = leesTekst(lezer);
    else if (naam == "aandataud") aandataud = leesDatum(lezer);
    else if (naam == "aandatbr") aandatbr = leesDatum(lezer);
    else if (naam == "bljr") bljr = lezer.AlsGeheel();
    else if (naam == "totlngld") totlngld = lezer.AlsReeel();
    else if (naam == "totlngldlnhfg") totlngldlnhfg = lezer.AlsReeel();
    else return false;
    return true;
}

// Rules run in a fixed order and stop at the first failure; these messages already name their
// section, so no context is added.
bool CXasBerichtAlgemeen::IsGeldig() const
{
    // An absent bljr leaves 0, so both a missing and a negative tax year fail.
    if (bljr <= 0)
        return Faal("Van bericht algemeen heeft belastingjaar geen correcte waarde!");
    if (brcd.empty())
        return Faal("Van bericht algemeen heeft berichtcode geen correcte waarde!");
    if (vnrbrcd.empty())
        return Faal("Van bericht algemeen heeft versienummerbericht geen correcte waarde!");
    if (aandataud.IsLeeg())
        return Faal("Van bericht algemeen heeft aanmaakdatum vonkelier geen correcte waarde!");
    if (aandatbr.IsLeeg())
        return Faal("Van bericht algemeen heeft aanmaakdatum bericht geen correcte waarde!");
    return true;
}
