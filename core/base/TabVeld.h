// A text as one field of the tab-separated text the clipboard exports write: a field holding a
// TAB or a line break, or starting with a double quote, is enclosed in double quotes with its
// inner ones doubled, as spreadsheets read tab-separated text, so it stays one field of one
// line. The records' fields, the column captions and the values of an export's heading all go
// through here.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kpw {

// Appends the text as one field: as it is, or quoted when it would break the table.
void alsVeld(std::string_view tekst, std::string& uit);
// The same for a value of a heading.
QString alsVeld(const QString& tekst);

} // namespace kpw
