// Parsing one transaction line element.
#include "CXafLine.h"

char* CXafLine::Parse(char* pos, CLaadResultaat& resultaat)
{
    // Children are matched regardless of case; an absent child leaves its field empty or 0.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "recordid") return LeesTekst(g, recordID);
        if (naam == "accountid") return LeesTekst(g, accountID);
        if (naam == "custsupid") return LeesTekst(g, custSupID);
        if (naam == "documentid") return LeesTekst(g, documentID);
        if (naam == "effectivedate") return LeesDatum(g, effectiveDate);
        // The four free texts keep at most kLangsteOmschrijving (50) characters of their text,
        // while the IDs are kept whole.
        if (naam == "description") return LeesTekst(g, description, kLangsteOmschrijving);
        // An absent amount stays 0.0, and so does one that is no finite number, such as "nan".
        if (naam == "debitamount") return LeesBedrag(g, debitAmount);
        if (naam == "creditamount") return LeesBedrag(g, creditAmount);
        if (naam == "costdesc") return LeesTekst(g, costDesc, kLangsteOmschrijving);
        if (naam == "productdesc") return LeesTekst(g, productDesc, kLangsteOmschrijving);
        if (naam == "projectdesc") return LeesTekst(g, projectDesc, kLangsteOmschrijving);
        // vat and currency are nested elements, each parsed by its own class, which returns the
        // position behind its closing tag.
        if (naam == "vat") return vat.Parse(g, resultaat);
        if (naam == "currency") return currency.Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
}
