// Registration of the comparison without regard to case (dao/NoCase.h) on a connection: the
// collation and the LIKE that overrides SQLite's own, which folds A to Z only.
#pragma once

struct sqlite3;

namespace dao::detail {

bool registerNoCase(sqlite3* db);

} // namespace dao::detail
