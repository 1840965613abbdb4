// SQL functions that the program's own SQL texts need and SQLite lacks, registered on every
// connection the database layer opens.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace dao::detail {

bool registerSqlFunctions(sqlite3* db);

// The VB-style Format of a number with a pattern such as "###,##0.00" (a point for decimals,
// a comma for thousands, never the locale); exposed for tests of the pattern rules.
std::string formatNumber(double value, std::string_view pattern);
// Format of an ISO date text ("yyyy-mm-dd[ hh:mm:ss]") with "dd-mm-yyyy", "yyyy", "mm"...;
// false when the text is no date.
bool formatDate(std::string_view isoDate, std::string_view pattern, std::string& out);

} // namespace dao::detail
