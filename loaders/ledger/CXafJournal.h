// One journal with its transactions.
#pragma once

#include "CXafTransaction.h"

class CXafJournal : public CXafElement {
public:
    // The transactions and their lines take their memory from geheugen, which outlives the
    // journal.
    explicit CXafJournal(std::pmr::memory_resource* geheugen = std::pmr::get_default_resource())
        : transaction(geheugen)
    {
    }

    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld journalID;
    TekstVeld description;
    TekstVeld type;
    std::pmr::vector<CXafTransaction> transaction;
};
