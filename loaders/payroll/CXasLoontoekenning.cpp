// Wage payment: child tags and rules.
#include "CXasLoontoekenning.h"

bool CXasLoontoekenning::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "idlncmp") idlncmp = leesTekst(lezer);
    else if (naam == "rknr") rknr = leesTekst(lezer);
    else if (naam == "ibanrknr") ibanrknr = leesTekst(lezer);
    else if (naam == "bdr") bdr = lezer.AlsReeel();
    else return false;
    return true;
}

bool CXasLoontoekenning::IsGeldig() const
{
    // Only the component identification is required. The amount goes into the message to point at
    // the payment, since the missing identification cannot.
    if (idlncmp.empty())
        return Faal("heeft identificatie looncomponent van loontoekenning (bedrag is " + reeelTekst(bdr) + ") geen correcte waarde!");
    return true;
}
