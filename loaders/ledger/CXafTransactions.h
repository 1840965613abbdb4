// The transactions element: the control totals of the file and its journals.
#pragma once

#include "CXafJournal.h"

class CXafTransactions : public CXafElement {
public:
    // The journals and all below them take their memory from geheugen, which outlives the
    // object; an assignment keeps the memory the object was made with.
    explicit CXafTransactions(std::pmr::memory_resource* geheugen = std::pmr::get_default_resource())
        : journal(geheugen)
    {
    }

    char* Parse(char* pos, CLaadResultaat& resultaat);
    // Reads only the three totals and passes over the journals unread (header preview); unknown
    // children are passed over without a warning.
    char* LeesTotalen(char* pos);

    int numberEntries = 0;
    double totalDebit = 0.0;
    double totalCredit = 0.0;
    std::pmr::vector<CXafJournal> journal;
};
