// Rebuilding a stored table to change one column: a new table with the changed definitions,
// the rows copied, the old table dropped, the new one renamed and the indexes made again
// (with the column's new name), all in one savepoint.
#include "TableRebuild.h"

#include "ErrorState.h"
#include "Schema.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao::detail {

namespace {

struct StoredIndex {
    std::string name;
    bool unique = false;
    std::vector<std::string> columns;
};

std::optional<std::vector<StoredIndex>> readStoredIndexes(Connection& c, const std::string& table, const char* source)
{
    // Indexes made by CREATE INDEX; those of UNIQUE and PRIMARY KEY constraints come back with
    // the table definition.
    auto list = c.prepareOne("SELECT s.name, l.\"unique\" FROM sqlite_schema AS s "
                             "JOIN pragma_index_list(?1) AS l ON l.name = s.name "
                             "WHERE s.type = 'index' AND s.tbl_name = ?1 AND s.sql IS NOT NULL ORDER BY s.rowid",
                             source);
    auto columns = c.prepareOne("SELECT name FROM pragma_index_info(?1) ORDER BY seqno", source);
    if (!list || !columns)
        return std::nullopt;
    sqlite3_bind_text(list.get(), 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    std::vector<StoredIndex> out;
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        StoredIndex index;
        index.name = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
        index.unique = sqlite3_column_int(list.get(), 1) != 0;
        sqlite3_reset(columns.get());
        sqlite3_bind_text(columns.get(), 1, index.name.c_str(), static_cast<int>(index.name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(columns.get()) == SQLITE_ROW) {
            const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            index.columns.emplace_back(column ? column : "");
        }
        out.push_back(std::move(index));
    }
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

std::string columnList(const std::vector<std::string>& names, const std::string& from, const std::string& to)
{
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + quoteIdentifier(equalsNoCase(n, from) ? to : n);
    return out;
}

} // namespace

bool changeColumn(const std::shared_ptr<Connection>& c, const std::string& table, const std::string& column,
                  const Field& changed, const char* source)
{
    if (!c->checkOpen(source))
        return false;
    std::vector<Field> fields;
    if (!readFields(c, table, fields, source))
        return false;
    const auto indexes = readStoredIndexes(*c, table, source);
    const auto key = primaryKey(*c, table, source);
    if (!indexes || !key)
        return false;

    std::vector<std::string> oldNames;
    std::string definitions;
    for (const Field& f : fields) {
        oldNames.push_back(f.Name());
        definitions += (definitions.empty() ? "" : ", ") + columnDefinition(equalsNoCase(f.Name(), column) ? changed : f);
    }
    if (!key->empty())
        definitions += ", PRIMARY KEY (" + columnList(*key, column, changed.Name()) + ")";
    const std::string temporary = quoteIdentifier(table + "$rebuild");
    const std::string original = quoteIdentifier(table);
    const std::string insert = "INSERT INTO " + temporary + " (" + columnList(oldNames, column, changed.Name()) +
                               ") SELECT " + columnList(oldNames, {}, {}) + " FROM " + original;
    return atomically(*c, source, [&] {
        if (!c->executeSimple("CREATE TABLE " + temporary + " (" + definitions + ")", source) ||
            !c->executeSimple(insert, source) || !c->executeSimple("DROP TABLE " + original, source))
            return false;
        // The modern rename checks every view of the file, and one that no longer compiles
        // (a stored query over a table made later) would stop it.
        c->executeSimple("PRAGMA legacy_alter_table = ON", source);
        const bool renamed = c->executeSimple("ALTER TABLE " + temporary + " RENAME TO " + original, source);
        c->executeSimple("PRAGMA legacy_alter_table = OFF", source);
        if (!renamed)
            return false;
        for (const auto& index : *indexes) {
            const std::string sql = std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                                    quoteIdentifier(index.name) + " ON " + original + " (" +
                                    columnList(index.columns, column, changed.Name()) + ")";
            if (!c->executeSimple(sql, source))
                return false;
        }
        return true;
    });
}

} // namespace dao::detail
