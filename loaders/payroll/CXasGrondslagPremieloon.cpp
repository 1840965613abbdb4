// Premium wage base: child tags and rules.
#include "CXasGrondslagPremieloon.h"

bool CXasGrondslagPremieloon::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    // An absent bdr stays 0.
    if (naam == "idgrprln") idgrprln = leesTekst(lezer);
    else if (naam == "bdr") bdr = lezer.AlsReeel();
    else return false;
    return true;
}

bool CXasGrondslagPremieloon::IsGeldig() const
{
    // Only the identification is required; the amount goes into the message to tell entries apart,
    // e.g. "bedrag is 100.000000".
    if (idgrprln.empty())
        return Faal("heeft identificatie van grondslag premieloon (bedrag is " + reeelTekst(bdr) + ") geen correcte waarde!");
    return true;
}
