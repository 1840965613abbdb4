// Value: the Null-able variant of field and parameter values, and its locale-free conversions.
#include "SqlText.h"

#include <dao/Dao.h>

#include <cmath>

namespace dao {

// Reals round to the nearest integer with halves away from zero (2.5 gives 3, -2.5 gives -3), and
// NaN or infinity gives 0.
std::int64_t Value::AsInt64() const
{
    if (const auto* i = std::get_if<std::int64_t>(&m_v))
        return *i;
    if (const auto* d = std::get_if<double>(&m_v))
        return std::isfinite(*d) ? static_cast<std::int64_t>(std::llround(*d)) : 0;
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        // Integer text is parsed first, so a long integer keeps digits that a double would lose;
        // only then is it read as a real, so "7.6" gives 8.
        if (const auto i = detail::parseInteger(*s))
            return *i;
        if (const auto d = detail::parseReal(*s))
            return std::isfinite(*d) ? static_cast<std::int64_t>(std::llround(*d)) : 0;
    }
    return 0;
}

double Value::AsDouble() const
{
    if (const auto* i = std::get_if<std::int64_t>(&m_v))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&m_v))
        return *d;
    // Text that parses as no number gives 0.0.
    if (const auto* s = std::get_if<std::string>(&m_v))
        return detail::parseReal(*s).value_or(0.0);
    return 0.0;
}

std::string Value::AsText() const
{
    if (const auto* i = std::get_if<std::int64_t>(&m_v))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&m_v))
        return detail::formatReal(*d);
    if (const auto* s = std::get_if<std::string>(&m_v))
        return *s;
    // Null gives "".
    return {};
}

} // namespace dao
