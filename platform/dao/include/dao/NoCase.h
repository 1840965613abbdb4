// Text compared without regard to case for every letter, not only for A to Z: two texts are
// equal when decomposing, Unicode full case folding and decomposing again make them the same
// ("Émile" = "émile", "Straße" = "STRASSE", "é" = "e" with a combining accent). They are ordered
// by that folded form without accents first ("Çelik" among the C's, before "van den Berg"),
// then by the folded form, composed (NFC), in code point order; ASCII texts order as SQLite's NOCASE orders them.
// A byte that starts no well-formed UTF-8 sequence is a character of its own, after every other,
// so the order is total for any bytes. Every connection of the database layer registers it as
// the collation named by noCaseCollation and as LIKE, so "=", "<>", IN, DISTINCT, ORDER BY and
// LIKE can all agree; stored schemas keep their NOCASE.
#pragma once

#include <string>
#include <string_view>

namespace dao {

// The collation's name in SQL: "col COLLATE UNICODE_NOCASE = 'x'".
inline constexpr const char* noCaseCollation = "UNICODE_NOCASE";
// The longest LIKE pattern (in bytes) that LIKE accepts, as SQLite's own.
inline constexpr long likePatternLimit = 50000;

// The full case folding of a UTF-8 text (not decomposed); ill-formed bytes are kept as they are.
std::string FoldCase(std::string_view text);
// Negative, 0 or positive as a sorts before, equal to or after b without regard to case.
int CompareNoCase(std::string_view a, std::string_view b);
// A key whose byte order is CompareNoCase's order (equal keys for equal texts), for sorting
// many texts that are compared often.
std::string SortKey(std::string_view text);

} // namespace dao
