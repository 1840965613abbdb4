// Changing a column of a stored table beyond what ALTER TABLE offers (its NOT NULL or DEFAULT,
// or a rename that SQLite refuses because some view of the file no longer compiles), by
// rebuilding the table with its rows, indexes and name kept.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao::detail {

// The column now named `column` becomes `changed` (which may carry a new name).
bool changeColumn(const std::shared_ptr<Connection>& c, const std::string& table, const std::string& column,
                  const Field& changed, const char* source);

} // namespace dao::detail
