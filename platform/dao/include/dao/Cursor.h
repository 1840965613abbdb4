// A forward cursor over one SELECT, for grids that read a large result in blocks: one prepared
// statement kept open and stepped forward, the column names and declared DAO types, an exact
// row count on demand and a jump to a far row. It belongs to the database layer (no Qt), borrows
// the database's connection and fails with 3420 once that database is closed.
#pragma once

#include <dao/Dao.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace dao {

class Cursor {
public:
    // A field of the row being read, without a copy: a text points into the engine and is
    // valid only while the row is handed over.
    struct FieldView {
        enum Kind { Null, Integer, Real, Text };
        Kind kind = Null;
        std::int64_t integer = 0;
        double real = 0;
        std::string_view text;

        Value ToValue() const;
    };

    // A cursor on a SELECT text (one statement; a trailing ";" is allowed), positioned before
    // its first row, with `parameters` bound to its parameters in order (those left over stay
    // Null). nullptr with LastError() set when the text does not prepare or the database is
    // closed. The statement of a closed cursor is kept for the next one on the same text.
    static std::unique_ptr<Cursor> Open(std::shared_ptr<Database> db, const std::string& sql,
                                        std::vector<Value> parameters = {});
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const std::string& SQL() const { return m_sql; }
    // The values bound to SQL()'s parameters.
    const std::vector<Value>& Parameters() const { return m_parameters; }
    int FieldCount() const { return static_cast<int>(m_names.size()); }
    // "" for an index out of range.
    std::string FieldName(int index) const;
    // The DAO type as Recordset::FieldType gives it: from the column's declared type, else from
    // the first value read (dbText until then); dbText for an index out of range.
    int FieldType(int index) const;

    // Index of the row that the next Fetch returns.
    long Position() const { return m_position; }
    // True once a Fetch found no further row.
    bool AtEnd() const { return m_atEnd; }

    // Appends up to maxRows rows to out, FieldCount() values per row, row after row. Returns the
    // number of rows read (fewer than maxRows at the end); -1 on failure, with out keeping the
    // rows read before it.
    long Fetch(long maxRows, std::vector<Value>& out);
    // Reads up to maxRows rows as Fetch does, but hands each row's FieldCount() fields to perRow
    // where they lie instead of copying them into values: the path for reading every row once.
    // Returns the number of rows read; -1 on failure.
    long FetchEach(long maxRows, const std::function<void(const FieldView* row)>& perRow);
    // Places the cursor before row `row` (0-based). A short step forward steps the open
    // statement; any other move restarts the rows at `row` in one statement that skips the rows
    // before it without reading them, or, on a whole table whose count is known, reads the rows
    // from `row` to the end backwards from the last one. A row beyond the end gives an empty
    // Fetch.
    [[nodiscard]] bool Seek(long row);
    // The exact number of rows: a COUNT(*) over the same SELECT, run once. -1 on failure.
    long Count() const;
    // A new cursor on the same rows ordered by the named column (quoted, so any name works),
    // text without regard to case for every letter (dao/NoCase.h). Sorting a sorted cursor
    // orders the original rows anew: the SQL never nests. nullptr with LastError() set when the
    // column is unknown or the SQL fails.
    std::unique_ptr<Cursor> Sorted(const std::string& column, bool descending) const;

    // Rows stepped over by Seek without reading them; a far Seek costs less than this.
    static constexpr long stepLimit = 8192;
    // Rows at most read backwards from the end of a whole table by Seek.
    static constexpr long tailLimit = 8192;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    Cursor(std::shared_ptr<Database> db, std::string sql, std::vector<Value> parameters, StatementPtr stmt);
    void readColumns();
    bool usable() const;
    // Binds the values to ?1, ?2, ... of stmt; false with LastError() set.
    bool bindParameters(sqlite3_stmt* stmt) const;
    bool step(bool& row);
    bool restartAt(long row);
    bool readTail(long row);
    void learnTypes(const Value* row);
    void learnTypes(const FieldView* row);

    std::shared_ptr<Database> m_db;
    std::string m_sql;                 // without a trailing ";"
    std::vector<Value> m_parameters;
    int m_prepared = 0;                // times SQLite prepared m_main again for a changed schema
    StatementPtr m_main;               // the SELECT itself
    StatementPtr m_skipping;           // the same rows from a bound offset, prepared on first use
    sqlite3_stmt* m_current = nullptr; // the one of the two being stepped
    std::vector<std::string> m_names;
    std::vector<int> m_types;
    std::vector<bool> m_typeDeclared;
    long m_position = 0;
    bool m_atEnd = false;
    std::string m_unsorted;            // the SELECT before any Sorted
    std::string m_table;               // set when the SELECT is all of one table in stored order
    mutable long m_count = -1;
    // Rows from m_position to the end, read backwards from the last and served from here.
    std::vector<Value> m_tail;
    size_t m_tailNext = 0;
    bool m_inTail = false;
};

} // namespace dao
