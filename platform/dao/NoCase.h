// Registration of the comparison without regard to case (dao/NoCase.h) on a connection: the
// collation and the LIKE that overrides SQLite's own, which folds A to Z only.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace dao::detail {

bool registerNoCase(sqlite3* db);
// FoldCase into a buffer that the caller reuses.
void foldCaseInto(std::string_view text, std::string& out);

} // namespace dao::detail
