// The values inside a criterion text: one value, or a list of values each followed by ";".
// A value that the list form would change (one holding a ";", one with blanks around it, one
// that starts with a double quote or a byte-order mark, the text "<leeg>" itself) is written
// between double quotes, inner ones doubled, so a value picked from the column comes back
// whole. A quoted part counts as quoted only in exactly that form: what the auditor types,
// "Kas" or "" with their quotes, is the value itself. The unquoted part <leeg> stands for Null
// or blank text. The criterion row, the value pick list and the selection SQL read and write
// criterion texts through here; widget-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kpw {

class CriteriumWaarden {
public:
    // The part for Null or blank text, as the pick list shows it.
    static constexpr const char* kLeeg = "<leeg>";

    // The values of a criterion text, each without its quotes. Only values followed by a ";"
    // count; with bMetLaatste the text behind the final ";" (possibly empty) is added too. An
    // empty text has no values.
    static std::vector<std::string> Lees(std::string_view sTekst, bool bMetLaatste = false);
    // The parts of a criterion text as written (quotes kept), counted as Lees counts values.
    static std::vector<std::string> Delen(std::string_view sTekst, bool bMetLaatste = false);
    // True for the part that stands for Null or blank text: <leeg> unquoted.
    static bool IsLeeg(std::string_view sDeel);
    // One value as it stands in a criterion text: between quotes where the list form needs them.
    static std::string Schrijf(std::string_view sWaarde);
    // One written value back: without its quotes when it is one quoted value, else unchanged.
    static std::string Waarde(std::string_view sDeel);
    // The text before the first ";" that separates values, as written (quotes kept).
    static std::string EersteDeel(std::string_view sTekst);
};

} // namespace kpw
