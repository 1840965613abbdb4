// Relations: kept as rows of the system table MSysRelationships, one row per field pair, in
// the order they were added. They document the links between tables; SQLite does not enforce
// them.
#include "DatabaseImpl.h"
#include "ErrorState.h"
#include "Schema.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao {

namespace {
// Passed with every error this file records, naming the collection that reported it.
constexpr const char* source = "DAO.Relations";

// A NULL column reads as an empty string rather than a null pointer.
std::string text(sqlite3_stmt* stmt, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return t ? t : "";
}
}

int RelationCollection::Count() const
{
    // -1 marks a closed database; an open one without the system table counts 0, since All then
    // returns an empty list.
    if (!m_db.impl().connection->checkOpen(source))
        return -1;
    return static_cast<int>(All().size());
}

std::vector<Relation> RelationCollection::All() const
{
    std::vector<Relation> out;
    auto& c = *m_db.impl().connection;
    // A database that has never had a relation has no MSysRelationships table, which gives an
    // empty list rather than an error.
    if (!c.checkOpen(source) || !detail::findTable(c, "MSysRelationships", false))
        return out;
    auto stmt = c.prepareOne("SELECT Name, TableName, ForeignTableName, Attributes, FieldName, ForeignName "
                             "FROM MSysRelationships ORDER BY rowid", source);
    if (!stmt)
        return out;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const std::string name = text(stmt.get(), 0);
        // Rows are grouped into relations by runs of the same name, compared without regard to
        // case, and the first row of a run supplies the tables and attributes. For example, rows
        // (A, x), (a, y), (B, z) give A with fields x and y, then B with z. Append writes a
        // relation's rows together, so each relation is one run.
        if (out.empty() || !detail::equalsNoCase(out.back().Name, name)) {
            out.emplace_back(name, text(stmt.get(), 1), text(stmt.get(), 2));
            out.back().Attributes = static_cast<long>(sqlite3_column_int64(stmt.get(), 3));
        }
        // Every field read back is typed as text, because the row stores only the two names.
        Field field(text(stmt.get(), 4), dbText);
        field.SetForeignName(text(stmt.get(), 5));
        out.back().Fields.push_back(std::move(field));
    }
    return out;
}

bool RelationCollection::Append(const Relation& relation)
{
    auto& c = *m_db.impl().connection;
    if (!c.checkOpen(source))
        return false;
    // Each check records its error and returns false before anything is written.
    if (detail::trim(relation.Name).empty())
        return detail::fail(errInvalidOperation, "A relation needs a name before it is appended.", source);
    if (relation.Fields.empty())
        return detail::fail(errNoFields, "Cannot append a relation with no fields defined.", source);
    // The tables are stored under their spelling in the schema, not as the caller typed them.
    const auto table = detail::findTable(c, relation.Table, false);
    const auto foreignTable = detail::findTable(c, relation.ForeignTable, false);
    if (!table || !foreignTable)
        return detail::fail(errItemNotFound, "Item not found in this collection.", source);
    // Names must be unique without regard to case, as the NOCASE collation of the Name column
    // compares them.
    for (const auto& existing : All())
        if (detail::equalsNoCase(existing.Name, relation.Name))
            return detail::fail(errObjectExists, "Relationship '" + relation.Name + "' already exists.", source);
    // One row is inserted per field. Inside the savepoint, a failed insert also undoes the rows
    // and the table created before it.
    return detail::atomically(c, source, [&] {
        if (!c.executeSimple("CREATE TABLE IF NOT EXISTS MSysRelationships(Name TEXT COLLATE NOCASE, TableName TEXT, "
                             "ForeignTableName TEXT, Attributes INTEGER, FieldName TEXT, ForeignName TEXT)",
                             source))
            return false;
        for (const Field& f : relation.Fields) {
            const std::string sql = "INSERT INTO MSysRelationships VALUES (" + detail::quoteLiteral(relation.Name) + ", " +
                                    detail::quoteLiteral(*table) + ", " + detail::quoteLiteral(*foreignTable) + ", " +
                                    std::to_string(relation.Attributes) + ", " + detail::quoteLiteral(f.Name()) + ", " +
                                    detail::quoteLiteral(f.ForeignName()) + ")";
            if (!c.executeSimple(sql, source))
                return false;
        }
        return true;
    });
}

bool RelationCollection::Delete(const std::string& name)
{
    auto& c = *m_db.impl().connection;
    if (!c.checkOpen(source))
        return false;
    bool found = false;
    for (const auto& existing : All())
        found = found || detail::equalsNoCase(existing.Name, name);
    if (!found)
        return detail::fail(errItemNotFound, "Item not found in this collection.", source);
    // The NOCASE column makes this match every row of the relation, whatever the case of name, so
    // all its fields go at once.
    return c.executeSimple("DELETE FROM MSysRelationships WHERE Name = " + detail::quoteLiteral(name), source);
}

} // namespace dao
