// Bringing a payroll database of an earlier version up to the program's template.
//
// The template is attached to the database's own connection for the length of the work: what
// it holds and the database lacks is read from the two schemas side by side, and a new table's
// rows are copied in one statement. The stored queries are written through the database layer,
// which keeps the view beside a parameterless SELECT.
#include "LoonDatabaseBijwerken.h"

#include "SqlNaam.h"
#include "SqlTekst.h"
#include "ZonderEigenFout.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace kpw {
namespace {

constexpr const char* kSavepoint = "WerkLoonDatabaseBij";

// Written anew for each employer shown: its text in the database is not the template's.
constexpr const char* kEigenQuery = "q_tempverzamelloonstaat";

struct Definitie {
    std::string naam;
    std::string sql;
};

struct Ontbrekend {
    std::vector<Definitie> tabellen;   // CREATE TABLE texts
    std::vector<Definitie> indexen;    // CREATE INDEX texts
    std::vector<Definitie> queries;    // missing or of another text

    bool leeg() const { return tabellen.empty() && indexen.empty() && queries.empty(); }
};

// Objects of the template of a type that the database has under no spelling of their name.
std::string ontbrekendeObjecten(const char* type, const char* voorwaarde)
{
    return std::string("SELECT S.name AS Naam, S.sql AS Tekst FROM kpwsjabloon.sqlite_schema AS S WHERE S.type = '")
        + type + "' AND " + voorwaarde
        + " AND NOT EXISTS (SELECT 1 FROM main.sqlite_schema AS M WHERE M.type = S.type AND M.name = S.name COLLATE NOCASE)"
          " ORDER BY S.rowid";
}

const std::string kOntbrekendeTabellen = ontbrekendeObjecten("table", "S.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
const std::string kOntbrekendeIndexen = ontbrekendeObjecten("index", "S.sql IS NOT NULL");
const std::string kAndereQueries = std::string(
    "SELECT S.Name AS Naam, S.SQL AS Tekst FROM kpwsjabloon.MSysQueries AS S "
    "LEFT JOIN main.MSysQueries AS M ON M.Name = S.Name COLLATE NOCASE "
    "WHERE M.Name IS NULL OR (M.SQL IS NOT S.SQL AND S.Name <> '") + kEigenQuery + "' COLLATE NOCASE) ORDER BY S.rowid";

// Scratch tables emptied before each fill, whose columns differ from the template's: made anew.
// What they hold is only the last thing shown, and an earlier version kept an amount as text.
const std::string kAndereKladTabellen = std::string(
    "SELECT S.name AS Naam, S.sql AS Tekst FROM kpwsjabloon.sqlite_schema AS S "
    "WHERE S.type = 'table' AND S.name COLLATE NOCASE IN ('") + KladTabel::tempVls + "', '" + KladTabel::uitbetalingen
    + "', '" + KladTabel::werknemers + "') "
    "AND EXISTS (SELECT 1 FROM main.sqlite_schema AS M WHERE M.type = 'table' AND M.name = S.name COLLATE NOCASE) "
    "AND (SELECT group_concat(K.name || ' ' || K.type, ', ') FROM pragma_table_info(S.name, 'kpwsjabloon') AS K) "
    "IS NOT (SELECT group_concat(K.name || ' ' || K.type, ', ') FROM pragma_table_info(S.name, 'main') AS K)";

std::optional<std::vector<Definitie>> lees(dao::Database& db, const std::string& sql)
{
    const std::unique_ptr<dao::Recordset> rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    if (!rs)
        return std::nullopt;
    std::vector<Definitie> uit;
    for (; !rs->IsEOF(); (void)rs->MoveNext()) {
        const std::optional<dao::Value> naam = rs->GetValue("Naam");
        const std::optional<dao::Value> tekst = rs->GetValue("Tekst");
        if (!naam || !tekst)
            return std::nullopt;
        uit.push_back({naam->AsText(), tekst->AsText()});
    }
    return uit;
}

std::optional<Ontbrekend> zoekOntbrekend(dao::Database& db)
{
    Ontbrekend o;
    auto tabellen = lees(db, kOntbrekendeTabellen);
    auto indexen = tabellen ? lees(db, kOntbrekendeIndexen) : std::nullopt;
    auto queries = indexen ? lees(db, kAndereQueries) : std::nullopt;
    if (!queries)
        return std::nullopt;
    o.tabellen = std::move(*tabellen);
    o.indexen = std::move(*indexen);
    o.queries = std::move(*queries);
    return o;
}

bool schrijfQuery(dao::Database& db, const Definitie& q)
{
    std::shared_ptr<dao::QueryDef> bestaand;
    if (ZonderEigenFout([&] { return (bestaand = db.QueryDefs().Item(q.naam)) != nullptr; }))
        return bestaand->SetSQL(q.sql);
    dao::QueryDef nieuw = db.CreateQueryDef(q.naam, q.sql);
    return db.QueryDefs().Append(nieuw);
}

bool voegToe(dao::Database& db, const Ontbrekend& o)
{
    for (const Definitie& t : o.tabellen) {
        if (!db.Execute(t.sql, dao::dbFailOnError)
            || !db.Execute("INSERT INTO main." + SqlNaam(t.naam) + " SELECT * FROM kpwsjabloon." + SqlNaam(t.naam),
                           dao::dbFailOnError))
            return false;
    }
    for (const Definitie& i : o.indexen) {
        if (!db.Execute(i.sql, dao::dbFailOnError))
            return false;
    }
    for (const Definitie& q : o.queries) {
        if (!schrijfQuery(db, q))
            return false;
    }
    return true;
}

// The scratch tables of other columns go first, so that they count as missing.
bool werkBij(dao::Database& db, const std::vector<Definitie>& kladTabellen)
{
    for (const Definitie& t : kladTabellen) {
        if (!db.Execute("DROP TABLE main." + SqlNaam(t.naam), dao::dbFailOnError))
            return false;
    }
    const std::optional<Ontbrekend> ontbrekend = zoekOntbrekend(db);
    return ontbrekend && voegToe(db, *ontbrekend);
}

// All of it or nothing: a full disk may have ended the transaction already, and the undo then
// fails harmlessly.
bool werkBijInEenKeer(dao::Database& db, const std::vector<Definitie>& kladTabellen)
{
    if (!db.Execute(std::string("SAVEPOINT ") + kSavepoint, dao::dbFailOnError))
        return false;
    dao::FirstFailure stap;
    if (werkBij(db, kladTabellen) && db.Execute(std::string("RELEASE ") + kSavepoint, dao::dbFailOnError))
        return true;
    (void)db.Execute(std::string("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint);
    return false;
}

} // namespace

bool WerkLoonDatabaseBij(dao::Database& db, const std::string& sjabloon, bool* geschreven)
{
    if (geschreven)
        *geschreven = false;
    dao::FirstFailure stap;
    // Attaching a missing file would create an empty one in its place.
    std::error_code geen;
    if (!std::filesystem::is_regular_file(sjabloon, geen)) {
        dao::RecordFailure({dao::errFileNotFound, "Het sjabloon " + sjabloon + " is niet gevonden.", "WerkLoonDatabaseBij"});
        return false;
    }
    if (!db.Execute("ATTACH DATABASE '" + VerdubbelQuotes(sjabloon) + "' AS kpwsjabloon", dao::dbFailOnError))
        return false;
    // Read first, so that a database that lacks nothing is not written to.
    const auto kladTabellen = lees(db, kAndereKladTabellen);
    const auto ontbrekend = kladTabellen ? zoekOntbrekend(db) : std::nullopt;
    const bool niets = ontbrekend && kladTabellen->empty() && ontbrekend->leeg();
    const bool gelukt = ontbrekend && (niets || werkBijInEenKeer(db, *kladTabellen));
    if (geschreven)
        *geschreven = gelukt && !niets;
    (void)ZonderEigenFout([&] { return db.Execute("DETACH DATABASE kpwsjabloon"); });
    return gelukt;
}

} // namespace kpw
