// Parsing one customer or supplier element.
#include "CXafCustomerSupplier.h"

char* CXafCustomerSupplier::Parse(char* pos, CLaadResultaat& resultaat)
{
    // The totals are not read from the file. They stay zero here until lines are posted to them.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "custsupid") return LeesTekst(g, custSupID);
        if (naam == "type") return LeesTekst(g, type);
        if (naam == "taxregistrationnr") return LeesTekst(g, taxRegistrationNr);
        if (naam == "companyname") return LeesTekst(g, companyName);
        if (naam == "contact") return LeesTekst(g, contact);
        if (naam == "telephone") return LeesTekst(g, telephone);
        if (naam == "fax") return LeesTekst(g, fax);
        if (naam == "email") return LeesTekst(g, eMail);
        if (naam == "website") return LeesTekst(g, website);
        // Goes through LeesDatum, so an absent element leaves the date at its default.
        if (naam == "taxverificationdate") return LeesDatum(g, taxVerificationDate);
        // The addresses are nested elements with children of their own. Their own Parse reads them
        // and returns the position behind each.
        if (naam == "streetaddress") return streetAddress.Parse(g, resultaat);
        if (naam == "postaladdress") return postalAddress.Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
}
