// What a database file holds, in a form two states can be compared by: per table (and per
// index, view and trigger) its definition, row count and a digest of every value in row order.
// Read through sqlite3 itself, so a half-written state shows as it would to any program.
#pragma once

#include <map>
#include <string>

struct DatabaseInhoud {
    // Per object name: "<sql> | <rows> rows | <digest>" (rows and digest for tables only).
    std::map<std::string, std::string> objecten;
    // The result of PRAGMA integrity_check ("ok" for a sound file), or the open failure.
    std::string integriteit;
};

// Opens the file read-write (so a hot journal or log is recovered first) and reads it whole.
DatabaseInhoud leesInhoud(const std::string& pad);
