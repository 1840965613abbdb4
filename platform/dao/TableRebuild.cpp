// Rebuilding a stored table to change or add one column: a new table with the new definitions,
// the rows copied, the old table dropped, the new one renamed and the indexes made again
// (with a column's new name), all in one savepoint.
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

// Rebuilds the table with `fields` as its columns, each filled from the old column named in
// `from` at the same position ("" for a new column).
bool rebuildTable(const std::shared_ptr<Connection>& c, const std::string& table, const std::vector<Field>& fields,
                  const std::vector<std::string>& from, const char* source)
{
    const auto indexes = readStoredIndexes(*c, table, source);
    const auto key = primaryKey(*c, table, source);
    if (!indexes || !key)
        return false;
    auto renamed = [&](const std::string& old) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (!from[i].empty() && equalsNoCase(from[i], old))
                return quoteIdentifier(fields[i].Name());
        return quoteIdentifier(old);
    };
    auto list = [&](const std::vector<std::string>& names) {
        std::string out;
        for (const auto& n : names)
            out += (out.empty() ? "" : ", ") + renamed(n);
        return out;
    };
    std::string definitions, targets, sources;
    for (size_t i = 0; i < fields.size(); ++i) {
        definitions += (definitions.empty() ? "" : ", ") + columnDefinition(fields[i]);
        if (from[i].empty())
            continue;
        targets += (targets.empty() ? "" : ", ") + quoteIdentifier(fields[i].Name());
        sources += (sources.empty() ? "" : ", ") + quoteIdentifier(from[i]);
    }
    if (!key->empty())
        definitions += ", PRIMARY KEY (" + list(*key) + ")";
    const std::string temporary = quoteIdentifier(table + "$rebuild");
    const std::string original = quoteIdentifier(table);
    return atomically(*c, source, [&] {
        if (!c->executeSimple("CREATE TABLE " + temporary + " (" + definitions + ")", source) ||
            !c->executeSimple("INSERT INTO " + temporary + " (" + targets + ") SELECT " + sources + " FROM " + original,
                              source) ||
            !c->executeSimple("DROP TABLE " + original, source))
            return false;
        // The modern rename checks every view of the file, and one that no longer compiles
        // (a stored query over a table made later) would stop it.
        c->executeSimple("PRAGMA legacy_alter_table = ON", source);
        const bool done = c->executeSimple("ALTER TABLE " + temporary + " RENAME TO " + original, source);
        c->executeSimple("PRAGMA legacy_alter_table = OFF", source);
        if (!done)
            return false;
        for (const auto& index : *indexes) {
            const std::string sql = std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                                    quoteIdentifier(index.name) + " ON " + original + " (" + list(index.columns) + ")";
            if (!c->executeSimple(sql, source))
                return false;
        }
        return true;
    });
}

} // namespace

bool changeColumn(const std::shared_ptr<Connection>& c, const std::string& table, const std::string& column,
                  const Field& changed, const char* source)
{
    std::vector<Field> fields;
    if (!c->checkOpen(source) || !readFields(c, table, fields, source))
        return false;
    std::vector<std::string> from;
    for (Field& f : fields) {
        from.push_back(f.Name());
        if (equalsNoCase(f.Name(), column))
            f = changed;
    }
    return rebuildTable(c, table, fields, from, source);
}

bool addColumn(const std::shared_ptr<Connection>& c, const std::string& table, const Field& added,
               const char* source)
{
    std::vector<Field> fields;
    if (!c->checkOpen(source) || !readFields(c, table, fields, source))
        return false;
    std::vector<std::string> from;
    for (const Field& f : fields)
        from.push_back(f.Name());
    fields.push_back(added);
    from.emplace_back();
    return rebuildTable(c, table, fields, from, source);
}

} // namespace dao::detail
