// One journal with its transactions.
#pragma once

#include "CXafTransaction.h"

class CXafJournal : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    Tekst journalID;
    Tekst description;
    Tekst type;
    std::vector<CXafTransaction> transaction;
};
