// Employment relation: child tags and rules.
#include "CXasInkomstenverhoudingVast.h"

// Each lntdvk tag appends a new pay period and parses into it; srtinkcd is narrowed to int16_t.
bool CXasInkomstenverhoudingVast::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "ingdat") ingdat = leesDatum(lezer);
    else if (naam == "enddat") enddat = leesDatum(lezer);
    else if (naam == "srtinkcd") srtinkcd = static_cast<std::int16_t>(lezer.AlsGeheel());
    else if (naam == "brpcd") brpcd = leesTekst(lezer);
    else if (naam == "brpoms") brpoms = leesTekst(lezer);
    else if (naam == "caocd") caocd = leesTekst(lezer);
    else if (naam == "aanslnruwv") aanslnruwv = leesTekst(lezer);
    else if (naam == "jrlntbbzbel") jrlntbbzbel = lezer.AlsReeel();
    else if (naam == "lntdvk") ParseInLijst(lntdvk, lezer);
    else return false;
    return true;
}

bool CXasInkomstenverhoudingVast::IsGeldig() const
{
    // The entry date text identifies the relation in the later messages.
    const std::string ingang = ingdat.AlsTekst();
    // This rule cannot show the date it checks, so it names the UWV connection number instead.
    if (ingdat.IsLeeg())
        return Faal("heeft datum ingang van inkomstenverhouding vast (aansluitnummer UWV is " + aanslnruwv + ") geen correcte waarde!");
    // An absent srtinkcd leaves 0 and fails here.
    if (srtinkcd == 0)
        return Faal("heeft code soort inkomen van inkomstenverhouding vast (ingangsdatum is " + ingang + ") geen correcte waarde!");
    // Pay periods are checked in input order; the first failing one keeps its message with this
    // relation's context in front.
    for (const auto& tijdvak : lntdvk) {
        if (!tijdvak.IsGeldig())
            return MetContext("van inkomstenverhouding vast (ingangsdatum is " + ingang + ") ");
    }
    return true;
}
