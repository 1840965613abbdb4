// The rows an export reads: a database and the SELECT of what a grid shows (its sort included).
// The exports open a cursor of their own on it, so the grid's current row does not move, and
// take the exact row count from it. An empty source (no database) stands for "no recordset".
#pragma once

#include <dao/Cursor.h>
#include <dao/Dao.h>

#include <memory>
#include <string>

namespace kpw {

struct RijenBron {
    std::shared_ptr<dao::Database> database;
    std::string sql;

    bool isGezet() const { return database != nullptr; }
    // A fresh cursor before the first row; nullptr with dao::LastError() set on failure.
    std::unique_ptr<dao::Cursor> openCursor() const;
    // The exact number of rows (COUNT(*)); -1 on failure or without a source.
    long aantal() const;
};

} // namespace kpw
