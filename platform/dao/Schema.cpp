// Schema reading and the SQL that creates columns and indexes, for the table definitions and
// their collection.
#include "Schema.h"

#include "Binding.h"
#include "ColumnType.h"
#include "ErrorState.h"
#include "FieldLink.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao::detail {

namespace {

// 'text' with every inner quote doubled: one SQL string literal and nothing after it.
bool isQuotedLiteral(std::string_view text)
{
    // The text needs at least the two quotes, and each inner quote must be doubled: 'it''s'
    // passes, while 'a'b' fails because its inner quote is followed by b.
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'')
        return false;
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != '\'')
            continue;
        // A single quote here would close the literal with text still after it.
        if (i + 1 == inner.size() || inner[i + 1] != '\'')
            return false;
        ++i;
    }
    return true;
}

// The checks run in order. Empty gives no DEFAULT clause and a number stays bare. For a boolean
// field, true or yes gives 1 and false or no gives 0. A single-quoted literal is kept, a
// double-quoted text is requoted without its quotes, and anything else is quoted whole. So Yes
// gives 1 on a boolean field but a quoted text on any other.
std::string defaultLiteral(const Field& field)
{
    const std::string_view text = trim(field.DefaultValue());
    if (text.empty())
        return {};
    if (parseReal(text))
        return std::string(text);
    if (field.Type() == dbBoolean) {
        if (equalsNoCase(text, "true") || equalsNoCase(text, "yes"))
            return "1";
        if (equalsNoCase(text, "false") || equalsNoCase(text, "no"))
            return "0";
    }
    if (isQuotedLiteral(text))
        return std::string(text);   // already an SQL literal, as PRAGMA table_info reports it
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return quoteLiteral(text.substr(1, text.size() - 2));
    return quoteLiteral(text);
}

} // namespace

bool isSystemName(std::string_view name)
{
    return startsWithNoCase(name, "MSys") || startsWithNoCase(name, "sqlite_");
}

std::optional<std::vector<std::string>> tableNames(Connection& c, bool includeSystem, const char* source)
{
    // The rowid order of sqlite_schema is what gives creation order.
    auto stmt = c.prepareOne("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid", source);
    if (!stmt)
        return std::nullopt;
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        if (includeSystem || !isSystemName(name))
            names.push_back(std::move(name));
    }
    // Stepping stops at the first code other than SQLITE_ROW. Only SQLITE_DONE means every name
    // was read; anything else is recorded and the partial list is discarded.
    if (rc != SQLITE_DONE) {
        failSql(c.db, source);
        return std::nullopt;
    }
    return names;
}

std::optional<std::string> findTable(Connection& c, const std::string& name, bool includeViews)
{
    // COLLATE NOCASE makes the lookup ignore case while the row returns the stored spelling, so
    // asking for orders can answer Orders.
    const char* sql = includeViews
        ? "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE"
        : "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
    auto stmt = c.prepareOne(sql, "DAO.TableDefs");
    if (!stmt)
        return std::nullopt;
    sqlite3_bind_text(stmt.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
}

bool readFields(const std::shared_ptr<Connection>& c, const std::string& table, std::vector<Field>& fields,
                const char* source)
{
    // The subquery counts the table's primary-key columns beside each column, so one pass can tell
    // whether a column is the whole key.
    auto stmt = c->prepareOne(
        "SELECT name, type, \"notnull\", dflt_value, pk, (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) "
        "FROM pragma_table_info(?1) ORDER BY cid", source);
    if (!stmt)
        return false;
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    // The caller's list is cleared only once the statement is prepared; a failed prepare leaves it
    // as it was.
    fields.clear();
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        auto text = [&](int col) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), col));
            return std::string(t ? t : "");
        };
        // This is true only for a column that alone forms the primary key, with pk 1 and a key
        // count of 1. A two-column key gives count 2 and false for both columns.
        const bool onlyKey = sqlite3_column_int(stmt.get(), 4) == 1 && sqlite3_column_int(stmt.get(), 5) == 1;
        const ColumnType type = parseDeclaredType(text(1), onlyKey);
        Field field(text(0), type.type, type.size);
        field.SetAttributes(type.autoIncrement ? long{dbAutoIncrField} : 0L);
        // An autoincrement column is reported as required even when its declaration lacks NOT
        // NULL.
        field.SetRequired(sqlite3_column_int(stmt.get(), 2) != 0 || type.autoIncrement);
        field.SetDefaultValue(text(3));
        // SQLite stores an empty text in any column.
        field.SetAllowZeroLength(isTextType(type.type));
        FieldLink::attach(field, c, table);
        fields.push_back(std::move(field));
    }
    if (rc != SQLITE_DONE)
        return failSql(c->db, source);
    return true;
}

bool readIndexes(Connection& c, const std::string& table, std::vector<Index>& indexes, const char* source)
{
    // Joining with sqlite_schema keeps only indexes that have an entry there, and orders them by
    // that entry's rowid.
    auto list = c.prepareOne(
        "SELECT s.name, l.\"unique\", l.origin FROM sqlite_schema AS s "
        "JOIN pragma_index_list(?1) AS l ON l.name = s.name "
        "WHERE s.type = 'index' AND s.tbl_name = ?1 ORDER BY s.rowid", source);
    // One column statement serves every index; it is reset and rebound for each index below.
    auto columns = c.prepareOne("SELECT name FROM pragma_index_info(?1) ORDER BY seqno", source);
    if (!list || !columns)
        return false;
    sqlite3_bind_text(list.get(), 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    indexes.clear();
    const std::string prefix = table + "$";
    int rc;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        const std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
        const std::string origin = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 2));
        // The table prefix is stripped without regard to case, so Orders$ByDate on table Orders
        // reads back as ByDate. Names without the prefix stay whole.
        std::string name = startsWithNoCase(stored, prefix) ? stored.substr(prefix.size()) : stored;
        // An index SQLite made for a PRIMARY KEY constraint reads back as PrimaryKey, with Primary
        // set.
        if (origin == "pk")
            name = "PrimaryKey";
        Index index(name);
        index.Unique = sqlite3_column_int(list.get(), 1) != 0;
        index.Primary = origin == "pk";
        sqlite3_reset(columns.get());
        sqlite3_bind_text(columns.get(), 1, stored.c_str(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(columns.get()) == SQLITE_ROW) {
            const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            index.AddField(column ? column : "");
        }
        indexes.push_back(std::move(index));
    }
    if (rc != SQLITE_DONE)
        return failSql(c.db, source);
    return true;
}

std::string storedIndexName(const std::string& table, const std::string& indexName)
{
    // Index ByDate on table Orders is stored as Orders$ByDate; readIndexes strips the prefix
    // again.
    return table + "$" + indexName;
}

std::string columnDefinition(const Field& field)
{
    // An autoincrement field gets neither NOT NULL nor DEFAULT; declaredType receives the flag
    // instead.
    const bool autoIncrement = (field.Attributes() & dbAutoIncrField) != 0;
    std::string sql = quoteIdentifier(field.Name()) + " " + declaredType(field.Type(), field.Size(), autoIncrement);
    if (field.Required() && !autoIncrement)
        sql += " NOT NULL";
    if (const std::string literal = defaultLiteral(field); !literal.empty() && !autoIncrement)
        sql += " DEFAULT " + literal;
    return sql;
}

std::string createIndexSql(const std::string& table, const Index& index)
{
    std::string columns;
    for (const auto& f : index.Fields())
        columns += (columns.empty() ? "" : ", ") + quoteIdentifier(f);
    // A primary index is created as a unique one. The stored name carries the table prefix, so two
    // tables may each have an index called PrimaryKey.
    const bool unique = index.Unique || index.Primary;
    return std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
           quoteIdentifier(storedIndexName(table, index.Name())) + " ON " + quoteIdentifier(table) + " (" +
           columns + ")";
}

bool checkIndexFields(const std::vector<Field>& fields, const Index& index, const char* source)
{
    // Every name the index uses must match a field without regard to case; the first missing one
    // is reported.
    for (const auto& name : index.Fields()) {
        bool found = false;
        for (const Field& f : fields)
            found = found || equalsNoCase(f.Name(), name);
        if (!found)
            return fail(errItemNotFound, "Index '" + index.Name() + "' names the field '" + name +
                                             "', which the table does not have.", source);
    }
    return true;
}

bool atomically(Connection& c, const char* source, const std::function<bool()>& work)
{
    // Savepoints nest, so this works whether or not a transaction or another atomically call is
    // already open.
    if (!c.executeSimple("SAVEPOINT kpw_atomic", source))
        return false;
    // A release that fails (a deferred constraint, a full disk) leaves the savepoint open;
    // it is rolled back like failed work, or it would hold the file's write lock.
    if (work() && c.executeSimple("RELEASE kpw_atomic", source))
        return true;
    FirstFailure undo;
    // Rolling back to the savepoint discards whatever the work wrote; the result is false either
    // way.
    c.rollbackTo("kpw_atomic", source);
    undo.Forget();
    return false;
}

} // namespace dao::detail
