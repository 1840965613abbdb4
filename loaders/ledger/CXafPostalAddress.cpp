// Parsing the postal address element of a customer or supplier.
#include "CXafPostalAddress.h"

char* CXafPostalAddress::Parse(char* pos, CLaadResultaat& resultaat)
{
    // Only these seven children are read; numberextension or property, which the street address
    // keeps, is warned about here as unknown and skipped.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "address") return LeesTekst(g, address);
        if (naam == "streetname") return LeesTekst(g, streetname);
        if (naam == "number") return LeesTekst(g, number);
        if (naam == "city") return LeesTekst(g, city);
        if (naam == "postalcode") return LeesTekst(g, postalCode);
        if (naam == "region") return LeesTekst(g, region);
        if (naam == "country") return LeesTekst(g, country);
        return Onbekend(naam, g, resultaat);
    });
}
