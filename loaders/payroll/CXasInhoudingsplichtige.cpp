// Employer: child tags and rules.
#include "CXasInhoudingsplichtige.h"

// Nested address and administration are parsed through ParseKind into the members; a repeated tag
// parses into the same object again.
bool CXasInhoudingsplichtige::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "nm") nm = leesTekst(lezer);
    else if (naam == "twdlnm") twdlnm = leesTekst(lezer);
    else if (naam == "bdrvrlpgvrmspontw") bdrvrlpgvrmspontw = lezer.AlsReeel();
    else if (naam == "stradrnl") ParseKind(stradrnl, lezer);
    else if (naam == "lnadm") ParseKind(lnadm, lezer);
    else return false;
    return true;
}

// Name, then administration, then address; a child's failure keeps its own message and gets "Van
// inhoudingsplichtige " in front.
bool CXasInhoudingsplichtige::IsGeldig() const
{
    if (nm.empty())
        return Faal("Van inhoudingsplichtige heeft naam geen correcte waarde!");
    if (!lnadm.IsGeldig())
        return MetContext("Van inhoudingsplichtige ");
    if (!stradrnl.IsGeldig())
        return MetContext("Van inhoudingsplichtige ");
    return true;
}
