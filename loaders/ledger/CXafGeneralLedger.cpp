// Parsing the general ledger element.
#include "CXafGeneralLedger.h"

char* CXafGeneralLedger::Parse(char* pos, CLaadResultaat& resultaat)
{
    // Each child goes to the first name it matches, regardless of case, and any other name goes to
    // Onbekend.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "taxonomy") return LeesTekst(g, taxonomy);
        // Each ledgeraccount child appends a new account before parsing into it, so the accounts
        // keep the file's order.
        if (naam == "ledgeraccount") return ledgerAccount.emplace_back().Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
}
