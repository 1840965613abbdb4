// Payroll administration: child tags and rules.
#include "CXasLoonadministratie.h"

// Child names are matched in lower case, so tag case does not matter. Any other name returns false
// and is not handled here. Only lncmp may repeat, and it is collected into its vector through
// ParseInLijst.
bool CXasLoonadministratie::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "lbnr") lbnr = leesTekst(lezer);
    else if (naam == "klntnrlsb") klntnrlsb = leesTekst(lezer);
    else if (naam == "nmappl") nmappl = leesTekst(lezer);
    else if (naam == "verappl") verappl = leesTekst(lezer);
    else if (naam == "valcd") valcd = leesTekst(lezer);
    else if (naam == "lncmp") ParseInLijst(lncmp, lezer);
    else return false;
    return true;
}

bool CXasLoonadministratie::IsGeldig() const
{
    // Checks run in a fixed order and the first failure gives the message, so an administration
    // without wage components fails before its currency code or tax number is looked at.
    if (lncmp.empty())
        return Faal("heeft de loonadministratie geen looncomponenten!");
    if (valcd.empty())
        return Faal("heeft valutacode van de loonadministratie geen correcte waarde!");
    if (lbnr.empty())
        return Faal("heeft loonbelastingnummer van de loonadministratie geen correcte waarde!");
    for (const auto& component : lncmp) {
        if (!component.IsGeldig())
            return MetContext("van de loonadministratie ");
    }
    return true;
}
