// Moving values between the layer's Value and SQLite statements.
#pragma once

#include <dao/Dao.h>

struct sqlite3_stmt;

namespace dao::detail {

int bindValue(sqlite3_stmt* stmt, int index, const Value& v);   // SQLite result code
Value columnValue(sqlite3_stmt* stmt, int column);

} // namespace dao::detail
