// Recordset: rows of a table, stored query or SQL text with DAO's cursor (BOF/EOF, Move*),
// and AddNew/Edit/Update/Delete on the rows of one table, written through at once.
#include "RecordsetImpl.h"

#include "Binding.h"
#include "ColumnType.h"
#include "Conversion.h"
#include "ErrorState.h"
#include "SqlText.h"

#include <sqlite3.h>

namespace dao {

namespace {
// Source name reported with every recordset failure in this file.
constexpr const char* source = "DAO.Recordset";

// Records errNoCurrentRecord and returns false, so callers can write return noCurrentRecord().
bool noCurrentRecord() { return detail::fail(errNoCurrentRecord, "No current record.", source); }

// Takes the type of the first integer, real or text value found in the column, skipping NULL and
// blob values. Example: NULL, then 3.5, then 7 gives dbDouble. A column with no such value is
// treated as text.
int inferredType(const std::vector<detail::RecordsetRow>& rows, size_t column)
{
    for (const auto& row : rows) {
        const Value& v = row.values[column];
        if (v.IsInteger())
            return dbLong;
        if (v.IsReal())
            return dbDouble;
        if (v.IsText())
            return dbText;
    }
    return dbText;
}

// With withRowid, column 0 holds the rowid and the values start at column 1. Always returns true.
bool readRow(sqlite3_stmt* stmt, bool withRowid, detail::RecordsetRow& row)
{
    const int first = withRowid ? 1 : 0;
    const int count = sqlite3_column_count(stmt);
    row.rowid = withRowid ? sqlite3_column_int64(stmt, 0) : 0;
    row.values.clear();
    row.values.reserve(static_cast<size_t>(count - first));
    for (int c = first; c < count; ++c)
        row.values.push_back(detail::columnValue(stmt, c));
    return true;
}
}

namespace detail {

// Steps the statement to the end and caches every row at once. A non-empty editableTable means the
// statement's first column is the rowid, which is kept out of the field list and used for writes.
// Columns without a declared type get one inferred from the loaded rows.
std::unique_ptr<Recordset> loadRecordset(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt,
                                         int type, const std::string& editableTable, const char* src)
{
    // An action query returns no columns; stepping it here would run it.
    if (sqlite3_column_count(stmt) == 0) {
        fail(errInvalidOperation, "Invalid operation: an action query cannot be opened as a recordset.", src);
        return nullptr;
    }
    auto impl = std::make_unique<Recordset::Impl>();
    const bool withRowid = !editableTable.empty();
    auto columns = std::make_shared<RecordsetColumns>();
    const int count = sqlite3_column_count(stmt);
    for (int c = withRowid ? 1 : 0; c < count; ++c) {
        const char* name = sqlite3_column_name(stmt, c);
        const char* declared = sqlite3_column_decltype(stmt, c);
        columns->names.emplace_back(name ? name : "");
        columns->types.push_back(declared ? parseDeclaredType(declared, false).type : -1);
        // emplace keeps the first of two columns with the same name. In a join with two "id"
        // columns, "id" finds the first one.
        columns->byLowerName.emplace(lower(columns->names.back()), static_cast<int>(columns->names.size() - 1));
    }
    auto data = std::make_shared<RecordsetRows>();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        data->rows.emplace_back();
        readRow(stmt, withRowid, data->rows.back());
    }
    // An error part way through discards the rows read so far.
    if (rc != SQLITE_DONE) {
        failSql(connection->db, src);
        return nullptr;
    }
    data->live = static_cast<long>(data->rows.size());
    for (size_t c = 0; c < columns->types.size(); ++c)
        if (columns->types[c] < 0)
            columns->types[c] = inferredType(data->rows, c);

    impl->connection = std::move(connection);
    impl->type = type;
    impl->table = editableTable;
    impl->columns = std::move(columns);
    impl->data = std::move(data);
    // The cursor starts on row 0, or at -1 when there are no rows. furthest records the highest
    // row visited, which RecordCount counts up to.
    impl->position = impl->data->rows.empty() ? -1 : 0;
    impl->furthest = impl->position;
    return std::make_unique<Recordset>(std::move(impl));
}

} // namespace detail

Recordset::Recordset(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Recordset::~Recordset() = default;

namespace {

long rowCount(const Recordset::Impl& r) { return static_cast<long>(r.data->rows.size()); }

bool isLive(const Recordset::Impl& r, long p) { return p >= 0 && p < rowCount(r) && !r.data->rows[static_cast<size_t>(p)].deleted; }

bool usable(const Recordset::Impl& r)
{
    return r.closed ? detail::fail(errNotOpen, "Object invalid or no longer set.", source) : true;
}

// Any move ends a pending AddNew or Edit; GetValue ignores the buffer from then on. furthest is
// clamped to the last index, so moving to EOF (p equal to the row count) counts no row beyond the
// end.
void moveTo(Recordset::Impl& r, long p)
{
    r.position = p;
    r.furthest = std::max(r.furthest, std::min(p, rowCount(r) - 1));
    r.editMode = Recordset::Impl::EditMode::None;
}

// Skips deleted rows in the direction of step. When no live row remains, the result is -1 or the
// row count.
long nextLive(const Recordset::Impl& r, long p, int step)
{
    while (p >= 0 && p < rowCount(r) && r.data->rows[static_cast<size_t>(p)].deleted)
        p += step;
    return p;
}

std::optional<int> columnIndex(const Recordset::Impl& r, const std::string& name)
{
    const auto& byName = r.columns->byLowerName;
    auto it = byName.find(detail::lower(name));
    if (it == byName.end()) {
        // "Table.Field" finds the field, as DAO names the columns of a join.
        const auto dot = name.rfind('.');
        if (dot != std::string::npos)
            it = byName.find(detail::lower(name.substr(dot + 1)));
    }
    if (it == byName.end()) {
        detail::fail(errItemNotFound, "Item not found in this collection.", source);
        return std::nullopt;
    }
    return it->second;
}

// Reads the row back from the table so the cache holds what was actually stored, including
// defaults for columns the insert left unset.
bool reloadRow(Recordset::Impl& r, std::int64_t rowid, detail::RecordsetRow& row)
{
    const std::string sql = "SELECT _rowid_, * FROM " + detail::quoteIdentifier(r.table) + " WHERE _rowid_ = ?";
    auto stmt = r.connection->prepareOne(sql, source);
    if (!stmt)
        return false;
    sqlite3_bind_int64(stmt.get(), 1, rowid);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return detail::failSql(r.connection->db, source);
    return readRow(stmt.get(), true, row);
}

bool runWithBuffer(Recordset::Impl& r, const std::string& sql, const std::vector<int>& columns,
                   std::optional<std::int64_t> rowid)
{
    auto stmt = r.connection->prepareOne(sql, source);
    if (!stmt)
        return false;
    // Parameters are bound in the order the columns were collected, and the rowid goes last for
    // the WHERE clause.
    int index = 1;
    for (int c : columns)
        detail::bindValue(stmt.get(), index++, *r.buffer[static_cast<size_t>(c)]);
    if (rowid)
        sqlite3_bind_int64(stmt.get(), index, *rowid);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        return detail::failSql(r.connection->db, source);
    return true;
}

bool insertBuffer(Recordset::Impl& r)
{
    std::vector<int> set;
    std::string names, marks;
    // Only columns set in the buffer are written. With none set, the row is inserted with DEFAULT
    // VALUES.
    for (size_t c = 0; c < r.buffer.size(); ++c) {
        if (!r.buffer[c])
            continue;
        set.push_back(static_cast<int>(c));
        names += (names.empty() ? "" : ", ") + detail::quoteIdentifier(r.columns->names[c]);
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string table = detail::quoteIdentifier(r.table);
    const std::string sql = set.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                        : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    if (!runWithBuffer(r, sql, set, std::nullopt))
        return false;
    detail::RecordsetRow row;
    if (!reloadRow(r, sqlite3_last_insert_rowid(r.connection->db), row))
        return false;
    // The new row is appended at the end of the cached rows, whatever order the query used.
    r.data->rows.push_back(std::move(row));
    ++r.data->live;
    return true;
}

bool updateBuffer(Recordset::Impl& r)
{
    auto& row = r.data->rows[static_cast<size_t>(r.position)];
    std::vector<int> set;
    std::string assignments;
    for (size_t c = 0; c < r.buffer.size(); ++c) {
        if (!r.buffer[c])
            continue;
        set.push_back(static_cast<int>(c));
        assignments += (assignments.empty() ? "" : ", ") + detail::quoteIdentifier(r.columns->names[c]) + " = ?";
    }
    // An Edit that set no field writes nothing and still succeeds.
    if (set.empty())
        return true;
    const std::string sql = "UPDATE " + detail::quoteIdentifier(r.table) + " SET " + assignments + " WHERE _rowid_ = ?";
    return runWithBuffer(r, sql, set, row.rowid) && reloadRow(r, row.rowid, row);
}

// The recordset edits one table, is open, and (for Edit and Delete) has a current row.
bool editable(const Recordset::Impl& r, bool needsCurrentRow)
{
    if (!usable(r) || !r.connection->checkOpen(source))
        return false;
    if (r.table.empty())
        return detail::fail(errReadOnly, "Cannot update. Database or object is read-only.", source);
    // noCurrentRecord() returns false, so a missing current row ends the check with that error
    // recorded.
    return !needsCurrentRow || isLive(r, r.position) || noCurrentRecord();
}

} // namespace

// With no live rows, BOF and EOF are both true even if the position still points at a deleted row.
bool Recordset::IsBOF() const { return m_impl->closed || m_impl->data->live == 0 || m_impl->position < 0; }

bool Recordset::IsEOF() const
{
    return m_impl->closed || m_impl->data->live == 0 || m_impl->position >= rowCount(*m_impl);
}

bool Recordset::MoveFirst()
{
    if (!usable(*m_impl))
        return false;
    const long p = nextLive(*m_impl, 0, 1);
    // With every row deleted, p equals the row count, and the position stays where it was.
    if (p >= rowCount(*m_impl))
        return noCurrentRecord();
    moveTo(*m_impl, p);
    return true;
}

bool Recordset::MoveLast()
{
    if (!usable(*m_impl))
        return false;
    const long p = nextLive(*m_impl, rowCount(*m_impl) - 1, -1);
    if (p < 0)
        return noCurrentRecord();
    moveTo(*m_impl, p);
    // Marks every row as visited, so RecordCount then counts all live rows.
    m_impl->furthest = rowCount(*m_impl) - 1;
    return true;
}

bool Recordset::MoveNext()
{
    if (!usable(*m_impl))
        return false;
    if (IsEOF())
        return noCurrentRecord();
    // From the last live row this lands on the row count, which is EOF. Example: rows 0 to 2 with
    // row 2 deleted; from 1 the move reaches 3.
    moveTo(*m_impl, nextLive(*m_impl, m_impl->position + 1, 1));
    return true;
}

bool Recordset::MovePrevious()
{
    if (!usable(*m_impl))
        return false;
    if (IsBOF())
        return noCurrentRecord();
    // When no live row precedes the current one, the cursor lands on -1 (BOF).
    moveTo(*m_impl, std::max(-1L, nextLive(*m_impl, m_impl->position - 1, -1)));
    return true;
}

long Recordset::RecordCount() const
{
    if (m_impl->closed)
        return 0;
    // Other recordset types count only the live rows up to furthest. A fresh recordset of 10 rows
    // reports 1 until MoveLast.
    if (m_impl->type == dbOpenTable)
        return m_impl->data->live;
    long count = 0;
    for (long p = 0; p <= m_impl->furthest && p < rowCount(*m_impl); ++p)
        count += m_impl->data->rows[static_cast<size_t>(p)].deleted ? 0 : 1;
    return count;
}

// Zero-based position among live rows only, with deleted rows before it skipped; -1 without a
// current row.
long Recordset::AbsolutePosition() const
{
    if (!isLive(*m_impl, m_impl->position))
        return -1;
    long count = 0;
    for (long p = 0; p < m_impl->position; ++p)
        count += m_impl->data->rows[static_cast<size_t>(p)].deleted ? 0 : 1;
    return count;
}

int Recordset::FieldCount() const { return static_cast<int>(m_impl->columns->names.size()); }

std::string Recordset::FieldName(int index) const
{
    return index >= 0 && index < FieldCount() ? m_impl->columns->names[static_cast<size_t>(index)] : std::string();
}

int Recordset::FieldType(int index) const
{
    return index >= 0 && index < FieldCount() ? m_impl->columns->types[static_cast<size_t>(index)] : dbText;
}

std::optional<Value> Recordset::GetValue(const std::string& name) const
{
    if (!usable(*m_impl))
        return std::nullopt;
    const auto index = columnIndex(*m_impl, name);
    return index ? GetValue(*index) : std::nullopt;
}

// During AddNew or Edit a buffered value wins. An unset field of a new record reads as Null, and
// otherwise the cached current row is read.
std::optional<Value> Recordset::GetValue(int index) const
{
    if (!usable(*m_impl))
        return std::nullopt;
    if (index < 0 || index >= FieldCount()) {
        detail::fail(errItemNotFound, "Item not found in this collection.", source);
        return std::nullopt;
    }
    const auto column = static_cast<size_t>(index);
    if (m_impl->editMode != Impl::EditMode::None && m_impl->buffer[column])
        return *m_impl->buffer[column];
    if (m_impl->editMode == Impl::EditMode::AddNew)
        return Value();
    if (!isLive(*m_impl, m_impl->position)) {
        noCurrentRecord();
        return std::nullopt;
    }
    return m_impl->data->rows[static_cast<size_t>(m_impl->position)].values[column];
}

bool Recordset::AddNew()
{
    if (!editable(*m_impl, false))
        return false;
    // One empty slot per field; only the fields set before Update are written.
    m_impl->buffer.assign(m_impl->columns->names.size(), std::nullopt);
    m_impl->editMode = Impl::EditMode::AddNew;
    return true;
}

bool Recordset::Edit()
{
    if (!editable(*m_impl, true))
        return false;
    m_impl->buffer.assign(m_impl->columns->names.size(), std::nullopt);
    m_impl->editMode = Impl::EditMode::Edit;
    return true;
}

bool Recordset::SetValue(const std::string& name, const Value& v)
{
    if (!usable(*m_impl))
        return false;
    if (m_impl->editMode == Impl::EditMode::None)
        return detail::fail(errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.", source);
    const auto index = columnIndex(*m_impl, name);
    if (!index)
        return false;
    Value converted;
    // Converts to the column's declared or inferred type before the value enters the buffer.
    if (!detail::convertToType(m_impl->columns->types[static_cast<size_t>(*index)], v, converted))
        return detail::failConversion(source);
    m_impl->buffer[static_cast<size_t>(*index)] = std::move(converted);
    return true;
}

bool Recordset::Update()
{
    if (!usable(*m_impl) || !m_impl->connection->checkOpen(source))
        return false;
    const Impl::EditMode mode = m_impl->editMode;
    if (mode == Impl::EditMode::None)
        return detail::fail(errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.", source);
    // Checked again here because the current row can be deleted after Edit, for example through a
    // clone that shares the rows.
    if (mode == Impl::EditMode::Edit && !isLive(*m_impl, m_impl->position))
        return noCurrentRecord();
    const bool ok = mode == Impl::EditMode::AddNew ? insertBuffer(*m_impl) : updateBuffer(*m_impl);
    // On failure the mode and buffer are kept, so the caller can correct a field and call Update
    // again.
    if (ok) {
        m_impl->editMode = Impl::EditMode::None;
        m_impl->buffer.clear();
    }
    return ok;
}

bool Recordset::Delete()
{
    if (!editable(*m_impl, true))
        return false;
    auto& row = m_impl->data->rows[static_cast<size_t>(m_impl->position)];
    auto stmt = m_impl->connection->prepareOne(
        "DELETE FROM " + detail::quoteIdentifier(m_impl->table) + " WHERE _rowid_ = ?", source);
    if (!stmt)
        return false;
    sqlite3_bind_int64(stmt.get(), 1, row.rowid);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        return detail::failSql(m_impl->connection->db, source);
    // The row stays in the cache, marked deleted, and the cursor stays on it. GetValue reports no
    // current record until the next move.
    row.deleted = true;
    --m_impl->data->live;
    m_impl->editMode = Impl::EditMode::None;
    return true;
}

std::unique_ptr<Recordset> Recordset::Clone() const
{
    if (!usable(*m_impl))
        return nullptr;
    // The copy shares the loaded rows with the original, so deletions and added rows show in both.
    auto impl = std::make_unique<Impl>(*m_impl);
    impl->editMode = Impl::EditMode::None;
    impl->buffer.clear();
    // A clone starts on the first live row, or at -1 when there is none.
    impl->position = nextLive(*impl, 0, 1);
    if (impl->position >= rowCount(*impl))
        impl->position = -1;
    // The rows the original has already counted stay counted in the clone.
    impl->furthest = std::max(m_impl->furthest, impl->position);
    return std::make_unique<Recordset>(std::move(impl));
}

void Recordset::Close()
{
    m_impl->closed = true;
    m_impl->editMode = Impl::EditMode::None;
    // Gives this recordset a new empty row set instead of clearing the shared one, so clones keep
    // their rows.
    m_impl->data = std::make_shared<detail::RecordsetRows>();
    m_impl->position = -1;
}

} // namespace dao
