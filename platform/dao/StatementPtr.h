// An owned prepared statement, finalized when let go.
#pragma once

#include <memory>

struct sqlite3_stmt;

namespace dao::detail {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

} // namespace dao::detail
