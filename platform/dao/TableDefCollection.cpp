// TableDefs: the tables of a database in creation order, without the system tables (which a
// lookup by name still finds, with the system attribute); Append creates a table with its
// fields and indexes in one step, Delete drops it.
#include "DatabaseImpl.h"
#include "ErrorState.h"
#include "Schema.h"
#include "SqlText.h"
#include "TableDefImpl.h"

namespace dao {

namespace {
constexpr const char* source = "DAO.TableDefs";

// Records errItemNotFound and returns false, so callers can return its result directly.
bool notFound() { return detail::fail(errItemNotFound, "Item not found in this collection.", source); }

// The attributes follow from the name alone, marking system names with dbSystemObject. Returns
// nullptr when reading the fields or indexes fails.
std::shared_ptr<TableDef> loadTable(const std::shared_ptr<detail::Connection>& c, const std::string& name)
{
    auto impl = std::make_shared<TableDef::Impl>();
    impl->connection = c;
    impl->name = name;
    impl->attributes = detail::isSystemName(name) ? long{dbSystemObject} : 0L;
    if (!impl->reload(source))
        return nullptr;
    return std::make_shared<TableDef>(impl);
}

// Field definitions are joined with ", " in field order. Indexes are not part of this statement;
// they are created separately.
std::string createTableSql(const TableDef::Impl& def)
{
    std::string columns;
    for (const Field& f : def.fields)
        columns += (columns.empty() ? "" : ", ") + detail::columnDefinition(f);
    return "CREATE TABLE " + detail::quoteIdentifier(def.name) + " (" + columns + ")";
}
}

// Returns -1 when the database is closed or listing fails, which keeps an error distinct from zero
// tables.
int TableDefCollection::Count() const
{
    auto& c = *m_db.impl().connection;
    if (!c.checkOpen(source))
        return -1;
    const auto names = detail::tableNames(c, false, source);
    return names ? static_cast<int>(names->size()) : -1;
}

// The names are listed again on every call, and each call loads a new TableDef. An index out of
// range records errItemNotFound.
std::shared_ptr<TableDef> TableDefCollection::Item(int index) const
{
    auto& c = *m_db.impl().connection;
    if (!c.checkOpen(source))
        return nullptr;
    const auto names = detail::tableNames(c, false, source);
    if (!names)
        return nullptr;
    if (index < 0 || index >= static_cast<int>(names->size())) {
        notFound();
        return nullptr;
    }
    return loadTable(m_db.impl().connection, (*names)[static_cast<size_t>(index)]);
}

std::shared_ptr<TableDef> TableDefCollection::Item(const std::string& name) const
{
    auto& c = *m_db.impl().connection;
    if (!c.checkOpen(source))
        return nullptr;
    const auto stored = detail::findTable(c, name, false);
    if (!stored) {
        notFound();
        return nullptr;
    }
    return loadTable(m_db.impl().connection, *stored);
}

// Tables that fail to load are skipped, so the result can be shorter than Count().
std::vector<std::shared_ptr<TableDef>> TableDefCollection::All() const
{
    std::vector<std::shared_ptr<TableDef>> out;
    auto& c = *m_db.impl().connection;
    if (!c.checkOpen(source))
        return out;
    const auto names = detail::tableNames(c, false, source);
    if (!names)
        return out;
    for (const auto& name : *names)
        if (auto def = loadTable(m_db.impl().connection, name))
            out.push_back(std::move(def));
    return out;
}

// The checks run in this order: open connection, existing table (impl.stored() or a match from
// findTable with true), blank name, no fields, then each index's fields against the fields. The
// table and its indexes are created inside one atomically call, which stops at the first failing
// statement. The connection is bound to the definition only after creation succeeds, and reload
// then reads back what the database holds.
bool TableDefCollection::Append(TableDef& def)
{
    const auto& connection = m_db.impl().connection;
    if (!connection->checkOpen(source))
        return false;
    TableDef::Impl& impl = def.impl();
    if (impl.stored() || detail::findTable(*connection, impl.name, true))
        return detail::fail(errTableExists, "Table '" + impl.name + "' already exists.", source);
    if (detail::trim(impl.name).empty())
        return detail::fail(errInvalidOperation, "Invalid table name.", source);
    if (impl.fields.empty())
        return detail::fail(errNoFields, "No field defined--cannot append TableDef.", source);
    for (const Index& index : impl.indexes)
        if (!detail::checkIndexFields(impl.fields, index, "DAO.Indexes"))
            return false;
    const bool created = detail::atomically(*connection, source, [&] {
        if (!connection->executeSimple(createTableSql(impl), source))
            return false;
        for (const Index& index : impl.indexes)
            if (!connection->executeSimple(detail::createIndexSql(impl.name, index), "DAO.Indexes"))
                return false;
        return true;
    });
    if (!created)
        return false;
    impl.connection = connection;
    return impl.reload(source);
}

// The stored spelling from findTable is used in both statements. When MSysRelationships exists,
// its rows naming the table on either side are deleted before the DROP, inside the same atomically
// call.
bool TableDefCollection::Delete(const std::string& name)
{
    auto& c = *m_db.impl().connection;
    if (!c.checkOpen(source))
        return false;
    const auto stored = detail::findTable(c, name, false);
    if (!stored)
        return notFound();
    return detail::atomically(c, source, [&] {
        if (detail::findTable(c, "MSysRelationships", false) &&
            !c.executeSimple("DELETE FROM MSysRelationships WHERE TableName = " + detail::quoteLiteral(*stored) +
                                 " OR ForeignTableName = " + detail::quoteLiteral(*stored),
                             source))
            return false;
        return c.executeSimple("DROP TABLE " + detail::quoteIdentifier(*stored), source);
    });
}

} // namespace dao
