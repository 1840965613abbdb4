// Recording failures into the per-thread error object of the database layer.
// Every public call that fails goes through one of these before it returns.
#pragma once

#include <string>

namespace dao {
struct Error;
}

struct sqlite3;

namespace dao::detail {

// Always returns false, so a failing call can end with `return fail(...)`.
bool fail(long number, std::string description, const char* source);
// Work on a joined transaction's handle after SQLite ended that transaction (3034).
bool failJoinEnded(const char* source);
// The connection's last SQLite message, as an SQL failure.
bool failSql(sqlite3* db, const char* source);
// Whether the file at path or its folder refuses this process's writes (read-only file system,
// no write permission).
bool refusesWrites(const char* path);

} // namespace dao::detail
