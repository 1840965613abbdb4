// The baseline read of the screen benchmarks: a SELECT stepped through raw sqlite3, every
// column of every row read as a grid reads it, and that read timed per benchmark iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <climits>
#include <string>

struct sqlite3;

namespace meting {

// Steps `sql` on `db` for at most `rijen` rows, reading every column; the rows read, or -1
// when the statement does not prepare (sqlite3_errmsg says why).
long leesRijen(sqlite3* db, const std::string& sql, long rijen = LONG_MAX);

// Times leesRijen of `sql` once per iteration on a read-only connection of its own to the
// database at `pad`; the seconds of the iterations that ran. A statement that fails skips the
// benchmark with sqlite's message.
double meetLeesRijen(benchmark::State& state, const std::string& pad, const std::string& sql,
                     long rijen = LONG_MAX);

} // namespace meting
