// Cursor: a forward cursor over one SELECT that a grid reads in blocks; see dao/Cursor.h.
// Seek keeps the cost of a far jump to a scan that reads no values: the same SELECT is wrapped
// with an OFFSET, which SQLite applies before it extracts a row's columns. The last rows of a
// whole table cost nothing like that: they are read backwards by rowid, the table's own order.
// A closed cursor leaves its prepared SELECT to its connection for the next cursor on that text.
#include <dao/Cursor.h>

#include <dao/NoCase.h>

#include "Binding.h"
#include "ColumnType.h"
#include "DatabaseImpl.h"
#include "ErrorState.h"
#include "SqlText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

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

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// The table of "SELECT * FROM <name>" (bare, "quoted", [bracketed] or `quoted`); "" for any
// other SELECT.
std::string wholeTable(std::string_view sql)
{
    const auto keyword = [&sql](std::string_view word) {
        sql = detail::trim(sql);
        if (!detail::startsWithNoCase(sql, word) || (sql.size() > word.size() && isNameChar(word.back()) && isNameChar(sql[word.size()])))
            return false;
        sql.remove_prefix(word.size());
        return true;
    };
    if (!keyword("select") || !keyword("*") || !keyword("from"))
        return {};
    sql = detail::trim(sql);
    if (sql.empty())
        return {};
    std::string name;
    const char open = sql.front();
    if (open == '"' || open == '[' || open == '`') {
        const char close = open == '[' ? ']' : open;
        size_t i = 1;
        for (; i < sql.size(); ++i) {
            if (sql[i] == close && close != ']' && i + 1 < sql.size() && sql[i + 1] == close)
                ++i;
            else if (sql[i] == close)
                break;
            name += sql[i];
        }
        if (i >= sql.size())
            return {};
        sql.remove_prefix(i + 1);
    } else {
        size_t i = 0;
        while (i < sql.size() && isNameChar(sql[i]))
            ++i;
        name = std::string(sql.substr(0, i));
        sql.remove_prefix(i);
    }
    return detail::trim(sql).empty() ? name : std::string();
}

// The SELECT as a subquery; the line break ends a "--" comment that the text may end in.
std::string subquery(const std::string& sql)
{
    return "(" + sql + "\n)";
}

int typeOfValue(const Value& v)
{
    if (v.IsInteger())
        return dbLong;
    if (v.IsReal())
        return dbDouble;
    return dbText;
}

Cursor::FieldView columnView(sqlite3_stmt* stmt, int column)
{
    Cursor::FieldView v;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        v.kind = Cursor::FieldView::Integer;
        v.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        v.kind = Cursor::FieldView::Real;
        v.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_NULL:
        break;
    default: {
        v.kind = Cursor::FieldView::Text;
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        v.text = std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    }
    }
    return v;
}

Cursor::FieldView viewOf(const Value& value)
{
    Cursor::FieldView v;
    if (value.IsInteger()) {
        v.kind = Cursor::FieldView::Integer;
        v.integer = value.AsInt64();
    } else if (value.IsReal()) {
        v.kind = Cursor::FieldView::Real;
        v.real = value.AsDouble();
    } else if (value.IsText()) {
        v.kind = Cursor::FieldView::Text;
        v.text = std::get<std::string>(value.Raw());
    }
    return v;
}
}

Value Cursor::FieldView::ToValue() const
{
    switch (kind) {
    case Integer: return Value(static_cast<long long>(integer));
    case Real: return Value(real);
    case Text: return Value(text);
    case Null: break;
    }
    return Value();
}

void Cursor::StatementDeleter::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::unique_ptr<Cursor> Cursor::Open(std::shared_ptr<Database> db, const std::string& sql, std::vector<Value> parameters)
{
    if (!db || !db->IsOpen()) {
        detail::fail(errNotOpen, "Object invalid or no longer set.", source);
        return nullptr;
    }
    std::string text = withoutTrailingSemicolons(sql);
    detail::StatementCache& kept = db->impl().connection->cursorStatements;
    StatementPtr stmt(kept.take(text).release());
    if (!stmt) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db->Handle(), text.c_str(), static_cast<int>(text.size()), &raw, &tail) != SQLITE_OK) {
            detail::failSql(db->Handle(), source);
            return nullptr;
        }
        stmt.reset(raw);
        if (!stmt || !detail::trim(tail ? std::string_view(tail) : std::string_view()).empty()) {
            detail::fail(errSql, "A cursor needs exactly one SELECT statement.", source);
            return nullptr;
        }
        if (sqlite3_column_count(stmt.get()) == 0 || !sqlite3_stmt_readonly(stmt.get())) {
            detail::fail(errSql, "A cursor needs a statement that returns rows.", source);
            return nullptr;
        }
    }
    std::unique_ptr<Cursor> cursor(
        new Cursor(std::move(db), std::move(text), std::move(parameters), std::move(stmt)));
    if (!cursor->bindParameters(cursor->m_main.get()))
        return nullptr;
    return cursor;
}

Cursor::Cursor(std::shared_ptr<Database> db, std::string sql, std::vector<Value> parameters, StatementPtr stmt)
    : m_db(std::move(db)), m_sql(std::move(sql)), m_parameters(std::move(parameters)), m_main(std::move(stmt)),
      m_current(m_main.get()), m_unsorted(m_sql), m_table(wholeTable(m_sql))
{
    readColumns();
    m_prepared = sqlite3_stmt_status(m_main.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
}

Cursor::~Cursor()
{
    if (m_main && m_db->IsOpen())
        m_db->impl().connection->cursorStatements.keep(m_sql, detail::StatementPtr(m_main.release()));
}

void Cursor::readColumns()
{
    m_names.clear();
    m_types.clear();
    m_typeDeclared.clear();
    const int count = sqlite3_column_count(m_main.get());
    for (int c = 0; c < count; ++c) {
        const char* name = sqlite3_column_name(m_main.get(), c);
        const char* declared = sqlite3_column_decltype(m_main.get(), c);
        m_names.emplace_back(name ? name : "");
        m_types.push_back(declared ? detail::parseDeclaredType(declared, false).type : dbText);
        m_typeDeclared.push_back(declared != nullptr);
    }
}

bool Cursor::bindParameters(sqlite3_stmt* stmt) const
{
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (index > sqlite3_bind_parameter_count(stmt))
            return detail::fail(errSql, "The SELECT has fewer parameters than the values given for them.", source);
        if (detail::bindValue(stmt, index, m_parameters[i]) != SQLITE_OK)
            return detail::failSql(m_db->Handle(), source);
    }
    return true;
}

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
    // A schema changed since the prepare (here or by another connection) made SQLite prepare
    // the SELECT again, perhaps with other columns: the first row shows them.
    if (m_current == m_main.get() && m_position == 0) {
        const int prepared = sqlite3_stmt_status(m_main.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
        if (prepared != m_prepared) {
            m_prepared = prepared;
            readColumns();
        }
    }
    row = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        m_atEnd = !row;
        return true;
    }
    detail::failSql(m_db->Handle(), source);
    sqlite3_reset(m_current);
    return false;
}

void Cursor::learnTypes(const Value* row)
{
    for (size_t c = 0; c < m_types.size(); ++c) {
        if (!m_typeDeclared[c] && !row[c].IsNull()) {
            m_types[c] = typeOfValue(row[c]);
            m_typeDeclared[c] = true;
        }
    }
}

void Cursor::learnTypes(const FieldView* row)
{
    for (size_t c = 0; c < m_types.size(); ++c) {
        if (!m_typeDeclared[c] && row[c].kind != FieldView::Null) {
            m_types[c] = row[c].kind == FieldView::Integer ? dbLong : row[c].kind == FieldView::Real ? dbDouble : dbText;
            m_typeDeclared[c] = true;
        }
    }
}

long Cursor::FetchEach(long maxRows, const std::function<void(const FieldView* row)>& perRow)
{
    if (!usable())
        return -1;
    long read = 0;
    std::vector<FieldView> fields;
    std::vector<Value> tailRow;
    while (read < maxRows && !m_atEnd) {
        if (m_inTail) {
            // The tail is held as values already: its rows are served as Fetch serves them.
            tailRow.clear();
            const long served = Fetch(1, tailRow);
            if (served < 0)
                return -1;
            if (served == 0)
                break;
            fields.clear();
            for (const Value& value : tailRow)
                fields.push_back(viewOf(value));
            perRow(fields.data());
            ++read;
            continue;
        }
        bool row = true;
        if (!step(row))
            return -1;
        if (!row)
            break;
        fields.resize(static_cast<size_t>(FieldCount()));   // the first step may have learned new columns
        for (size_t c = 0; c < fields.size(); ++c)
            fields[c] = columnView(m_current, static_cast<int>(c));
        learnTypes(fields.data());
        perRow(fields.data());
        ++read;
        ++m_position;
    }
    return read;
}

long Cursor::Fetch(long maxRows, std::vector<Value>& out)
{
    if (!usable())
        return -1;
    auto columns = static_cast<size_t>(FieldCount());
    long read = 0;
    bool row = true;
    while (read < maxRows && !m_atEnd) {
        if (m_inTail) {
            m_atEnd = m_tailNext >= m_tail.size();
            if (m_atEnd)
                break;
            // Each row of the tail is served once: a seek back restarts.
            const auto first = m_tail.begin() + static_cast<std::ptrdiff_t>(m_tailNext);
            out.insert(out.end(), std::make_move_iterator(first),
                       std::make_move_iterator(first + static_cast<std::ptrdiff_t>(columns)));
            m_tailNext += columns;
        } else {
            if (!step(row))
                return -1;
            if (!row)
                break;
            columns = static_cast<size_t>(FieldCount());   // the first step may have learned new columns
            for (size_t c = 0; c < columns; ++c)
                out.push_back(detail::columnValue(m_current, static_cast<int>(c)));
        }
        learnTypes(&out[out.size() - columns]);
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
    if (m_inTail) {
        if (row < m_position)
            return restartAt(row);
        m_tailNext = std::min(m_tail.size(), m_tailNext + static_cast<size_t>(row - m_position) * m_names.size());
        m_position = row;
        return true;
    }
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
    m_inTail = false;
    m_tail.clear();
    m_atEnd = false;
    if (!m_table.empty() && m_count >= 0 && row > 0 && row < m_count && m_count - row <= tailLimit && readTail(row))
        return true;
    if (row == 0) {
        sqlite3_reset(m_main.get());
        m_current = m_main.get();
    } else {
        if (!m_skipping) {
            // The offset comes after the SELECT's own parameters.
            const int offset = sqlite3_bind_parameter_count(m_main.get()) + 1;
            const std::string sql = "SELECT * FROM " + subquery(m_sql) + " LIMIT -1 OFFSET ?" + std::to_string(offset);
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(m_db->Handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
                return detail::failSql(m_db->Handle(), source);
            m_skipping.reset(raw);
            if (!bindParameters(raw))
                return false;
        }
        sqlite3_reset(m_skipping.get());
        if (sqlite3_bind_int64(m_skipping.get(), sqlite3_bind_parameter_count(m_skipping.get()), row) != SQLITE_OK)
            return detail::failSql(m_db->Handle(), source);
        m_current = m_skipping.get();
    }
    m_position = row;
    m_atEnd = false;
    return true;
}

// Rows row .. count - 1 through the table's rowid backwards, kept in their forward order. false
// (nothing recorded) when the table has no rowid or the read fails: the caller skips instead.
bool Cursor::readTail(long row)
{
    // A view has no rowid order of its own; a table without rowid fails to prepare below.
    sqlite3_stmt* kind = nullptr;
    const char* isTable = "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
    if (sqlite3_prepare_v2(m_db->Handle(), isTable, -1, &kind, nullptr) != SQLITE_OK)
        return false;
    StatementPtr check(kind);
    sqlite3_bind_text(kind, 1, m_table.c_str(), static_cast<int>(m_table.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(kind) != SQLITE_ROW)
        return false;
    const std::string sql = "SELECT * FROM " + detail::quoteIdentifier(m_table) + " ORDER BY _rowid_ DESC LIMIT ?1";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db->Handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        return false;
    StatementPtr stmt(raw);
    const int columns = sqlite3_column_count(raw);
    const long rows = m_count - row;
    if (columns != FieldCount() || sqlite3_bind_int64(raw, 1, rows) != SQLITE_OK)
        return false;
    // Each row read backwards goes straight to its place from the end: no growing, no reversing.
    const auto width = static_cast<size_t>(columns);
    m_tail.resize(static_cast<size_t>(rows) * width);
    size_t end = m_tail.size();
    while (end >= width && sqlite3_step(raw) == SQLITE_ROW) {
        end -= width;
        for (int c = 0; c < columns; ++c)
            m_tail[end + static_cast<size_t>(c)] = detail::columnValue(raw, c);
    }
    // Fewer rows than asked for (the table shrank since the count): the places left would be
    // served as rows of Nulls.
    if (end != 0 || sqlite3_step(raw) != SQLITE_DONE) {
        m_tail.clear();
        return false;
    }
    m_tailNext = 0;
    m_inTail = true;
    m_position = row;
    return true;
}

long Cursor::Count() const
{
    if (m_count >= 0 && m_db->IsOpen())
        return m_count;
    if (!usable())
        return -1;
    const std::string sql = "SELECT COUNT(*) FROM " + subquery(m_sql);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db->Handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        detail::failSql(m_db->Handle(), source);
        return -1;
    }
    StatementPtr stmt(raw);
    if (!bindParameters(raw))
        return -1;
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        detail::failSql(m_db->Handle(), source);
        return -1;
    }
    m_count = static_cast<long>(sqlite3_column_int64(stmt.get(), 0));
    return m_count;
}

std::unique_ptr<Cursor> Cursor::Sorted(const std::string& column, bool descending) const
{
    int index = -1;
    for (int i = 0; i < FieldCount() && index < 0; ++i) {
        if (detail::equalsNoCase(m_names[static_cast<size_t>(i)], column))
            index = i;
    }
    if (index < 0) {
        detail::fail(errItemNotFound, "Item not found in this collection.", source);
        return nullptr;
    }
    // From the unsorted SELECT: sorting a sorted cursor again replaces its order instead of
    // nesting one more subquery around it. Text sorts with the folding of every comparison.
    const std::string collation = detail::isTextType(FieldType(index)) ? std::string(" COLLATE ") + noCaseCollation : "";
    const std::string sql = "SELECT * FROM " + subquery(m_unsorted) + " ORDER BY " + detail::quoteIdentifier(column) +
                            collation + (descending ? " DESC" : "");
    auto sorted = Open(m_db, sql, m_parameters);
    if (sorted)
        sorted->m_unsorted = m_unsorted;
    return sorted;
}

} // namespace dao
