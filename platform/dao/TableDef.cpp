// TableDef: a table definition, read from a database or built before it is appended. On a
// stored table, AppendField and AppendIndex change the table at once.
#include "TableDefImpl.h"

#include "ErrorState.h"
#include "Schema.h"
#include "SqlText.h"
#include "TableRebuild.h"

namespace dao {

namespace {
constexpr const char* source = "DAO.TableDef";

// A linear search that ignores ASCII case and returns the first match, or nullptr.
template <typename T>
const T* findByName(const std::vector<T>& items, const std::string& name)
{
    for (const auto& item : items)
        if (detail::equalsNoCase(item.Name(), name))
            return &item;
    return nullptr;
}
}

// Reads the fields back from the database, then the indexes. The indexes are not read when reading
// the fields fails.
bool TableDef::Impl::reload(const char* src)
{
    return detail::readFields(connection, name, fields, src) && detail::readIndexes(*connection, name, indexes, src);
}

TableDef::TableDef(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

const std::string& TableDef::Name() const { return m_impl->name; }
long TableDef::Attributes() const { return m_impl->attributes; }
const std::vector<Field>& TableDef::Fields() const { return m_impl->fields; }
const std::vector<Index>& TableDef::Indexes() const { return m_impl->indexes; }

// Returns a pointer into the Impl's fields vector. A later AppendField that pushes or reloads can
// move that vector's contents. When no field matches, errItemNotFound is recorded and nullptr
// returned.
Field* TableDef::FieldByName(const std::string& name)
{
    if (const Field* f = findByName(m_impl->fields, name))
        return const_cast<Field*>(f);
    detail::fail(errItemNotFound, "Item not found in this collection.", "DAO.Fields");
    return nullptr;
}

// Duplicate names are rejected before anything else. An unstored table only keeps the field until
// the table is appended. On a stored table, SQLite's ADD COLUMN cannot add a primary key column or
// a NOT NULL column without a default, so an auto-increment field, or a required one with a blank
// default, goes through addColumn instead. Afterwards the definition is reread from the database.
bool TableDef::AppendField(const Field& field)
{
    if (findByName(m_impl->fields, field.Name()))
        return detail::fail(errFieldExists, "Cannot define field '" + field.Name() + "' more than once.", "DAO.Fields");
    if (!m_impl->stored()) {
        m_impl->fields.push_back(field);
        return true;
    }
    if (!m_impl->connection->checkOpen(source))
        return false;
    const bool needsRebuild = (field.Attributes() & dbAutoIncrField) != 0 ||
                              (field.Required() && detail::trim(field.DefaultValue()).empty());
    const std::string sql = "ALTER TABLE " + detail::quoteIdentifier(m_impl->name) + " ADD COLUMN " +
                            detail::columnDefinition(field);
    const bool added = needsRebuild ? detail::addColumn(m_impl->connection, m_impl->name, field, "DAO.Fields")
                                    : m_impl->connection->executeSimple(sql, "DAO.Fields");
    return added && m_impl->reload(source);
}

// Only a stored table has its index fields checked here. After the index is created, the
// definition is reread.
bool TableDef::AppendIndex(const Index& index)
{
    if (findByName(m_impl->indexes, index.Name()))
        return detail::fail(errIndexExists, "Index '" + index.Name() + "' already exists.", "DAO.Indexes");
    if (index.Fields().empty())
        return detail::fail(errNoFields, "No field defined--cannot append Index.", "DAO.Indexes");
    if (!m_impl->stored()) {
        m_impl->indexes.push_back(index);   // its fields are checked when the table is appended
        return true;
    }
    if (!m_impl->connection->checkOpen(source) || !detail::checkIndexFields(m_impl->fields, index, "DAO.Indexes"))
        return false;
    return m_impl->connection->executeSimple(detail::createIndexSql(m_impl->name, index), "DAO.Indexes") &&
           m_impl->reload(source);
}

} // namespace dao
