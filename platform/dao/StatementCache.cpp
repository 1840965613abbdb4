// The cursor statements kept per connection; see StatementCache.h.
#include "StatementCache.h"

#include <sqlite3.h>

#include <algorithm>

namespace dao::detail {

StatementPtr StatementCache::take(const std::string& sql)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&sql](const Entry& e) { return e.sql == sql; });
    if (it == m_entries.end())
        return nullptr;
    StatementPtr stmt = std::move(it->stmt);
    m_entries.erase(it);
    return stmt;
}

void StatementCache::keep(std::string sql, StatementPtr stmt)
{
    if (!stmt)
        return;
    // A reset statement holds no read transaction: keeping it blocks no writer or checkpoint.
    sqlite3_reset(stmt.get());
    sqlite3_clear_bindings(stmt.get());
    if (m_entries.size() >= capacity)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({std::move(sql), std::move(stmt)});
}

} // namespace dao::detail
