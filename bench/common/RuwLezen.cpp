// The raw sqlite3 baseline read; see RuwLezen.h.
#include "RuwLezen.h"

#include "Meting.h"

#include <sqlite3.h>

namespace meting {

long stapRijen(sqlite3_stmt* st, long rijen)
{
    long gelezen = 0;
    double som = 0;
    // The count is checked before stepping, so no row past `rijen` is fetched. Stepping also stops
    // at SQLITE_DONE or at any error code, and both end the loop the same way.
    while (gelezen < rijen && sqlite3_step(st) == SQLITE_ROW) {
        ++gelezen;
        // Each column is really fetched. Text adds its byte length and anything else adds its
        // value as a double, so 'abc' adds 3 and 2.5 adds 2.5.
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            som += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_double(st, c);
    }
    // Keeps the sum, and with it the column reads, from being dropped as unused.
    benchmark::DoNotOptimize(som);
    return gelezen;
}

long leesRijen(sqlite3* db, const std::string& sql, long rijen, const Binden& binden)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return -1;
    if (binden && !binden(st)) {
        sqlite3_finalize(st);
        return -1;
    }
    const long gelezen = stapRijen(st, rijen);
    sqlite3_finalize(st);
    return gelezen;
}

double meetLeesRijen(benchmark::State& state, const std::string& pad, const std::string& sql, long rijen)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    double totaal = 0;
    for (auto _ : state) {
        const auto begin = Klok::now();
        if (leesRijen(db, sql, rijen) < 0) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        const double t = seconden(begin);
        state.SetIterationTime(t);
        totaal += t;
    }
    sqlite3_close(db);
    return totaal;
}

} // namespace meting
