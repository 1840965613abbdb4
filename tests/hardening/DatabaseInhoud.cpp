// Reading a database file's contents for comparison.
#include "DatabaseInhoud.h"

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace {

std::string kolomTekst(sqlite3_stmt* stmt, int kolom)
{
    switch (sqlite3_column_type(stmt, kolom)) {
    case SQLITE_NULL: return "N";
    case SQLITE_INTEGER: return "I" + std::to_string(sqlite3_column_int64(stmt, kolom));
    case SQLITE_FLOAT: return "F" + std::to_string(sqlite3_column_double(stmt, kolom));
    default: {
        // Text and blobs both land here and are read as bytes with their explicit length, so
        // embedded zero bytes are kept; an empty value can give a null pointer, which becomes an
        // empty string.
        const auto* tekst = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, kolom));
        return "T" + std::string(tekst ? tekst : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, kolom)));
    }
    }
}

// Calls elk for every row of the query; false when the query fails.
bool perRij(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& elk)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    // The loop stops on SQLITE_DONE or on any error code; only a run that reached DONE counts as
    // success, though rows already stepped have been passed to elk.
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        elk(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Double-quotes an identifier and doubles any quote inside it, so a table named a"b becomes "a""b"
// and still works in the SELECT.
std::string aangehaald(const std::string& naam)
{
    std::string uit = "\"";
    for (char c : naam)
        uit += c == '"' ? std::string("\"\"") : std::string(1, c);
    return uit + "\"";
}

} // namespace

DatabaseInhoud leesInhoud(const std::string& pad)
{
    DatabaseInhoud inhoud;
    sqlite3* db = nullptr;
    // The handle is closed even when opening fails; integriteit then holds the error text, which
    // can never equal "ok".
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        inhoud.integriteit = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return inhoud;
    }
    (void)perRij(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) { inhoud.integriteit += kolomTekst(s, 0).substr(1); });

    std::vector<std::pair<std::string, std::string>> tabellen;
    (void)perRij(db, "SELECT type, name, coalesce(sql, '') FROM sqlite_master", [&](sqlite3_stmt* s) {
        const std::string type = kolomTekst(s, 0).substr(1);
        const std::string naam = kolomTekst(s, 1).substr(1);
        inhoud.objecten[naam] = kolomTekst(s, 2).substr(1);
        // Only tables are read for rows; indexes, views and triggers keep just their definition.
        if (type == "table")
            tabellen.emplace_back(naam, "");
    });
    for (auto& [naam, _] : tabellen) {
        long long rijen = 0;
        std::size_t digest = 0;
        // Rows are read in rowid order so equal contents always give the same digest; a table
        // whose query fails is marked unreadable instead of counted.
        const bool gelukt = perRij(db, "SELECT * FROM " + aangehaald(naam) + " ORDER BY rowid", [&](sqlite3_stmt* s) {
            std::string rij;
            for (int k = 0; k < sqlite3_column_count(s); ++k)
                rij += kolomTekst(s, k) + '\x1F';
            // Multiply then xor makes the digest depend on row order: two rows give
            // hash(r1)*1000003 ^ hash(r2), which changes if they swap. The \x1F after each value
            // keeps ("ab","c") apart from ("a","bc").
            digest = digest * 1000003u ^ std::hash<std::string>{}(rij);
            ++rijen;
        });
        // Row count and digest are appended to the definition, so comparing the maps compares
        // schema and data at once.
        inhoud.objecten[naam] += gelukt ? " | " + std::to_string(rijen) + " rows | " + std::to_string(digest)
                                        : std::string(" | unreadable: ") + sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return inhoud;
}
