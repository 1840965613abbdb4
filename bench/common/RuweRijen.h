// Rows as a database holds them, read into memory before a clock starts and inserted again in
// the fastest plain way: the anchor of a benchmark whose work is writing those very rows.
#pragma once

#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace meting {

struct RuweWaarde {
    int soort = 5;                // SQLITE_NULL
    long long geheel = 0;
    double reeel = 0;
    std::string tekst;            // text and blob alike
};

struct RuweTabel {
    std::string naam;
    int kolommen = 0;
    std::vector<RuweWaarde> waarden;   // row after row
};

// The largest rowid of every table of db (0 for an empty table).
std::map<std::string, long long> hoogsteRowids(sqlite3* db);

// The rows of the table behind rowid `na`, in rowid order; none when the table is unknown.
RuweTabel leesRuweRijen(sqlite3* db, const std::string& tabel, long long na = 0);

// The rows that tables of `na` hold beyond those of `voor` (the same schema before the work):
// what the work wrote, table by table; tables it left alone are not listed.
std::vector<RuweTabel> geschrevenRijen(sqlite3* voor, sqlite3* na);
// The same for the database files at those paths, opened read-only.
std::vector<RuweTabel> geschrevenRijen(const std::string& voorPad, const std::string& naPad);

// Inserts the rows with one prepared INSERT, values bound as they were read, texts without a
// copy; false at the first refusal (sqlite3_errmsg says why). Runs inside the caller's
// transaction.
bool voegRuwIn(sqlite3* db, const RuweTabel& tabel);

} // namespace meting
