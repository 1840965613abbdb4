// Rows read into memory and inserted again; see RuweRijen.h.
#include "RuweRijen.h"

#include <sqlite3.h>

namespace meting {
namespace {

// Doubles each quote inside the name and wraps it in quotes, so a"b becomes "a""b" and stays one
// identifier in the SQL built around it.
std::string gequote(const std::string& naam)
{
    std::string uit = "\"";
    for (const char c : naam)
        uit += c == '"' ? std::string("\"\"") : std::string(1, c);
    return uit + "\"";
}

} // namespace

std::map<std::string, long long> hoogsteRowids(sqlite3* db)
{
    std::vector<std::string> namen;
    sqlite3_stmt* s = nullptr;
    // LIKE ignores ASCII case here, so SQLite's own sqlite-prefixed tables are left out. A failed
    // prepare leaves s null, which the loop test passes over and sqlite3_finalize accepts.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", -1, &s,
                       nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW)
        namen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    std::map<std::string, long long> hoogste;
    for (const std::string& naam : namen) {
        s = nullptr;
        // ifnull turns the NULL that max gives on an empty table into 0. A table whose query fails
        // gets no entry.
        if (sqlite3_prepare_v2(db, ("SELECT ifnull(max(rowid), 0) FROM " + gequote(naam)).c_str(), -1, &s, nullptr)
                == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            hoogste[naam] = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    return hoogste;
}

RuweTabel leesRuweRijen(sqlite3* db, const std::string& tabel, long long na)
{
    RuweTabel t{tabel, 0, {}};
    sqlite3_stmt* s = nullptr;
    const std::string sql = "SELECT * FROM " + gequote(tabel) + " WHERE rowid > " + std::to_string(na) + " ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return t;
    // The column count comes from the prepared statement, so it is known even when no row comes
    // back. A failed prepare returns kolommen 0 and no values.
    t.kolommen = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int k = 0; k < t.kolommen; ++k) {
            RuweWaarde w;
            w.soort = sqlite3_column_type(s, k);
            // Text and blob are both copied as raw bytes, so embedded zero bytes are kept. An
            // empty value leaves tekst empty but keeps its soort.
            if (w.soort == SQLITE_INTEGER)
                w.geheel = sqlite3_column_int64(s, k);
            else if (w.soort == SQLITE_FLOAT)
                w.reeel = sqlite3_column_double(s, k);
            else if (w.soort != SQLITE_NULL && sqlite3_column_bytes(s, k) > 0)
                w.tekst.assign(static_cast<const char*>(sqlite3_column_blob(s, k)),
                               static_cast<std::size_t>(sqlite3_column_bytes(s, k)));
            t.waarden.push_back(std::move(w));
        }
    }
    sqlite3_finalize(s);
    return t;
}

std::vector<RuweTabel> geschrevenRijen(sqlite3* voor, sqlite3* na)
{
    const auto eerder = hoogsteRowids(voor);
    std::vector<RuweTabel> tabellen;
    for (const auto& [naam, hoogste] : hoogsteRowids(na)) {
        const auto e = eerder.find(naam);
        // A table missing from `voor` counts from 0, so all its rows are taken. With highest rowid
        // 120 before and 150 after, rowids 121 to 150 are read.
        const long long vanaf = e == eerder.end() ? 0 : e->second;
        if (hoogste > vanaf)
            tabellen.push_back(leesRuweRijen(na, naam, vanaf));
    }
    return tabellen;
}

std::vector<RuweTabel> geschrevenRijen(const std::string& voorPad, const std::string& naPad)
{
    sqlite3* voor = nullptr;
    sqlite3* na = nullptr;
    sqlite3_open_v2(voorPad.c_str(), &voor, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(naPad.c_str(), &na, SQLITE_OPEN_READONLY, nullptr);
    auto tabellen = geschrevenRijen(voor, na);
    sqlite3_close(na);
    sqlite3_close(voor);
    return tabellen;
}

bool voegRuwIn(sqlite3* db, const RuweTabel& tabel)
{
    std::string sql = "INSERT INTO " + gequote(tabel.naam) + " VALUES (?";
    for (int k = 1; k < tabel.kolommen; ++k)
        sql += ",?";
    sql += ")";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return false;
    bool goed = true;
    const auto breedte = static_cast<std::size_t>(tabel.kolommen);
    // waarden holds rows of kolommen values each, so a row starts at i and the next is breedte
    // further on. The loop stops after the first step that fails.
    for (std::size_t i = 0; goed && i < tabel.waarden.size(); i += breedte) {
        for (int k = 0; k < tabel.kolommen; ++k) {
            const RuweWaarde& w = tabel.waarden[i + static_cast<std::size_t>(k)];
            switch (w.soort) {
            case SQLITE_INTEGER: sqlite3_bind_int64(s, k + 1, w.geheel); break;
            case SQLITE_FLOAT: sqlite3_bind_double(s, k + 1, w.reeel); break;
            case SQLITE_NULL: sqlite3_bind_null(s, k + 1); break;
            case SQLITE_BLOB:
                // SQLITE_STATIC binds without a copy, so the bytes must not change until the step.
                // The table is const for the whole call.
                sqlite3_bind_blob(s, k + 1, w.tekst.data(), static_cast<int>(w.tekst.size()), SQLITE_STATIC);
                break;
            default: sqlite3_bind_text(s, k + 1, w.tekst.data(), static_cast<int>(w.tekst.size()), SQLITE_STATIC);
            }
        }
        goed = sqlite3_step(s) == SQLITE_DONE;
        // The reset lets the same statement serve the next row, whose values overwrite every
        // binding.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return goed;
}

} // namespace meting
