// Field readers shared by the ledger document's element classes.
#include "CXafElement.h"

#include "InvoerHulp.h"
#include "VeldTekstOpslag.h"

// Records the name as a warning, then skips the element with all its children. Parsing goes on
// behind it.
char* CXafElement::Onbekend(std::string_view naam, char* pos, CLaadResultaat& resultaat)
{
    resultaat.Waarschuwing(naam);
    return tagscanner::SlaElementOver(pos);
}

char* CXafElement::LeesTekst(char* pos, TekstVeld& veld)
{
    // npos as the limit keeps the whole content.
    return LeesTekst(pos, veld, std::string_view::npos);
}

char* CXafElement::LeesTekst(char* pos, TekstVeld& veld, std::size_t maxTekens)
{
    const auto inhoud = tagscanner::TagInhoud(pos);
    // The content is cut before the empty check, so a text cut to nothing is stored like a missing
    // one.
    const std::string_view tekst = utf8LinkerDeel(inhoud.tekst, maxTekens);
    if (tekst.empty()) {
        veld = TekstVeld();
    } else if (VeldTekstOpslag* opslag = VeldTekstOpslag::Actief()) {
        veld = TekstVeld(opslag->Bewaar(tekst));
    } else {
        // The end of the text lies before the element's closing tag, which is already passed.
        char* einde = const_cast<char*>(tekst.data()) + tekst.size();
        *einde = '\0';
        // The zero is written into the input text itself. That text must therefore outlive every
        // field that points into it.
        veld = TekstVeld(tekst.data());
    }
    return inhoud.verder;
}

char* CXafElement::LeesTekst(char* pos, std::string& veld)
{
    const auto inhoud = tagscanner::TagInhoud(pos);
    // A std::string field takes a copy of the whole content, without any limit.
    veld.assign(inhoud.tekst);
    return inhoud.verder;
}

char* CXafElement::LeesGeheel(char* pos, int& veld)
{
    // Each remaining reader converts the element's content and returns the position behind its
    // closing tag.
    const auto inhoud = tagscanner::TagInhoud(pos);
    veld = leesGeheel(inhoud.tekst);
    return inhoud.verder;
}

char* CXafElement::LeesBedrag(char* pos, double& veld)
{
    const auto inhoud = tagscanner::TagInhoud(pos);
    veld = leesReeel(inhoud.tekst);
    return inhoud.verder;
}

char* CXafElement::LeesDatum(char* pos, CDatum& veld)
{
    const auto inhoud = tagscanner::TagInhoud(pos);
    veld = DatumUitTekst(inhoud.tekst);
    return inhoud.verder;
}
