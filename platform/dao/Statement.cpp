// Statement: one prepared statement for bulk writes, bound column by column and run once per
// row. Kept as thin as the raw sqlite3 calls: the import of a million rows goes through here.
#include "StatementImpl.h"

#include "Binding.h"
#include "ErrorState.h"

#include <sqlite3.h>

namespace dao {

namespace {
constexpr const char* source = "DAO.Statement";
}

Statement::Statement(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Statement::~Statement() = default;

// Binding on a closed database does nothing; Execute then reports it.
void Statement::BindNull(int column)
{
    if (m_impl->live())
        sqlite3_bind_null(m_impl->stmt, column);
}

void Statement::BindInt64(int column, std::int64_t v)
{
    if (m_impl->live())
        sqlite3_bind_int64(m_impl->stmt, column, v);
}

void Statement::BindDouble(int column, double v)
{
    if (m_impl->live())
        sqlite3_bind_double(m_impl->stmt, column, v);
}

void Statement::BindText(int column, std::string_view v)
{
    if (!m_impl->live() || column < 1 || static_cast<size_t>(column) >= m_impl->texts.size())
        return;
    std::string& copy = m_impl->texts[static_cast<size_t>(column)];
    copy.assign(v.data(), v.size());
    sqlite3_bind_text64(m_impl->stmt, column, copy.data(), copy.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Statement::BindTextBorrowed(int column, std::string_view v)
{
    if (m_impl->live())
        sqlite3_bind_text64(m_impl->stmt, column, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Statement::Bind(int column, const Value& v)
{
    if (v.IsText())
        BindText(column, std::get<std::string>(v.Raw()));
    else if (m_impl->live())
        detail::bindValue(m_impl->stmt, column, v);
}

int Statement::ParameterIndex(const std::string& name) const
{
    if (!m_impl->live())
        return 0;
    const std::string withColon = (!name.empty() && name[0] == ':') ? name : ":" + name;
    return sqlite3_bind_parameter_index(m_impl->stmt, withColon.c_str());
}

bool Statement::Execute()
{
    sqlite3_stmt* stmt = m_impl->stmt;
    if (!m_impl->live())
        return m_impl->connection->checkOpen(source);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        detail::failSql(m_impl->connection->db, source);
        sqlite3_reset(stmt);
        return false;
    }
    m_impl->recordsAffected = sqlite3_stmt_readonly(stmt) ? 0 : static_cast<long>(sqlite3_changes64(m_impl->connection->db));
    sqlite3_reset(stmt);
    return true;
}

long Statement::RecordsAffected() const { return m_impl->recordsAffected; }

} // namespace dao
