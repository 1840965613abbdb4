// LIKE without regard to case for every letter: SQLite's like(pattern, text[, escape]) with
// "%", "_" and an escape character, on texts folded as dao/NoCase.h compares them. Registered
// over SQLite's own LIKE, which folds A to Z only; the escape and the errors are SQLite's own. "_"
// stands for one character of the text as stored, with the combining marks that follow it.
#pragma once

struct sqlite3;

namespace dao::detail {

bool registerLike(sqlite3* db);

} // namespace dao::detail
