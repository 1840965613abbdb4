// Employee: child tags and rules.
#include "CXasWerknemer.h"

bool CXasWerknemer::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    if (naam == "sofinr") sofinr = leesTekst(lezer);
    else if (naam == "persnr") persnr = leesTekst(lezer);
    else if (naam == "signnm") signnm = leesTekst(lezer);
    else if (naam == "voorl") voorl = leesTekst(lezer);
    else if (naam == "voorv") voorv = leesTekst(lezer);
    else if (naam == "gebdat") gebdat = leesTekst(lezer);
    else if (naam == "gesl") gesl = static_cast<std::int16_t>(lezer.AlsGeheel());
    else if (naam == "brgstcd") brgstcd = static_cast<std::int16_t>(lezer.AlsGeheel());
    else if (naam == "stradrnl") ParseInLijst(stradrnl, lezer);
    else if (naam == "stradrbl") ParseInLijst(stradrbl, lezer);
    else if (naam == "legbew") ParseInLijst(legbew, lezer);
    else if (naam == "inkvrhvst") ParseInLijst(inkvrhvst, lezer);
    else return false;
    return true;
}

bool CXasWerknemer::IsGeldig() const
{
    // The context is built before any check, so with an empty number it would read "(sofi-nummer
    // is )". That case is caught first and names the employee by name instead.
    const std::string sofi = "(sofi-nummer is " + sofinr + ")";
    const std::string context = "Van werknemer " + sofi + " ";
    if (sofinr.empty())
        return Faal("Het sofi-nummer van werknemer (naam is " + signnm + ") heeft geen correcte waarde!");
    if (persnr.empty())
        return Faal("Het personeelsnummer van werknemer " + sofi + " heeft geen correcte waarde!");
    if (signnm.empty())
        return Faal("De naam van werknemer " + sofi + " heeft geen correcte waarde!");
    if (gebdat.empty())
        return Faal("De geboortedatum van werknemer " + sofi + " heeft geen correcte waarde!");
    // Sex is validated only under version 3, where 0, 1, 2 and 9 are accepted; other versions take
    // any value.
    if (isVersie3() && gesl != 0 && gesl != 1 && gesl != 2 && gesl != 9)
        return Faal("Het geslacht van werknemer " + sofi + " heeft geen correcte waarde!");
    // At least one fixed employment relation is required, and the relations are checked before any
    // address or identity document.
    if (inkvrhvst.empty())
        return Faal("De werknemer " + sofi + " heeft geen inkomstenverhouding vast!");
    for (const auto& relatie : inkvrhvst) {
        if (!relatie.IsGeldig())
            return MetContext(context);
    }
    for (const auto& adres : stradrnl) {
        // Under version 3 a Dutch address must pass ControleerAdresVolledig instead of IsGeldig;
        // foreign addresses and identity documents use IsGeldig in every version.
        if (!(isVersie3() ? adres.ControleerAdresVolledig() : adres.IsGeldig()))
            return MetContext(context);
    }
    for (const auto& adres : stradrbl) {
        if (!adres.IsGeldig())
            return MetContext(context);
    }
    for (const auto& document : legbew) {
        if (!document.IsGeldig())
            return MetContext(context);
    }
    return true;
}
