// QueryDef: a stored query, run with its parameters bound by name without regard to case.
// A declared parameter type converts the value given (3421 when it cannot); a parameter of the
// SQL that was never set fails with 3061, where SQLite alone would bind Null silently.
#include "QueryDefImpl.h"

#include "Binding.h"
#include "Conversion.h"
#include "ErrorState.h"
#include "RecordsetImpl.h"
#include "Schema.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao {

namespace {
// Source name reported with failures from the QueryDef calls in this file. SetParameter instead
// reports under the names of the parameter collection and the parameter.
constexpr const char* source = "DAO.QueryDef";

// Linear search of the parsed declared parameters, matching names without regard to case. The
// pointer points into q.parsed and is null when no declared parameter matches; the next setSql
// replaces q.parsed, so the pointer is only good until then.
const detail::DeclaredParameter* declared(const QueryDef::Impl& q, const std::string& name)
{
    for (const auto& p : q.parsed.declared)
        if (detail::equalsNoCase(p.name, name))
            return &p;
    return nullptr;
}

// SQLite numbers parameters from 1. For a named parameter, name + 1 skips its prefix character,
// and the rest is lowered to match the keys SetParameter stores. Unnamed "?" parameters have a
// null name and always count as missing. Example: for :A, :b and ?, with only "a" set, index 1 is
// bound and the call fails with "Expected 2."
bool bindParameters(const QueryDef::Impl& q, sqlite3_stmt* stmt)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    int missing = 0;
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        const auto it = name ? q.values.find(detail::lower(name + 1)) : q.values.end();
        if (it == q.values.end())
            ++missing;
        else
            detail::bindValue(stmt, i, it->second);
    }
    // Missing parameters are counted over the whole statement rather than at the first one, so the
    // message gives the full number. Parameters that were found have already been bound by this
    // point.
    if (missing > 0)
        return detail::fail(errTooFewParameters, "Too few parameters. Expected " + std::to_string(missing) + ".", source);
    return true;
}

// A QueryDef with no connection, such as one not yet appended, fails as an unset object. Otherwise
// the connection's own open check decides.
bool usable(const QueryDef::Impl& q)
{
    return q.connection ? q.connection->checkOpen(source)
                        : detail::fail(errNotOpen, "Object invalid or no longer set.", source);
}
}

QueryDef::QueryDef(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

const std::string& QueryDef::Name() const { return m_impl->name; }

void QueryDef::SetName(const std::string& name)
{
    // A stored query's name is the key of its MSysQueries row and its view, so only an unstored
    // query may be renamed.
    if (m_impl->stored) {
        detail::fail(errInvalidOperation, "The name of a stored query cannot be changed.", source);
        return;
    }
    m_impl->name = name;
}

const std::string& QueryDef::SQL() const { return m_impl->sql; }

bool QueryDef::SetSQL(const std::string& sql)
{
    if (m_impl->stored) {
        if (!usable(*m_impl))
            return false;
        auto& c = *m_impl->connection;
        // The row update and the view refresh run together inside atomically. When that reports
        // failure, the in-memory SQL and the parameter values are left as they were.
        const bool saved = detail::atomically(c, source, [&] {
            return c.executeSimple("UPDATE MSysQueries SET SQL = " + detail::quoteLiteral(sql) +
                                       " WHERE Name = " + detail::quoteLiteral(m_impl->name) + " COLLATE NOCASE",
                                   source) &&
                   detail::refreshQueryView(c, m_impl->name, sql, source);
        });
        if (!saved)
            return false;
    }
    // The new text is parsed again, and the values set for the old parameters are dropped, because
    // they may no longer name any parameter of the new SQL.
    m_impl->setSql(sql);
    m_impl->values.clear();
    return true;
}

std::vector<std::string> QueryDef::ParameterNames() const
{
    std::vector<std::string> names;
    // Declared parameters come first, in their parsed order, followed by names used in the body
    // that no declared one matches without regard to case.
    for (const auto& p : m_impl->parsed.declared)
        names.push_back(p.name);
    for (auto& n : detail::parameterNamesInSql(m_impl->parsed.body))
        if (!declared(*m_impl, n))
            names.push_back(std::move(n));
    return names;
}

bool QueryDef::SetParameter(const std::string& name, const Value& value)
{
    // Values are keyed by the lower-cased name, which is what bindParameters looks up. Setting the
    // same name again in any case overwrites the earlier value.
    const std::string key = detail::lower(name);
    bool known = declared(*m_impl, name) != nullptr;
    for (const auto& n : detail::parameterNamesInSql(m_impl->parsed.body))
        known = known || detail::equalsNoCase(n, name);
    if (!known)
        return detail::fail(errItemNotFound, "Item not found in this collection.", "DAO.Parameters");
    Value converted = value;
    // Only a declared parameter with a type of 0 or more is converted. A parameter used only in
    // the body keeps the value exactly as given.
    if (const auto* p = declared(*m_impl, name); p && p->type >= 0 && !detail::convertToType(p->type, value, converted))
        return detail::failConversion("DAO.Parameter");
    m_impl->values[key] = std::move(converted);
    return true;
}

bool QueryDef::Execute(int /*options: every failure is reported*/)
{
    // Reset before any check, so a failed Execute reports 0 affected records.
    m_impl->recordsAffected = 0;
    if (!usable(*m_impl))
        return false;
    long affected = 0;
    // Binding is handed to the connection as a callback on the statement it prepares from the
    // parsed body.
    const bool ok = m_impl->connection->execute(
        m_impl->parsed.body, [this](sqlite3_stmt* stmt) { return bindParameters(*m_impl, stmt); }, affected, source);
    m_impl->recordsAffected = ok ? affected : 0;
    return ok;
}

long QueryDef::RecordsAffected() const { return m_impl->recordsAffected; }

std::unique_ptr<Recordset> QueryDef::OpenRecordset(int type, int /*options*/, int /*lock*/)
{
    if (!usable(*m_impl))
        return nullptr;
    // A query read again and again (the payroll writer's id queries) is prepared once: its
    // statement is kept on the connection between reads, as a closed cursor's is.
    auto& connection = *m_impl->connection;
    // The statement cache is keyed by the body text, so QueryDefs with the same body can reuse one
    // prepared statement.
    auto stmt = connection.cursorStatements.take(m_impl->parsed.body);
    if (!stmt)
        stmt = connection.prepareOne(m_impl->parsed.body, source);
    if (!stmt || !bindParameters(*m_impl, stmt.get()))
        return nullptr;
    auto recordset = detail::loadRecordset(m_impl->connection, stmt.get(), type, {}, source);
    // Only statements that write nothing go back to the cache. A failed load or bind does not
    // return the statement to it.
    if (recordset && sqlite3_stmt_readonly(stmt.get()))
        connection.cursorStatements.keep(m_impl->parsed.body, std::move(stmt));
    return recordset;
}

// Only the parameter values are cleared. The connection, the SQL and the stored flag stay as they
// are.
void QueryDef::Close() { m_impl->values.clear(); }

} // namespace dao
