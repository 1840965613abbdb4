// Parsing one transaction element and its lines.
#include "CXafTransaction.h"

char* CXafTransaction::Parse(char* pos, CLaadResultaat& resultaat)
{
    char* verder = ParseKinderen(pos, [&](std::string_view naam, char* g) -> char* {
        if (naam == "transactionid") return LeesTekst(g, transactionID);
        if (naam == "description") return LeesTekst(g, description);
        if (naam == "period") return LeesTekst(g, period);
        if (naam == "transactiondate") return LeesDatum(g, transactionDate);
        if (naam == "sourceid") return LeesTekst(g, sourceID);
        if (naam == "line") return line.emplace_back().Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
    // A transaction holds a handful of lines: keep no spare room behind them.
    line.shrink_to_fit();
    return verder;
}
