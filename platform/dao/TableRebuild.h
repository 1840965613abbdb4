// Changing a stored table beyond what ALTER TABLE offers (a column's NOT NULL or DEFAULT, a
// rename that SQLite refuses because some view of the file no longer compiles, a new key
// column), by rebuilding the table with its rows, indexes and name kept.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao::detail {

// The column now named `column` becomes `changed` (which may carry a new name).
bool changeColumn(const std::shared_ptr<Connection>& c, const std::string& table, const std::string& column,
                  const Field& changed, const char* source);
// A new last column that ALTER TABLE cannot add (an auto-increment key, NOT NULL without a
// default); existing rows get its default, and an auto-increment key numbers them.
bool addColumn(const std::shared_ptr<Connection>& c, const std::string& table, const Field& added,
               const char* source);

} // namespace dao::detail
