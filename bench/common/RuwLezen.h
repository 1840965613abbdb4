// The baseline read of the screen benchmarks: a SELECT stepped through raw sqlite3, every
// column of every row read as a grid reads it, and that read timed per benchmark iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <climits>
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace meting {

// Binds a prepared statement's parameters; false when a value does not bind.
using Binden = std::function<bool(sqlite3_stmt*)>;

// Steps a prepared, bound statement for at most `rijen` rows, reading every column; the rows
// read. The statement is left as it stands (neither reset nor finalized).
long stapRijen(sqlite3_stmt* st, long rijen = LONG_MAX);

// Steps `sql` on `db`, its parameters bound by `binden`, for at most `rijen` rows, reading
// every column; the rows read, or -1 when the statement does not prepare or bind
// (sqlite3_errmsg says why).
long leesRijen(sqlite3* db, const std::string& sql, long rijen = LONG_MAX, const Binden& binden = {});

// Times leesRijen of `sql` once per iteration on a read-only connection of its own to the
// database at `pad`; the seconds of the iterations that ran. A statement that fails skips the
// benchmark with sqlite's message.
double meetLeesRijen(benchmark::State& state, const std::string& pad, const std::string& sql,
                     long rijen = LONG_MAX);

} // namespace meting
