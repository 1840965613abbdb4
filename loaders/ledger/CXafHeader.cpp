// Parsing the header element of a ledger XML file.
#include "CXafHeader.h"

char* CXafHeader::Parse(char* pos, CLaadResultaat& resultaat)
{
    // Each child whose name matches, in any case, is read into the field of that name; the order
    // of the children in the file does not matter.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "vonkelierversion") return LeesTekst(g, vonkelierVersion);
        if (naam == "companyid") return LeesTekst(g, companyID);
        if (naam == "taxregistrationnr") return LeesTekst(g, taxRegistrationNr);
        if (naam == "companyname") return LeesTekst(g, companyName);
        if (naam == "companyaddress") return LeesTekst(g, companyAddress);
        if (naam == "companycity") return LeesTekst(g, companyCity);
        if (naam == "companypostalcode") return LeesTekst(g, companyPostalCode);
        // A header without a fiscalyear child leaves fiscalYear at 0.
        if (naam == "fiscalyear") return LeesGeheel(g, fiscalYear);
        // The three dates are read by LeesDatum into CDatum fields; a date child that is absent
        // leaves its field as default-constructed.
        if (naam == "startdate") return LeesDatum(g, startDate);
        if (naam == "enddate") return LeesDatum(g, endDate);
        if (naam == "currencycode") return LeesTekst(g, currencyCode);
        if (naam == "datecreated") return LeesDatum(g, dateCreated);
        if (naam == "productid") return LeesTekst(g, productID);
        if (naam == "productversion") return LeesTekst(g, productVersion);
        // A name the header has no field for is warned about and skipped whole, and the parse goes
        // on behind it.
        return Onbekend(naam, g, resultaat);
    });
}
