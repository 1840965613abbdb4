// Cursor: a forward cursor over one SELECT that a grid reads in blocks; see dao/Cursor.h.
// Seek keeps the cost of a far jump to a scan that reads no values: the same SELECT is wrapped
// with an OFFSET, which SQLite applies before it extracts a row's columns.
#include <dao/Cursor.h>

#include "Binding.h"
#include "ColumnType.h"
#include "ErrorState.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao {

namespace {
constexpr const char* source = "DAO.Cursor";

std::string withoutTrailingSemicolons(std::string_view sql)
{
    sql = detail::trim(sql);
    while (!sql.empty() && sql.back() == ';')
        sql = detail::trim(sql.substr(0, sql.size() - 1));
    return std::string(sql);
}

int typeOfValue(const Value& v)
{
    if (v.IsInteger())
        return dbLong;
    if (v.IsReal())
        return dbDouble;
    return dbText;
}
}

void Cursor::StatementDeleter::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::unique_ptr<Cursor> Cursor::Open(std::shared_ptr<Database> db, const std::string& sql)
{
    if (!db || !db->IsOpen()) {
        detail::fail(errNotOpen, "Object invalid or no longer set.", source);
        return nullptr;
    }
    std::string text = withoutTrailingSemicolons(sql);
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db->Handle(), text.c_str(), static_cast<int>(text.size()), &raw, &tail) != SQLITE_OK) {
        detail::failSql(db->Handle(), source);
        return nullptr;
    }
    StatementPtr stmt(raw);
    if (!stmt || !detail::trim(tail ? std::string_view(tail) : std::string_view()).empty()) {
        detail::fail(errSql, "A cursor needs exactly one SELECT statement.", source);
        return nullptr;
    }
    if (sqlite3_column_count(stmt.get()) == 0 || !sqlite3_stmt_readonly(stmt.get())) {
        detail::fail(errSql, "A cursor needs a statement that returns rows.", source);
        return nullptr;
    }
    return std::unique_ptr<Cursor>(new Cursor(std::move(db), std::move(text), std::move(stmt)));
}

Cursor::Cursor(std::shared_ptr<Database> db, std::string sql, StatementPtr stmt)
    : m_db(std::move(db)), m_sql(std::move(sql)), m_main(std::move(stmt)), m_current(m_main.get())
{
    const int count = sqlite3_column_count(m_current);
    for (int c = 0; c < count; ++c) {
        const char* name = sqlite3_column_name(m_current, c);
        const char* declared = sqlite3_column_decltype(m_current, c);
        m_names.emplace_back(name ? name : "");
        m_types.push_back(declared ? detail::parseDeclaredType(declared, false).type : dbText);
        m_typeDeclared.push_back(declared != nullptr);
    }
}

Cursor::~Cursor() = default;

std::string Cursor::FieldName(int index) const
{
    return index >= 0 && index < FieldCount() ? m_names[static_cast<size_t>(index)] : std::string();
}

int Cursor::FieldType(int index) const
{
    return index >= 0 && index < FieldCount() ? m_types[static_cast<size_t>(index)] : dbText;
}

bool Cursor::usable() const
{
    // A closed database leaves the handle to SQLite as a zombie: never step on it.
    return m_db->IsOpen() ? true : detail::fail(errNotOpen, "Object invalid or no longer set.", source);
}

bool Cursor::step(bool& row)
{
    const int rc = sqlite3_step(m_current);
    row = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        m_atEnd = !row;
        return true;
    }
    detail::failSql(m_db->Handle(), source);
    sqlite3_reset(m_current);
    return false;
}

long Cursor::Fetch(long maxRows, std::vector<Value>& out)
{
    if (!usable())
        return -1;
    const int columns = FieldCount();
    long read = 0;
    bool row = true;
    while (read < maxRows && !m_atEnd) {
        if (!step(row))
            return -1;
        if (!row)
            break;
        for (int c = 0; c < columns; ++c) {
            out.push_back(detail::columnValue(m_current, c));
            if (!m_typeDeclared[static_cast<size_t>(c)] && !out.back().IsNull()) {
                m_types[static_cast<size_t>(c)] = typeOfValue(out.back());
                m_typeDeclared[static_cast<size_t>(c)] = true;
            }
        }
        ++read;
        ++m_position;
    }
    return read;
}

bool Cursor::Seek(long row)
{
    if (!usable())
        return false;
    if (row < 0)
        return detail::fail(errInvalidOperation, "Invalid operation.", source);
    if (row >= m_position && row - m_position <= stepLimit) {
        bool found = true;
        while (m_position < row && !m_atEnd) {
            if (!step(found))
                return false;
            if (found)
                ++m_position;
        }
        m_position = row;
        return true;
    }
    return restartAt(row);
}

bool Cursor::restartAt(long row)
{
    if (row == 0) {
        sqlite3_reset(m_main.get());
        m_current = m_main.get();
    } else {
        if (!m_skipping) {
            const std::string sql = "SELECT * FROM (" + m_sql + ") LIMIT -1 OFFSET ?1";
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(m_db->Handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
                return detail::failSql(m_db->Handle(), source);
            m_skipping.reset(raw);
        }
        sqlite3_reset(m_skipping.get());
        if (sqlite3_bind_int64(m_skipping.get(), 1, row) != SQLITE_OK)
            return detail::failSql(m_db->Handle(), source);
        m_current = m_skipping.get();
    }
    m_position = row;
    m_atEnd = false;
    return true;
}

long Cursor::Count() const
{
    if (!usable())
        return -1;
    const std::string sql = "SELECT COUNT(*) FROM (" + m_sql + ")";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db->Handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        detail::failSql(m_db->Handle(), source);
        return -1;
    }
    StatementPtr stmt(raw);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        detail::failSql(m_db->Handle(), source);
        return -1;
    }
    return static_cast<long>(sqlite3_column_int64(stmt.get(), 0));
}

std::unique_ptr<Cursor> Cursor::Sorted(const std::string& column, bool descending) const
{
    bool known = false;
    for (const auto& name : m_names)
        known = known || detail::equalsNoCase(name, column);
    if (!known) {
        detail::fail(errItemNotFound, "Item not found in this collection.", source);
        return nullptr;
    }
    const std::string sql = "SELECT * FROM (" + m_sql + ") ORDER BY " + detail::quoteIdentifier(column) +
                            (descending ? " DESC" : "");
    return Open(m_db, sql);
}

} // namespace dao
