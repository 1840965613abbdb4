// Parsing one transaction element and its lines.
#include "CXafTransaction.h"

char* CXafTransaction::Parse(char* pos, CLaadResultaat& resultaat)
{
    // The lines are gathered in a vector that keeps its room from one transaction to the next
    // and then copied once into a vector of their exact number, in the document's memory: no
    // growing and shrinking per transaction.
    thread_local std::vector<CXafLine> regels;
    regels.clear();
    char* verder = ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "transactionid") return LeesTekst(g, transactionID);
        if (naam == "description") return LeesTekst(g, description);
        if (naam == "period") return LeesTekst(g, period);
        if (naam == "transactiondate") return LeesDatum(g, transactionDate);
        if (naam == "sourceid") return LeesTekst(g, sourceID);
        if (naam == "line") return regels.emplace_back().Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
    line.reserve(line.size() + regels.size());
    line.insert(line.end(), regels.begin(), regels.end());
    return verder;
}

void CXafTransaction::Leeg()
{
    transactionID = description = period = sourceID = TekstVeld();
    transactionDate = CDatum();
    line.clear();
}
