// The private state of a Recordset, and how the database and query definitions make one.
// Rows are read into memory when the recordset opens; a recordset of one table keeps each
// row's rowid so that AddNew, Edit and Delete write through to the table.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

#include <unordered_map>

namespace dao {

namespace detail {

struct RecordsetRow {
    std::int64_t rowid = 0;
    bool deleted = false;
    std::vector<Value> values;
};

struct RecordsetColumns {
    std::vector<std::string> names;
    std::vector<int> types;
    std::unordered_map<std::string, int> byLowerName;   // first column of each name
};

// Shared between a recordset and its clones.
struct RecordsetRows {
    std::vector<RecordsetRow> rows;
    long live = 0;
};

// Reads every row of stmt, which stays the caller's. editableTable: the table a table or dynaset
// recordset edits, its statement selecting _rowid_ first. nullptr with the error recorded.
std::unique_ptr<Recordset> loadRecordset(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt,
                                         int type, const std::string& editableTable, const char* source);

} // namespace detail

struct Recordset::Impl {
    enum class EditMode { None, AddNew, Edit };

    std::shared_ptr<detail::Connection> connection;
    int type = dbOpenDynaset;
    std::string table;                                  // editable when not empty
    std::shared_ptr<const detail::RecordsetColumns> columns;
    std::shared_ptr<detail::RecordsetRows> data;
    long position = -1;                                 // -1 before the first row
    long furthest = -1;                                 // furthest position visited
    bool closed = false;
    EditMode editMode = EditMode::None;
    std::vector<std::optional<Value>> buffer;
};

} // namespace dao
