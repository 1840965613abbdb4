// Parsing the VAT element of a transaction line.
#include "CXafVat.h"

char* CXafVat::Parse(char* pos, CLaadResultaat& resultaat)
{
    // Each known child fills its field; any other child goes to Onbekend with resultaat. The
    // position returned for the child is where reading goes on.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "vatcode") return LeesTekst(g, VatCode);
        if (naam == "vatpercentage") return LeesBedrag(g, VatPercentage);
        if (naam == "vatamount") return LeesBedrag(g, VatAmount);
        return Onbekend(naam, g, resultaat);
    });
}
