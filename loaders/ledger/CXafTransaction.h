// One transaction of a journal with its lines.
#pragma once

#include "CXafLine.h"

#include <memory_resource>
#include <vector>

class CXafTransaction : public CXafElement {
public:
    // The lines take their memory from geheugen, which outlives the transaction.
    explicit CXafTransaction(std::pmr::memory_resource* geheugen = std::pmr::get_default_resource())
        : line(geheugen)
    {
    }

    char* Parse(char* pos, CLaadResultaat& resultaat);
    // Ready for the next transaction, keeping the room of the lines.
    void Leeg();

    TekstVeld transactionID;
    TekstVeld description;
    TekstVeld period;
    CDatum transactionDate;
    TekstVeld sourceID;
    std::pmr::vector<CXafLine> line;
};
