// One transaction of a journal with its lines.
#pragma once

#include "CXafLine.h"

#include <vector>

class CXafTransaction : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    TekstVeld transactionID;
    TekstVeld description;
    TekstVeld period;
    CDatum transactionDate;
    TekstVeld sourceID;
    std::vector<CXafLine> line;
};
