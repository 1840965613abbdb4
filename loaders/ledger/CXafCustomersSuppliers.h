// The list of customers and suppliers of a ledger XML file.
#pragma once

#include "CXafCustomerSupplier.h"

#include <vector>

class CXafCustomersSuppliers : public CXafElement {
public:
    char* Parse(char* pos, CLaadResultaat& resultaat);

    std::vector<CXafCustomerSupplier> customerSupplier;
};
