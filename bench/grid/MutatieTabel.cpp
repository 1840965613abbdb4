// The grid benchmark's ledger database; see MutatieTabel.h. Written through the raw engine
// with a large page cache, then switched to WAL as every working database is.
#include "MutatieTabel.h"

#include <sqlite3.h>

#include <filesystem>

namespace gridbench {

namespace {

// The 21 columns match the order of the values in the rijen SELECT one for one; the text columns
// compare without regard to case.
const char* const kolommen =
    "(dagboekcode TEXT(20) COLLATE NOCASE, grootboekrekeningcode TEXT(15) COLLATE NOCASE, "
    "periode TEXT(5) COLLATE NOCASE, mutatiedatum DATETIME, verwerkingsdatum DATETIME, "
    "omschrijving TEXT(30) COLLATE NOCASE, btwcode TEXT(5) COLLATE NOCASE, "
    "boekstuknummer TEXT(15) COLLATE NOCASE, volgnummer TEXT(10) COLLATE NOCASE, "
    "valuta TEXT(10) COLLATE NOCASE, koers DOUBLE, regelnummer DOUBLE, mutatiesoort TEXT(5) COLLATE NOCASE, "
    "journaalpostcode TEXT(20) COLLATE NOCASE, \"externe koppeling\" TEXT(15) COLLATE NOCASE, "
    "kostenplaats TEXT(15) COLLATE NOCASE, kostensoort TEXT(15) COLLATE NOCASE, "
    "kostendrager TEXT(15) COLLATE NOCASE, debet DOUBLE, credit DOUBLE, relatiecode TEXT(15) COLLATE NOCASE)";

// Row i: amounts spread over 0.00 .. 9,999.99 in a scrambled order, so sorting has work to do.
const char* const rijen =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 - 1) "
    "SELECT iif(i % 3 = 0, 'VRK', 'MEM'), '' || (1000 + (i * 7919) % 4000), '' || (1 + i % 12), "
    "printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), "
    "'Omschrijving regel ' || i, 'H', '' || (i / 4), '' || i, 'EUR', 1.0, 1 + i % 4, '0', "
    "NULL, NULL, NULL, NULL, NULL, iif(i % 2 = 0, ((i * 104729) % 1000000) / 100.0, 0), "
    "iif(i % 2 = 1, ((i * 104729) % 1000000) / 100.0, 0), 'R' || (i % 500) FROM n";

// The message is copied before the handle is closed, because closing frees it; each failure path
// in maakDatabase returns through here, so the handle is closed exactly once.
std::string fout(sqlite3* db)
{
    std::string tekst = sqlite3_errmsg(db);
    sqlite3_close(db);
    return tekst.empty() ? "unknown failure" : tekst;
}

} // namespace

std::string maakDatabase(const std::string& pad, const std::string& naam, long aantal)
{
    // The WAL, shared-memory and journal files are removed with the file, so the new database
    // starts with no journal left from an earlier file at this path.
    for (const char* achter : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(pad + achter);
    sqlite3* db = nullptr;
    if (sqlite3_open(pad.c_str(), &db) != SQLITE_OK)
        return fout(db);
    // With naam "m" this gives "m_Mutaties", the table the benchmarks query.
    const std::string tabel = "\"" + naam + "_Mutaties\"";
    // A negative cache_size is in KiB, so about 400 MB of page cache. BEGIN makes the create and
    // the whole insert one transaction.
    const std::string sql = "PRAGMA cache_size = -400000; BEGIN; CREATE TABLE " + tabel + " " + kolommen + ";";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fout(db);
    const std::string vul = "INSERT INTO " + tabel + " " + rijen;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, vul.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return fout(db);
    // The recursive CTE counts i from 0 to ?1 - 1, so 1000 gives rows 0..999. For example, row 2
    // is even, so debet is (2 * 104729) % 1000000 / 100.0 = 2094.58 and credit is 0.
    sqlite3_bind_int64(stmt, 1, aantal);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // The commit comes first because the journal mode cannot change to WAL inside an open
    // transaction.
    if (rc != SQLITE_DONE || sqlite3_exec(db, "COMMIT; PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fout(db);
    sqlite3_close(db);
    return {};
}

} // namespace gridbench
