// QueryDefs: the stored queries of a database, rows of MSysQueries in the order they were
// added. Append stores a new query (and the view of a parameterless SELECT), Delete removes it.
#include "DatabaseImpl.h"
#include "ErrorState.h"
#include "QueryDefImpl.h"
#include "Schema.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao {

namespace {
// Source name reported with this collection's failures.
constexpr const char* source = "DAO.QueryDefs";

// Wraps a row already in MSysQueries. Marking it stored makes SetName refuse a rename and makes
// SetSQL write the change back to the row and its view.
std::shared_ptr<QueryDef> makeStored(const std::shared_ptr<detail::Connection>& c, std::string name, std::string sql)
{
    auto impl = std::make_shared<QueryDef::Impl>();
    impl->connection = c;
    impl->name = std::move(name);
    impl->stored = true;
    impl->setSql(std::move(sql));
    return std::make_shared<QueryDef>(impl);
}

bool notFound() { return detail::fail(errItemNotFound, "Item not found in this collection.", source); }
}

int QueryDefCollection::Count() const
{
    const auto& c = m_db.impl().connection;
    // -1 signals a closed connection, distinct from a count of 0. Counting builds a QueryDef for
    // every row.
    if (!c->checkOpen(source))
        return -1;
    return static_cast<int>(All().size());
}

std::shared_ptr<QueryDef> QueryDefCollection::Item(const std::string& name) const
{
    const auto& c = m_db.impl().connection;
    if (!c->checkOpen(source))
        return nullptr;
    const auto row = detail::findStoredQuery(*c, name);
    if (!row) {
        notFound();
        return nullptr;
    }
    // Uses the name as the row stores it, which may differ from the argument.
    return makeStored(c, row->name, row->sql);
}

std::vector<std::shared_ptr<QueryDef>> QueryDefCollection::All() const
{
    std::vector<std::shared_ptr<QueryDef>> out;
    const auto& c = m_db.impl().connection;
    // A database without an MSysQueries table yet has no stored queries: the result is an empty
    // list, not a failure. The first Append creates the table.
    if (!c->checkOpen(source) || !detail::hasQueryTable(*c))
        return out;
    auto stmt = c->prepareOne("SELECT Name, SQL FROM MSysQueries ORDER BY rowid", source);
    if (!stmt)
        return out;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        // A NULL SQL column becomes an empty string.
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        out.push_back(makeStored(c, reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)), sql ? sql : ""));
    }
    return out;
}

bool QueryDefCollection::Append(QueryDef& def)
{
    const auto& c = m_db.impl().connection;
    if (!c->checkOpen(source))
        return false;
    QueryDef::Impl& impl = def.impl();
    // A name made only of whitespace counts as no name.
    if (detail::trim(impl.name).empty())
        return detail::fail(errInvalidOperation, "A query needs a name before it is appended.", source);
    // Refused when the QueryDef is already stored, or when its name belongs to another stored
    // query or to a table.
    if (impl.stored || detail::findStoredQuery(*c, impl.name) || detail::findTable(*c, impl.name, true))
        return detail::fail(errObjectExists, "Object '" + impl.name + "' already exists.", source);
    const bool saved = detail::atomically(*c, source, [&] {
        // The table is created on first use. Its NOCASE primary key rejects a second name that
        // differs only in case.
        return c->executeSimple("CREATE TABLE IF NOT EXISTS MSysQueries(Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT)",
                                source) &&
               c->executeSimple("INSERT INTO MSysQueries(Name, SQL) VALUES (" + detail::quoteLiteral(impl.name) + ", " +
                                    detail::quoteLiteral(impl.sql) + ")",
                                source) &&
               detail::refreshQueryView(*c, impl.name, impl.sql, source);
    });
    if (!saved)
        return false;
    // Connection and stored flag are set only after a successful save, so a failed Append leaves
    // the QueryDef unstored and free to retry.
    impl.connection = c;
    impl.stored = true;
    return true;
}

bool QueryDefCollection::Delete(const std::string& name)
{
    const auto& c = m_db.impl().connection;
    if (!c->checkOpen(source))
        return false;
    const auto row = detail::findStoredQuery(*c, name);
    if (!row)
        return notFound();
    // Removes the row and its view together inside atomically.
    return detail::atomically(*c, source, [&] {
        return c->executeSimple("DELETE FROM MSysQueries WHERE Name = " + detail::quoteLiteral(row->name), source) &&
               detail::dropQueryView(*c, row->name, source);
    });
}

} // namespace dao
