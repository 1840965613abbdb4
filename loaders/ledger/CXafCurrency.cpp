// Parsing the currency element of a transaction line.
#include "CXafCurrency.h"

char* CXafCurrency::Parse(char* pos, CLaadResultaat& resultaat)
{
    // Each child is matched by its name. Any other name goes to Onbekend. Every reader returns the
    // position where scanning resumes.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "currencycode") return LeesTekst(g, currencyCode);
        if (naam == "currencydebitamount") return LeesBedrag(g, currencyDebitAmount);
        if (naam == "currencycreditamount") return LeesBedrag(g, currencyCreditAmount);
        return Onbekend(naam, g, resultaat);
    });
}
