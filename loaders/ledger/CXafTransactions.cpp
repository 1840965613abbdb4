// Parsing the transactions element, whole or for its totals only.
#include "CXafTransactions.h"

char* CXafTransactions::Parse(char* pos, CLaadResultaat& resultaat)
{
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "numberentries") return LeesGeheel(g, numberEntries);
        if (naam == "totaldebit") return LeesBedrag(g, totalDebit);
        if (naam == "totalcredit") return LeesBedrag(g, totalCredit);
        // Each journal is built with the vector's own memory resource, so the journal and
        // everything below it draw from the same memory as the vector.
        if (naam == "journal") return journal.emplace_back(journal.get_allocator().resource()).Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
}

char* CXafTransactions::LeesTotalen(char* pos)
{
    // A closing or empty tag has no children to read, so the totals keep their values and the
    // position past that tag is returned.
    if (!pos || tagscanner::IsSluitOfLeegTag(pos))
        return tagscanner::VoorbijTag(pos);
    return ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "numberentries") return LeesGeheel(g, numberEntries);
        if (naam == "totaldebit") return LeesBedrag(g, totalDebit);
        if (naam == "totalcredit") return LeesBedrag(g, totalCredit);
        // Journals and any other child are passed over unread and without a warning, where Parse
        // reports unknown children through Onbekend.
        return tagscanner::SlaElementOver(g);
    });
}
