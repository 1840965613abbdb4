// Prepared SELECTs of closed cursors and of stored queries read as recordsets, kept per
// connection for the next use of the same text. A grid that follows another grid's current row
// opens one text again and again with other parameters, and preparing it costs more than
// reading its few rows. A kept statement is as
// good as a new one: SQLite prepares it again when the schema changed, as it would a new one
// prepared before the change was seen.
#pragma once

#include "StatementPtr.h"

#include <string>
#include <vector>

namespace dao::detail {

class StatementCache {
public:
    static constexpr size_t capacity = 16;

    // The kept statement of this text, reset and without bindings; nullptr when none is kept.
    StatementPtr take(const std::string& sql);
    // Keeps a statement; the one kept longest goes when the cache is full.
    void keep(std::string sql, StatementPtr stmt);
    // Finalizes every kept statement (before the connection closes).
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        std::string sql;
        StatementPtr stmt;
    };
    std::vector<Entry> m_entries;   // the last kept last
};

} // namespace dao::detail
