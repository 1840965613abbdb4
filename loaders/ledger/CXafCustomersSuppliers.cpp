// Parsing the customers/suppliers element.
#include "CXafCustomersSuppliers.h"

char* CXafCustomersSuppliers::Parse(char* pos, CLaadResultaat& resultaat)
{
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        // Each child appends a fresh element and parses into it. File order and any duplicate
        // codes are kept.
        if (naam == "customersupplier") return customerSupplier.emplace_back().Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
}
