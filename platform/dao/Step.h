// Running a prepared statement one step. Every statement of the database layer is stepped here.
#pragma once

struct sqlite3_stmt;

namespace dao::detail {

// sqlite3_step with the upper halves of the AVX registers cleared first. Drawing code of the
// window can leave them in use; SQLite's plain SSE instructions then wait on them at every
// value it converts, and a sort of a million rows after a repaint takes a fifth longer.
int step(sqlite3_stmt* stmt);

} // namespace dao::detail
