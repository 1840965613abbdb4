// Hours: child tags and rules.
#include "CXasUrenregistratie.h"

bool CXasUrenregistratie::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "srturncd") srturncd = leesTekst(lezer);
    else if (naam == "aanturn") aanturn = lezer.AlsReeel();
    else if (naam == "bdrtar") bdrtar = lezer.AlsReeel();
    else return false;
    return true;
}

bool CXasUrenregistratie::IsGeldig() const
{
    // Only the kind-of-hours code is required. Hours and tariff stay 0 when absent, and the hour
    // count identifies the record in the message.
    if (srturncd.empty())
        return Faal("heeft code soort uren van urenregistratie (aantal uren is " + reeelTekst(aanturn) + ") geen correcte waarde!");
    return true;
}
