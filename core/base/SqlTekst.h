// Null handling of database values and the conversions that put values into SQL text as
// SQLite literals: a point for decimals, ISO dates, text quotes doubled. Written without the
// process locale.
#pragma once

#include <dao/Dao.h>

#include <optional>
#include <string>
#include <vector>

namespace kpw {

// Empty for Null or empty text; otherwise the value as text without surrounding blanks.
std::string GeefVeldTekst(const dao::Value& veld);
std::string GeefVeldTekst(const std::optional<dao::Value>& veld);
// 0 for Null; else the value as a whole 32-bit number (halves to even). nullopt when the value
// is no number or does not fit.
[[nodiscard]] std::optional<std::int32_t> NullNaarGetal(const dao::Value& waarde);
// Empty for Null; else the value as text. With bSpatie an empty result becomes one blank.
std::string NullNaarTekst(const dao::Value& waarde, bool bSpatie = false);
// Every "'" doubled, for text between single quotes in SQL.
std::string VerdubbelQuotes(std::string sTekst);
// The amount with two decimals and a point: 1234.5 gives "1234.50".
std::string BedragTekst(double dBedrag);
// The date in sDatum (day-month-year with "-" or "/", or ISO; an optional time) as the ISO
// text of an SQL date literal, without the quotes. sDatum itself becomes that ISO text.
// "" gives "" and leaves sDatum alone; a text that is no date shows "Fout" and gives "".
std::string NormaliseerDatum(std::string& sDatum);
// The same reading without a message: the ISO text of the date in sDatum, or nullopt when it is
// empty or no date.
[[nodiscard]] std::optional<std::string> IsoDatum(const std::string& sDatum);
// The pieces between the separators, matched without regard to case; "" gives no pieces.
std::vector<std::string> SplitsTekst(const std::string& sTekst, const std::string& sScheiding);

} // namespace kpw
