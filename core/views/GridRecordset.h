// What a grid hands out as its rows: the database, the SELECT it shows (with the order the user
// sorted on) and the values of its parameters, the exact number of rows and a fresh cursor on
// them. A small value that holds no
// rows, so an export or a host reads a million-row result through its own cursor. The empty
// handle stands for "no rows shown".
#pragma once

#include <dao/Cursor.h>
#include <dao/Dao.h>

#include <QMetaType>

#include <memory>
#include <string>
#include <vector>

namespace kpw {

class GridRecordset {
public:
    GridRecordset() = default;
    GridRecordset(std::shared_ptr<dao::Database> db, std::string sql, std::vector<dao::Value> parameters = {});

    // True for the empty handle (no database or no SQL).
    bool isNull() const { return !m_db || m_sql.empty(); }
    explicit operator bool() const { return !isNull(); }

    const std::shared_ptr<dao::Database>& Database() const { return m_db; }
    // The SELECT, including the ORDER BY of a sort.
    const std::string& SQL() const { return m_sql; }
    const std::vector<dao::Value>& Parameters() const { return m_parameters; }
    // The exact number of rows, counted once per handle; -1 for the empty handle or on a
    // failure (dao::LastError()).
    long RecordCount() const;
    // A new cursor before the first row, independent of the grid's; nullptr for the empty
    // handle or on a failure (dao::LastError()).
    std::unique_ptr<dao::Cursor> OpenCursor() const;

private:
    std::shared_ptr<dao::Database> m_db;
    std::string m_sql;
    std::vector<dao::Value> m_parameters;
    mutable long m_aantal = -1;
};

} // namespace kpw

Q_DECLARE_METATYPE(kpw::GridRecordset)
Q_DECLARE_METATYPE(std::shared_ptr<dao::Database>)
