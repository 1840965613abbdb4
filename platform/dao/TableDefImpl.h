// The private state of a TableDef: its name, fields and indexes, and the connection of the
// database that stores it (empty until the definition is appended).
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao {

struct TableDef::Impl {
    std::shared_ptr<detail::Connection> connection;
    std::string name;
    long attributes = 0;
    std::vector<Field> fields;
    std::vector<Index> indexes;

    bool stored() const { return connection != nullptr; }
    // Reads fields and indexes of the stored table again.
    bool reload(const char* source);
};

} // namespace dao
