// One transaction of a journal with its lines.
#pragma once

#include "CXafLine.h"

#include <vector>

class CXafTransaction : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    Tekst transactionID;
    Tekst description;
    Tekst period;
    CDatum transactionDate;
    Tekst sourceID;
    std::vector<CXafLine> line;
};
