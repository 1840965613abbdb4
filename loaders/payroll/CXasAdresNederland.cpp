// Dutch address: child tags and rules.
#include "CXasAdresNederland.h"

bool CXasAdresNederland::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    // huisnr is read as an integer, so an address without the tag keeps 0, which IsGeldig rejects.
    if (naam == "ingdat") ingdat = leesDatum(lezer);
    else if (naam == "enddat") enddat = leesDatum(lezer);
    else if (naam == "pc") pc = leesTekst(lezer);
    else if (naam == "huisnr") huisnr = lezer.AlsGeheel();
    else if (naam == "huistoev") huistoev = leesTekst(lezer);
    else if (naam == "locoms") locoms = leesTekst(lezer);
    else if (naam == "wnpl") wnpl = leesTekst(lezer);
    else if (naam == "straat") straat = leesTekst(lezer);
    else return false;
    return true;
}

// The lighter rule set, only postcode and house number; the employer's address is checked with
// this alone.
bool CXasAdresNederland::IsGeldig() const
{
    if (pc.empty())
        return Faal("heeft postcode van adres Nederland heeft geen correcte waarde!");
    if (huisnr == 0)
        return Faal("heeft huisnummer van adres Nederland heeft geen correcte waarde!");
    return true;
}

// Street and place come before the base rules, so an address missing both street and postcode
// reports the street.
bool CXasAdresNederland::ControleerAdresVolledig() const
{
    if (straat.empty())
        return Faal("heeft straat van adres Nederland heeft geen correcte waarde!");
    if (wnpl.empty())
        return Faal("heeft woonplaats van adres Nederland heeft geen correcte waarde!");
    return IsGeldig();
}
