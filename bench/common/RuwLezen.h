// The baseline read of the screen benchmarks: a SELECT stepped through raw sqlite3, every
// column of every row read as a grid reads it.
#pragma once

#include <climits>
#include <string>

struct sqlite3;

namespace meting {

// Steps `sql` on `db` for at most `rijen` rows, reading every column; the rows read, or -1
// when the statement does not prepare (sqlite3_errmsg says why).
long leesRijen(sqlite3* db, const std::string& sql, long rijen = LONG_MAX);

} // namespace meting
