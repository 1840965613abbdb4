// Identity document: child tags and rules.
#include "CXasLegitimatie.h"

bool CXasLegitimatie::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    // All values are text except the two dates.
    if (naam == "srtlegbcd") srtlegbcd = leesTekst(lezer);
    else if (naam == "nrlegb") nrlegb = leesTekst(lezer);
    else if (naam == "pltsafg") pltsafg = leesTekst(lezer);
    else if (naam == "datafg") datafg = leesDatum(lezer);
    else if (naam == "datgtm") datgtm = leesDatum(lezer);
    else return false;
    return true;
}

// Each message names the other field, e.g. "nummer is 12345" when only the type is missing; when
// both are missing the type rule fires with an empty number.
bool CXasLegitimatie::IsGeldig() const
{
    if (srtlegbcd.empty())
        return Faal("heeft soort code van legitimatie (nummer is " + nrlegb + ") geen correcte waarde!");
    if (nrlegb.empty())
        return Faal("heeft nummer legitimatie (soort code is " + srtlegbcd + ") geen correcte waarde!");
    return true;
}
