// Value conversion on assignment to a typed field or parameter. Numbers are parsed without the
// locale; dates are kept as ISO text and also accepted as dd-mm-yyyy; Null passes unchanged.
#include "Conversion.h"

#include "ColumnType.h"
#include "ErrorState.h"
#include "SqlText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace dao::detail {

namespace {

// Any value that is not text counts as true when it is nonzero. Text is trimmed and may be true,
// yes or on, or false, no or off, in any case. Otherwise it is read as a number by parseReal, so
// "2.5" gives true and "0" gives false. A text that is none of these is refused.
bool toBoolean(const Value& in, Value& out)
{
    if (!in.IsText()) {
        out = Value(in.AsDouble() != 0.0);
        return true;
    }
    const std::string_view t = trim(in.AsText());
    if (equalsNoCase(t, "true") || equalsNoCase(t, "yes") || equalsNoCase(t, "on")) {
        out = Value(true);
        return true;
    }
    if (equalsNoCase(t, "false") || equalsNoCase(t, "no") || equalsNoCase(t, "off")) {
        out = Value(false);
        return true;
    }
    const auto number = parseReal(t);
    if (!number)
        return false;
    out = Value(*number != 0.0);
    return true;
}

// Reals round to the nearest integer with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
// Text is tried as an integer first and then as a real rounded the same way. A text that parseReal
// reads as infinite or NaN is refused.
bool toInteger(const Value& in, Value& out)
{
    if (in.IsInteger()) {
        out = in;
        return true;
    }
    if (in.IsReal()) {
        out = Value(static_cast<long long>(std::llround(in.AsDouble())));
        return true;
    }
    const std::string text = in.AsText();
    if (const auto i = parseInteger(text)) {
        out = Value(static_cast<long long>(*i));
        return true;
    }
    const auto d = parseReal(text);
    if (!d || !std::isfinite(*d))
        return false;
    out = Value(static_cast<long long>(std::llround(*d)));
    return true;
}

// Only text is parsed. Integers and other values pass unchanged.
bool toReal(const Value& in, Value& out)
{
    if (!in.IsText()) {
        out = in;
        return true;
    }
    const auto d = parseReal(in.AsText());
    if (!d)
        return false;
    out = Value(*d);
    return true;
}

// Gives the int read from the n characters at pos, or -1 when they run past the end or do not all
// belong to the number.
int digits(std::string_view t, size_t pos, size_t n)
{
    int v = -1;
    if (pos + n <= t.size()) {
        const auto r = std::from_chars(t.data() + pos, t.data() + pos + n, v);
        if (r.ec != std::errc() || r.ptr != t.data() + pos + n)
            v = -1;
    }
    return v;
}

// February is given 29 days in the table, and the leap test then cuts it to 28. So 2024-02-29 and
// 2000-02-29 pass, but 1900-02-29 fails because 1900 divides by 100 and not by 400.
bool validDay(int y, int m, int d)
{
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > days[m - 1])
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d <= 28 || leap;
}

// Text in yyyy-mm-dd or dd-mm-yyyy form is rewritten as yyyy-mm-dd, and a trailing time is kept as
// given. For example, "05-03-2021 14:30" becomes "2021-03-05 14:30".
bool toDate(const Value& in, Value& out)
{
    if (!in.IsText()) {
        out = in;
        return true;
    }
    const std::string text(trim(in.AsText()));
    int y, m, d;
    std::string rest;
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
        rest = text.substr(10);
    } else if (text.size() >= 10 && text[2] == '-' && text[5] == '-') {
        d = digits(text, 0, 2), m = digits(text, 3, 2), y = digits(text, 6, 4);
        rest = text.substr(10);
    } else {
        return false;
    }
    // A bad digit group gives -1, which the range checks in validDay refuse.
    if (!validDay(y, m, d))
        return false;
    const std::string_view time = trim(rest);
    // The time is checked only for two digit pairs around a colon at its start. Anything after
    // them is kept unchecked.
    if (!time.empty() && !(time.size() >= 5 && time[2] == ':' && digits(time, 0, 2) >= 0 && digits(time, 3, 2) >= 0))
        return false;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    out = Value(time.empty() ? std::string(buf) : std::string(buf) + " " + std::string(time));
    return true;
}
}

// Null passes for every type. Text types turn any other value into its text. Types not listed here
// pass unchanged.
bool convertToType(int daoType, const Value& in, Value& out)
{
    if (in.IsNull()) {
        out = in;
        return true;
    }
    switch (daoType) {
    case dbBoolean:
        return toBoolean(in, out);
    case dbByte: case dbInteger: case dbLong: case dbBigInt:
        return toInteger(in, out);
    case dbCurrency: case dbSingle: case dbDouble: case dbNumeric: case dbDecimal: case dbFloat:
        return toReal(in, out);
    case dbDate: case dbTimeStamp:
        return toDate(in, out);
    case dbText: case dbMemo: case dbChar:
        out = in.IsText() ? in : Value(in.AsText());
        return true;
    default:
        out = in;
        return true;
    }
}

// Records errTypeConversion and returns what fail returns. Callers use it after convertToType
// returns false, because convertToType records nothing.
bool failConversion(const char* source) { return fail(errTypeConversion, "Data type conversion error.", source); }

} // namespace dao::detail
