// Fixture of the payroll import tests.
#include "LoonDatabaseOmgeving.h"

#include <dao/NoCase.h>

#include <Melding.h>

#include <ui/UserFolders.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kpwtest {

std::string fixture(const std::string& naam)
{
    // KPW_CORE_FIXTURES is a preprocessor string; the name is joined to it with a slash.
    return std::string(KPW_CORE_FIXTURES) + "/" + naam;
}

void LoonDatabaseOmgeving::SetUp()
{
    m_database = m_map.pad("KPWXAS.mdb");
    // Every test works on its own copy, so writes never reach the template; copy_file throws if
    // the target exists, which the new temporary folder rules out.
    std::filesystem::copy_file(ui::programFolder() + "/kpwqs_sjabloon.022", m_database);
}

void LoonDatabaseOmgeving::TearDown()
{
}

kpw::VoortgangsMelder LoonDatabaseOmgeving::voortgang()
{
    // The lambda keeps this, so the returned notifier must not outlive the fixture.
    return [this](const QString& tekst) { m_voortgang.append(tekst); };
}

void LoonDatabaseOmgeving::voerUit(const std::string& sql)
{
    // sqlite3_open only creates a file when it is absent, so the script runs on the existing
    // working copy.
    maakDatabase(m_database, sql);
}

namespace {

// Binds the values to positions 1, 2, … in order; a value holding none of int64, double or string
// is left unbound, which SQLite reads as NULL.
bool bind(sqlite3_stmt* st, const std::vector<dao::Value>& parameters)
{
    for (int i = 0; i < static_cast<int>(parameters.size()); ++i) {
        const auto& w = parameters[static_cast<size_t>(i)].Raw();
        int rc = SQLITE_OK;
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text before the statement runs.
        if (const auto* geheel = std::get_if<std::int64_t>(&w))
            rc = sqlite3_bind_int64(st, i + 1, *geheel);
        else if (const auto* getal = std::get_if<double>(&w))
            rc = sqlite3_bind_double(st, i + 1, *getal);
        else if (const auto* tekst = std::get_if<std::string>(&w))
            rc = sqlite3_bind_text(st, i + 1, tekst->c_str(), -1, SQLITE_TRANSIENT);
        // The first failing bind stops the loop, and rijen then reports sqlite3_errmsg for it.
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// The comparison the program's own connections register, for the SQL texts that name it.
bool registreerNoCase(sqlite3* db)
{
    // SQLite hands the collation byte ranges that are not null-terminated, hence string_view with
    // explicit lengths.
    const auto vergelijk = [](void*, int na, const void* a, int nb, const void* b) {
        return dao::CompareNoCase(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(na)),
                                  std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(nb)));
    };
    // Without this, preparing SQL that uses the collation fails with no such collation sequence.
    return sqlite3_create_collation(db, dao::noCaseCollation, SQLITE_UTF8, nullptr, vergelijk) == SQLITE_OK;
}

} // namespace

std::vector<std::vector<std::string>> LoonDatabaseOmgeving::rijen(const std::string& sql,
                                                                  const std::vector<dao::Value>& parameters) const
{
    std::vector<std::vector<std::string>> uitkomst;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    // Read-only, so reading back never alters the working copy; the checks short-circuit, so a
    // failed open skips prepare and bind.
    if (sqlite3_open_v2(m_database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || !registreerNoCase(db) || sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK
        || !bind(st, parameters)) {
        // sqlite3_finalize and sqlite3_close accept null, so the same cleanup serves every point
        // of failure.
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return uitkomst;
    }
    // A step that returns an error ends the loop as if the rows ran out; no failure is added then.
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> rij;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* tekst = sqlite3_column_text(st, i);
            // Numbers come back in their text form, so 1.5 reads as "1.5".
            rij.push_back(tekst ? reinterpret_cast<const char*>(tekst) : "<null>");
        }
        uitkomst.push_back(std::move(rij));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return uitkomst;
}

std::string LoonDatabaseOmgeving::waarde(const std::string& sql, const std::vector<dao::Value>& parameters) const
{
    const auto r = rijen(sql, parameters);
    // Also gives "<geen rij>" when the first row has no columns, so r[0][0] is never read out of
    // range.
    return r.empty() || r[0].empty() ? "<geen rij>" : r[0][0];
}

} // namespace kpwtest
