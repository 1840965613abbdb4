// Small text helpers of the database layer: identifier and literal quoting, comparison
// without regard to ASCII case, and locale-free number parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dao::detail {

std::string quoteIdentifier(std::string_view name);   // "name" with inner quotes doubled
std::string quoteLiteral(std::string_view text);      // 'text' with inner quotes doubled
std::string lower(std::string_view text);             // ASCII only, as SQLite's NOCASE
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
std::string_view trim(std::string_view text);

// The whole text (blanks around it allowed) as a number, without the locale.
std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<double> parseReal(std::string_view text);
std::string formatReal(double v);                     // shortest text that reads back the same

} // namespace dao::detail
