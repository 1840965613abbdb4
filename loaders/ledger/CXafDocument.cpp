// Parsing the root element of a ledger XML file, whole or for the header preview.
#include "CXafDocument.h"

#include "VeldTekstOpslag.h"

bool CXafDocument::Parse(char* tekst, CLaadResultaat& resultaat)
{
    // Only the first matching element is read. Anything outside it is ignored.
    char* root = tagscanner::ZoekTag("vonkelier", tekst);
    if (!root)
        return false;
    // A root that is empty or closed at once counts as a complete document, with every part left
    // empty.
    if (tagscanner::IsSluitOfLeegTag(root))
        return true;
    char* einde = ParseKinderen(root, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "header") return header.Parse(g, resultaat);
        if (naam == "generalledger") return generalLedger.Parse(g, resultaat);
        if (naam == "customerssuppliers") return customersSuppliers.Parse(g, resultaat);
        if (naam == "transactions") return transactions.Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
    // ParseKinderen gives null when the text ends before the root closes, and that makes the whole
    // parse fail.
    return einde != nullptr;
}

bool CXafDocument::ParseEnVerbruik(CXafTekst& tekst, CLaadResultaat& resultaat)
{
    // While this store exists, LeesTekst copies field texts into m_geheugen instead of pointing
    // into the text. That is why the text can be released right after the parse.
    const VeldTekstOpslag opslag(m_geheugen, tekst.Begin(), tekst.Lengte());
    const bool gevonden = Parse(tekst.Begin(), resultaat);
    tekst.Vrijgeven();
    return gevonden;
}

bool CXafDocument::LeesHeaderDeel(char* tekst, CLaadResultaat& resultaat)
{
    char* root = tagscanner::ZoekTag("vonkelier", tekst);
    if (!root)
        return false;
    char* kop = tagscanner::ZoekTag("header", tagscanner::VoorbijTag(root));
    if (!kop)
        return false;
    // An empty or closed header is stepped over. Otherwise the header's parse gives the position
    // behind it, and the search for the transactions element starts there.
    char* na = tagscanner::IsSluitOfLeegTag(kop) ? tagscanner::VoorbijTag(kop) : header.Parse(kop, resultaat);
    return transactions.LeesTotalen(tagscanner::ZoekTag("transactions", na)) != nullptr;
}
