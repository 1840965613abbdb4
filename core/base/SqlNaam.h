// SQL names: a table or field name put into SQL text, such a name read back, and the names of
// the payroll database's scratch tables. Every name the core writes into SQL goes through here,
// so that a name holding quotes or brackets stays one name and can never end its quoting early.
// (The database layer below quotes the names of its own statements itself.)
#pragma once

#include <string>
#include <string_view>

namespace kpw {

// The name between double quotes, inner double quotes doubled: one identifier whatever it holds.
std::string SqlNaam(std::string_view naam);

// The name between brackets; as SqlNaam when it holds a "]", which a bracket cannot escape.
// A bracketed name that matches no column is an error, where SQLite reads a double-quoted one
// as text.
std::string SqlNaamTussenHaken(std::string_view naam);

// The name that a quoted identifier stands for: what lies between double quotes or backquotes
// (a doubled quote reads as one) or between brackets, up to the closing quote or the end of the
// text. Any other text is the name as it stands.
std::string NaamUitSql(std::string_view sql);

// The payroll database's scratch tables: emptied and filled anew for what is shown. Plain
// names, written into SQL as they stand; SQLite matches them without regard to case, and the
// selection descriptions show the two explorer tables with a capital.
namespace KladTabel {
inline constexpr char metaLoonslip[] = "_qs_metaloonslip";
inline constexpr char tempLoonstaat[] = "_qs_TempLoonstaat";
inline constexpr char tempVls[] = "_qs_tempvls";
inline constexpr char uitbetalingen[] = "_kpw_Uitbetalingen";
inline constexpr char werknemers[] = "_kpw_Werknemers";
// Not emptied by the program: the post-import pipeline numbers each employer's payments in it.
inline constexpr char betalingVolgorde[] = "_qs_BetalingVolgorde";
} // namespace KladTabel

} // namespace kpw
