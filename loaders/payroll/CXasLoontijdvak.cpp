// Pay period: child tags and rules.
#include "CXasLoontijdvak.h"

bool CXasLoontijdvak::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "ingdat") ingdat = leesDatum(lezer);
    else if (naam == "enddat") enddat = leesDatum(lezer);
    else if (naam == "aantsv") aantsv = lezer.AlsGeheel();
    else if (naam == "prdnr") prdnr = lezer.AlsGeheel();
    else if (naam == "inkvrhvar") ParseKind(inkvrhvar, lezer);
    else if (naam == "urnreg") ParseInLijst(urnreg, lezer);
    else if (naam == "lnprlncmp") ParseInLijst(lnprlncmp, lezer);
    else if (naam == "grprln") ParseInLijst(grprln, lezer);
    else return false;
    return true;
}

bool CXasLoontijdvak::IsGeldig() const
{
    // The sequence number text is built once for the messages below.
    const std::string volgnummer = geheelTekst(prdnr);
    const std::string context = "van loontijdvak (volgnummer is " + volgnummer + ") ";
    // prdnr keeps its default 0 when the tag is absent, so 0 counts as missing; because that
    // number says nothing then, the message names the period by its SV day count instead.
    if (prdnr == 0)
        return Faal("heeft volgnummer van loontijdvak (aantal SV dagen is " + geheelTekst(aantsv) + ") geen correcte waarde!");
    if (enddat.IsLeeg())
        return Faal("heeft einddatum van loontijdvak (volgnummer is " + volgnummer + ") geen correcte waarde!");
    if (ingdat.IsLeeg())
        return Faal("heeft begindatum van loontijdvak (volgnummer is " + volgnummer + ") geen correcte waarde!");
    // The variable part is checked even when no inkvrhvar tag was read, so its own rules decide
    // whether its default state passes.
    if (!inkvrhvar.IsGeldig())
        return MetContext(context);
    for (const auto& betaling : lnprlncmp) {
        if (!betaling.IsGeldig())
            return MetContext(context);
    }
    for (const auto& uren : urnreg) {
        if (!uren.IsGeldig())
            return MetContext(context);
    }
    // A period without premium wage bases fails only when isVersie3() is false; under version 3
    // the empty list passes and the loop below checks nothing.
    if (grprln.empty() && !isVersie3())
        return Faal("heeft loontijdvak (volgnummer is " + volgnummer + ") geen grondslag premieloon");
    for (const auto& grondslag : grprln) {
        if (!grondslag.IsGeldig())
            return MetContext(context);
    }
    return true;
}
