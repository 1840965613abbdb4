// Wage component: child tags and rules.
#include "CXasLooncomponent.h"

bool CXasLooncomponent::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "idlncmp") idlncmp = leesTekst(lezer);
    else if (naam == "omslncmp") omslncmp = leesTekst(lezer);
    else if (naam == "lncmpcd") lncmpcd = leesTekst(lezer);
    else if (naam == "wzblcd") wzblcd = lezer.EersteTeken();
    else return false;
    return true;
}

bool CXasLooncomponent::IsGeldig() const
{
    // The code is checked first and names the component by its description, which may itself still
    // be empty at this point.
    if (lncmpcd.empty())
        return Faal("heeft Dravenhofcode van looncomponent '" + omslncmp + "' geen correcte waarde!");
    if (idlncmp.empty())
        return Faal("heeft identificatie van looncomponent " + idlncmp + " geen correcte waarde!");
    if (omslncmp.empty())
        return Faal("heeft omschrijving van looncomponent " + idlncmp + " geen correcte waarde!");
    return true;
}
