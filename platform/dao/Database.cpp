// Database: one open database file. Runs SQL, opens recordsets on SQL text, tables and stored
// queries, prepares statements for bulk writes and makes table and query definitions.
#include "DatabaseImpl.h"

#include "ErrorState.h"
#include "QueryDefImpl.h"
#include "RecordsetImpl.h"
#include "Schema.h"
#include "SqlText.h"
#include "StatementImpl.h"
#include "StoredQuery.h"
#include "TableDefImpl.h"

#include <sqlite3.h>

#include <cctype>

namespace dao {

namespace {
// This tag is passed with every error recorded in this file.
constexpr const char* source = "DAO.Database";

// A '-' counts as a name character here, so Order-Lines is looked up as a bare name.
bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '-' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The object a recordset source names: "[name]" or a bare name; empty for SQL text.
std::string objectName(std::string_view text, bool& bare)
{
    // Brackets with no ']' inside give their content with bare set, so "[My Table]" gives My
    // Table. Otherwise bare holds only when every character is a name character. Any text without
    // blanks is still returned as the name: "a.b" comes back with bare false, so it is looked up
    // and, if not found, run as SQL. Text with blanks gives "".
    text = detail::trim(text);
    bare = false;
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']' && text.find(']') == text.size() - 1) {
        bare = true;
        return std::string(text.substr(1, text.size() - 2));
    }
    bare = !text.empty();
    for (char c : text)
        bare = bare && isNameChar(c);
    return text.find_first_of(" \t\r\n") == std::string_view::npos ? std::string(text) : std::string();
}

// The count in the message is the number of parameters in the statement. The function returns what
// fail returns.
bool tooFewParameters(sqlite3_stmt* stmt)
{
    return detail::fail(errTooFewParameters,
                        "Too few parameters. Expected " + std::to_string(sqlite3_bind_parameter_count(stmt)) + ".",
                        source);
}
}

Database::Database(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Closing here ends the connection shared with statements, recordsets and definitions. They then
// see a closed database and not a dangling handle.
Database::~Database() { Close(); }

const std::string& Database::Name() const { return m_impl->connection->name; }
bool Database::IsOpen() const { return m_impl->connection->isOpen(); }
void Database::Close() { m_impl->connection->close(); }
// Reports true whenever the database is open.
bool Database::Transactions() const { return IsOpen(); }
sqlite3* Database::Handle() const { return m_impl->connection->db; }

// No binder is given, so SQL with parameters fails. On failure RecordsAffected reads 0 and not a
// partial count.
bool Database::Execute(const std::string& sql, int /*options: every failure is reported*/)
{
    auto& c = *m_impl->connection;
    long affected = 0;
    const bool ok = c.execute(sql, nullptr, affected, source);
    c.recordsAffected = ok ? affected : 0;
    return ok;
}

long Database::RecordsAffected() const { return m_impl->connection->recordsAffected; }

// Lookup order is stored query, then table, then an error for an unknown bare name. Any other text
// is run as SQL.
std::unique_ptr<Recordset> Database::OpenRecordset(const std::string& text, int type, int options, int lock)
{
    const auto& c = m_impl->connection;
    if (!c->checkOpen(source))
        return nullptr;
    bool bare = false;
    const std::string name = objectName(text, bare);
    if (!name.empty()) {
        if (detail::findStoredQuery(*c, name)) {
            const auto query = QueryDefs().Item(name);
            return query ? query->OpenRecordset(type, options, lock) : nullptr;
        }
        if (const auto stored = detail::findTable(*c, name, true)) {
            // Editable only for table and dynaset types, and only when findTable also finds the
            // name with its last argument false. The rowid then comes first so that loadRecordset
            // can locate rows.
            const bool editable = (type == dbOpenTable || type == dbOpenDynaset) && detail::findTable(*c, name, false);
            const std::string sql = std::string(editable ? "SELECT _rowid_, * FROM " : "SELECT * FROM ") +
                                    detail::quoteIdentifier(*stored);
            auto stmt = c->prepareOne(sql, source);
            return stmt ? detail::loadRecordset(c, stmt.get(), type, editable ? *stored : std::string(), source)
                        : nullptr;
        }
        if (bare) {
            detail::fail(errInputNotFound, "The database engine cannot find the input table or query '" + name +
                                               "'. Make sure it exists and that its name is spelled correctly.",
                         source);
            return nullptr;
        }
    }
    auto stmt = c->prepareOne(text, source);
    if (!stmt)
        return nullptr;
    // A SQL text with parameters is refused, since this call has no way to give them values.
    if (sqlite3_bind_parameter_count(stmt.get()) > 0) {
        tooFewParameters(stmt.get());
        return nullptr;
    }
    return detail::loadRecordset(c, stmt.get(), type, {}, source);
}

// The text must hold exactly one statement, with only blanks after it.
std::unique_ptr<Statement> Database::Prepare(const std::string& sql)
{
    const auto& c = m_impl->connection;
    detail::StatementPtr stmt;
    size_t tail = 0;
    if (!c->prepare(sql, 0, stmt, &tail, source))
        return nullptr;
    if (!stmt || !detail::trim(std::string_view(sql).substr(tail)).empty()) {
        detail::fail(errSql, "Prepare takes exactly one SQL statement.", source);
        return nullptr;
    }
    auto impl = std::make_unique<Statement::Impl>();
    impl->connection = c;
    impl->stmt = stmt.release();
    impl->texts.resize(static_cast<size_t>(sqlite3_bind_parameter_count(impl->stmt)) + 1);
    // Registering the statement lets close finalize it, so the file does not stay open behind the
    // registry.
    c->heldStatements.insert(impl->stmt);
    return std::make_unique<Statement>(std::move(impl));
}

// The definition holds only its name and no connection.
TableDef Database::CreateTableDef(const std::string& name)
{
    auto impl = std::make_shared<TableDef::Impl>();
    impl->name = name;
    return TableDef(impl);
}

QueryDef Database::CreateQueryDef(const std::string& name, const std::string& sql)
{
    // Not stored until QueryDefs().Append; it can run before that, as a temporary query.
    auto impl = std::make_shared<QueryDef::Impl>();
    // Sharing the connection lets the query see a closed database rather than a dangling handle.
    impl->connection = m_impl->connection;
    impl->name = name;
    impl->setSql(sql);
    return QueryDef(impl);
}

} // namespace dao
