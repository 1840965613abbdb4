// Rebuilding a stored table to change one column's NOT NULL or DEFAULT: a new table with the
// changed definitions, the rows copied, the old table dropped, the new one renamed and the
// indexes made again, all in one savepoint.
#include "TableRebuild.h"

#include "ErrorState.h"
#include "Schema.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao::detail {

namespace {

std::optional<std::vector<std::string>> indexSql(Connection& c, const std::string& table, const char* source)
{
    auto stmt = c.prepareOne(
        "SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL ORDER BY rowid",
        source);
    if (!stmt)
        return std::nullopt;
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    std::vector<std::string> out;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return out;
}

std::optional<std::vector<std::string>> primaryKey(Connection& c, const std::string& table, const char* source)
{
    auto stmt = c.prepareOne("SELECT name, type FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", source);
    if (!stmt)
        return std::nullopt;
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    std::vector<std::string> out;
    bool rowidAlias = false;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        rowidAlias = equalsNoCase(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1)), "INTEGER");
    }
    if (out.size() == 1 && rowidAlias)
        out.clear();   // INTEGER PRIMARY KEY: part of the column definition
    return out;
}

} // namespace

bool changeColumn(const std::shared_ptr<Connection>& c, const std::string& table, const Field& changed,
                  const char* source)
{
    if (!c->checkOpen(source))
        return false;
    std::vector<Field> fields;
    if (!readFields(c, table, fields, source))
        return false;
    const auto indexes = indexSql(*c, table, source);
    const auto key = primaryKey(*c, table, source);
    if (!indexes || !key)
        return false;

    std::string definitions, columns;
    for (const Field& f : fields) {
        const Field& use = equalsNoCase(f.Name(), changed.Name()) ? changed : f;
        definitions += (definitions.empty() ? "" : ", ") + columnDefinition(use);
        columns += (columns.empty() ? "" : ", ") + quoteIdentifier(f.Name());
    }
    if (!key->empty()) {
        std::string keyColumns;
        for (const auto& k : *key)
            keyColumns += (keyColumns.empty() ? "" : ", ") + quoteIdentifier(k);
        definitions += ", PRIMARY KEY (" + keyColumns + ")";
    }
    const std::string temporary = quoteIdentifier(table + "$rebuild");
    const std::string original = quoteIdentifier(table);
    return atomically(*c, source, [&] {
        if (!c->executeSimple("CREATE TABLE " + temporary + " (" + definitions + ")", source) ||
            !c->executeSimple("INSERT INTO " + temporary + " (" + columns + ") SELECT " + columns + " FROM " + original, source) ||
            !c->executeSimple("DROP TABLE " + original, source))
            return false;
        // Views that name the table would fail the schema check of a modern rename.
        c->executeSimple("PRAGMA legacy_alter_table = ON", source);
        const bool renamed = c->executeSimple("ALTER TABLE " + temporary + " RENAME TO " + original, source);
        c->executeSimple("PRAGMA legacy_alter_table = OFF", source);
        if (!renamed)
            return false;
        for (const auto& sql : *indexes)
            if (!c->executeSimple(sql, source))
                return false;
        return true;
    });
}

} // namespace dao::detail
