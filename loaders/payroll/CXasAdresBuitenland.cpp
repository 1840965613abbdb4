// Foreign address: child tags and rules.
#include "CXasAdresBuitenland.h"

// Returning false hands the child to the base class, which records it as unknown; a tag seen twice
// keeps its last value.
bool CXasAdresBuitenland::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "ingdat") ingdat = leesDatum(lezer);
    else if (naam == "enddat") enddat = leesDatum(lezer);
    else if (naam == "locomsbtl") locomsbtl = leesTekst(lezer);
    else if (naam == "pcbtl") pcbtl = leesTekst(lezer);
    else if (naam == "wnplbtl") wnplbtl = leesTekst(lezer);
    else if (naam == "regbtl") regbtl = leesTekst(lezer);
    else if (naam == "landcd") landcd = leesTekst(lezer);
    else if (naam == "landnm") landnm = leesTekst(lezer);
    else if (naam == "straat") straat = leesTekst(lezer);
    else if (naam == "huisnrbtl") huisnrbtl = leesTekst(lezer);
    else return false;
    return true;
}

bool CXasAdresBuitenland::IsGeldig() const
{
    // The entry date goes into every message so the failing address can be told apart from other
    // addresses.
    const std::string datum = " (datum ingang is " + ingdat.AlsTekst() + ") geen correcte waarde!";
    // Only the first missing field is reported; postcode, region, locality, country name and dates
    // are not required.
    if (wnplbtl.empty())
        return Faal("heeft woonplaats van adres buitenland" + datum);
    if (landcd.empty())
        return Faal("heeft landcode van adres buitenland" + datum);
    if (straat.empty())
        return Faal("heeft straat van adres buitenland" + datum);
    if (huisnrbtl.empty())
        return Faal("heeft huisnummer van adres buitenland" + datum);
    return true;
}
