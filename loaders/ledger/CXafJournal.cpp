// Parsing one journal element and its transactions.
#include "CXafJournal.h"

char* CXafJournal::Parse(char* pos, CLaadResultaat& resultaat)
{
    // As with the lines of a transaction: the transactions are gathered in a vector that keeps
    // its room from one journal to the next, then moved once into a vector of their exact
    // number, so the document's memory, which gives nothing back, holds no outgrown copies.
    thread_local std::vector<CXafTransaction> transacties;
    // Emptied on every way out, while the memory of their lines still exists.
    struct Leegmaker {
        ~Leegmaker() { transacties.clear(); }
    } leegmaker;
    std::pmr::memory_resource* geheugen = transaction.get_allocator().resource();
    char* verder = ParseKinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "journalid") return LeesTekst(g, journalID);
        if (naam == "description") return LeesTekst(g, description);
        if (naam == "type") return LeesTekst(g, type);
        if (naam == "transaction") return transacties.emplace_back(geheugen).Parse(g, resultaat);
        return Onbekend(naam, g, resultaat);
    });
    transaction.reserve(transaction.size() + transacties.size());
    transaction.insert(transaction.end(), std::make_move_iterator(transacties.begin()),
                       std::make_move_iterator(transacties.end()));
    return verder;
}
