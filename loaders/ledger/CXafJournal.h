// One journal with its transactions.
#pragma once

#include "CXafTransaction.h"

class CXafJournal : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld journalID;
    TekstVeld description;
    TekstVeld type;
    std::vector<CXafTransaction> transaction;
};
