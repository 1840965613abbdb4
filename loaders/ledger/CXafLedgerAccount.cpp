// Parsing one ledger account element.
#include "CXafLedgerAccount.h"

char* CXafLedgerAccount::Parse(char* pos, CLaadResultaat& resultaat)
{
    // Only the five text fields come from the file; totaalDebet and totaalCredit are no children
    // here and stay 0 until lines are posted to them.
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "accountid") return LeesTekst(g, accountID);
        if (naam == "accountdesc") return LeesTekst(g, accountDesc);
        if (naam == "accounttype") return LeesTekst(g, accountType);
        if (naam == "leadcode") return LeesTekst(g, leadCode);
        if (naam == "leaddescription") return LeesTekst(g, leadDescription);
        return Onbekend(naam, g, resultaat);
    });
}
