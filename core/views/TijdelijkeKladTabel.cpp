// The explorer's scratch tables as temporary tables; see TijdelijkeKladTabel.h.
#include "TijdelijkeKladTabel.h"

#include "SqlTekst.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <filesystem>

#include <unistd.h>

namespace kpw {
namespace {

// Returns the first column of the first row as text. It returns "" when the recordset does not
// open, has no rows or holds no value, so "" means both "no row" and failure.
std::string eersteWaarde(dao::Database& db, const std::string& sql)
{
    const std::unique_ptr<dao::Recordset> rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    if (!rs || rs->IsEOF())
        return {};
    const std::optional<dao::Value> waarde = rs->GetValue(0);
    return waarde ? waarde->AsText() : std::string();
}

} // namespace

bool ZorgVoorTijdelijkeKladTabel(dao::Database& db, const std::string& naam)
{
    // The name enters both lookups as a quoted SQL string literal. VerdubbelQuotes doubles its
    // quotes so that a quote in the name stays inside the literal.
    const std::string naamTekst = "'" + VerdubbelQuotes(naam) + "'";
    // Checked through Failed() after both lookups, because eersteWaarde alone cannot tell a failed
    // read from a missing row.
    const dao::FirstFailure lezen;
    // The connection already has the temporary table (names compared without case): there is
    // nothing to make.
    if (!eersteWaarde(db, "SELECT 1 FROM temp.sqlite_schema WHERE type = 'table' AND name = " + naamTekst
                              + " COLLATE NOCASE").empty())
        return true;
    const std::string definitie = eersteWaarde(db, "SELECT sql FROM main.sqlite_schema WHERE type = 'table' AND name = "
                                                       + naamTekst + " COLLATE NOCASE");
    if (lezen.Failed())
        return false;
    // "CREATE TABLE name (...)" as SQLite keeps it: the same columns, declared types and all.
    const std::string kop = "CREATE TABLE";
    // Anything that does not start with "CREATE TABLE" is reported as not found. This includes ""
    // for a name absent from main.
    if (definitie.compare(0, kop.size(), kop) != 0) {
        dao::RecordFailure({dao::errItemNotFound, "Item not found in this collection: " + naam, "ZorgVoorTijdelijkeKladTabel"});
        return false;
    }
    // Only the head is swapped: "CREATE TABLE _kpw_x (a INTEGER)" becomes "CREATE TEMP TABLE
    // _kpw_x (a INTEGER)". Unqualified names then resolve to the temp table first.
    return db.Execute("CREATE TEMP TABLE" + definitie.substr(kop.size()), dao::dbFailOnError);
}

std::string TijdelijkeMap()
{
    for (const char* omgeving : {"SQLITE_TMPDIR", "TMPDIR"}) {
        const char* map = std::getenv(omgeving);
        // An environment folder counts only when it is set, not empty, a directory, and writable
        // and searchable (W_OK | X_OK).
        if (map && *map && std::filesystem::is_directory(map) && ::access(map, W_OK | X_OK) == 0)
            return map;
    }
    for (const char* map : {"/var/tmp", "/usr/tmp", "/tmp"}) {
        std::error_code fout;
        // The error_code overload keeps is_directory from throwing on a path it cannot inspect.
        if (std::filesystem::is_directory(map, fout) && ::access(map, W_OK | X_OK) == 0)
            return map;
    }
    // No folder qualifies: the current folder.
    return ".";
}

} // namespace kpw
