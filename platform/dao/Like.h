// LIKE without regard to case for every letter: SQLite's like(pattern, text[, escape]) with
// "%", "_" and an escape character, on texts folded as dao/NoCase.h folds them. Registered over
// SQLite's own LIKE, which folds A to Z only.
#pragma once

#include <string_view>

struct sqlite3;

namespace dao::detail {

bool registerLike(sqlite3* db);

// Whether text matches pattern, both folded already; escape is 0 when there is none. "_"
// stands for one character (a whole UTF-8 sequence).
bool likeMatches(std::string_view pattern, std::string_view text, char escape);

} // namespace dao::detail
