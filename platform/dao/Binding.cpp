// Binding a Value to a statement parameter and reading a column into a Value.
#include "Binding.h"

#include <sqlite3.h>

namespace dao::detail {

// Binds whichever alternative the Value holds: a 64-bit integer, a double, or a string as UTF-8
// text. Any other alternative binds NULL.
int bindValue(sqlite3_stmt* stmt, int index, const Value& v)
{
    const auto& raw = v.Raw();
    if (const auto* i = std::get_if<std::int64_t>(&raw))
        return sqlite3_bind_int64(stmt, index, *i);
    if (const auto* d = std::get_if<double>(&raw))
        return sqlite3_bind_double(stmt, index, *d);
    // SQLITE_TRANSIENT has SQLite copy the bytes at once, so the string need not outlive the
    // statement.
    if (const auto* s = std::get_if<std::string>(&raw))
        return sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return sqlite3_bind_null(stmt, index);
}

Value columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return Value();
    // Text and blob columns both come back as a string of their raw bytes, with embedded zeros
    // kept. A zero-length value gives a null pointer, hence the empty fallback.
    default: {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return Value(std::string(text ? text : "", static_cast<size_t>(size)));
    }
    }
}

} // namespace dao::detail
