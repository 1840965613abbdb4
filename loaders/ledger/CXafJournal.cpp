// Parsing one journal element and its transactions.
#include "CXafJournal.h"

char* CXafJournal::Parse(char* pos, CLaadResultaat& resultaat)
{
    char* verder = ParseKinderen(pos, [&](std::string_view naam, char* g) -> char* {
        if (naam == "journalid") return LeesTekst(g, journalID);
        if (naam == "description") return LeesTekst(g, description);
        if (naam == "type") return LeesTekst(g, type);
        if (naam == "transaction") return transaction.emplace_back().Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
    transaction.shrink_to_fit();
    return verder;
}
