// Changing a column of a stored table beyond what ALTER TABLE offers (its NOT NULL or DEFAULT),
// by rebuilding the table with its rows, indexes and name kept.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao::detail {

bool changeColumn(const std::shared_ptr<Connection>& c, const std::string& table, const Field& changed,
                  const char* source);

} // namespace dao::detail
