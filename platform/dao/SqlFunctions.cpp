// The SQL functions registered on every connection: a VB-style Format(value, pattern) for the
// number and date patterns of the program (it overrides SQLite's own printf-like format(),
// which would silently answer something else). iif() is SQLite's own and needs nothing here.
// The comparison without regard to case (collation and LIKE) is registered with them.
#include "SqlFunctions.h"

#include "NoCase.h"
#include "SqlText.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace dao::detail {

namespace {

// ---- number patterns ----------------------------------------------------------------------

struct NumberSection {
    // Literal text before and after the run of placeholders, with quotes and escapes already
    // removed.
    std::string prefix;
    std::string suffix;
    int minInteger = 0;      // '0' placeholders before the point
    int decimals = 0;        // placeholders after the point
    int minDecimals = 0;     // '0' placeholders after the point
    bool grouping = false;   // a ',' between integer placeholders
    bool percent = false;
};

bool isPlaceholder(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

// Literal text of a pattern: quotes and backslash escapes removed.
std::string literal(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i];
        } else if (text[i] == '"') {
            const auto close = text.find('"', i + 1);
            const auto end = close == std::string_view::npos ? text.size() : close;
            out.append(text.substr(i + 1, end - i - 1));
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

// For example, the section #,##0.00 kg parses as one minimum integer digit, grouping, 2 decimals,
// 2 minimum decimals and the suffix " kg".
NumberSection parseSection(std::string_view pattern)
{
    NumberSection s;
    size_t begin = 0;
    // A backslash is skipped together with the character after it, so an escaped 0 or # stays
    // literal prefix text instead of starting the placeholders.
    while (begin < pattern.size() && !isPlaceholder(pattern[begin]))
        begin += (pattern[begin] == '\\') ? 2 : 1;
    begin = std::min(begin, pattern.size());
    size_t end = begin;
    while (end < pattern.size() && isPlaceholder(pattern[end]))
        ++end;
    s.prefix = literal(pattern.substr(0, begin));
    s.suffix = literal(pattern.substr(end));
    // A percent sign anywhere in the literal text makes formatNumber scale the value by 100.
    s.percent = s.prefix.find('%') != std::string::npos || s.suffix.find('%') != std::string::npos;

    bool afterPoint = false;
    // Only the zeros right after the point, before any other placeholder, count as required
    // decimals: .0#0 gives 3 decimals and 1 required.
    bool trailingZeros = true;
    for (char c : pattern.substr(begin, end - begin)) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint)
                s.grouping = true;
        } else if (afterPoint) {
            ++s.decimals;
            if (c == '0' && trailingZeros)
                ++s.minDecimals;
            else
                trailingZeros = false;
        } else if (c == '0') {
            ++s.minInteger;
        }
    }
    return s;
}

// Rounds |value| half away from zero at `decimals` places, working on its 15 significant
// decimal digits as VB does (so 2.675 gives 2.68, not the binary 2.67).
void roundedParts(double value, int decimals, std::string& integerPart, std::string& fraction)
{
    char buf[64];
    // Scientific notation with 14 decimals yields 15 significant digits, such as
    // 2.67500000000000e+00. Here digits becomes 267500000000000 and exponent 0.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    const auto e = text.find('e');
    std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    int exponent = 0;
    const auto expText = text.substr(e + 1);
    std::from_chars(expText.data() + (expText[0] == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

    int point = exponent + 1;   // digits before the decimal point
    // Values below 1 get leading zeros. For 0.004 the exponent is -3, so two zeros go in front and
    // point becomes 0.
    if (point < 0) {
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    // The first keep digits survive, and the digit after them decides the rounding, with zeros
    // padded on when there are too few digits. 2.675 at 2 decimals keeps 267 and sees 5, giving
    // 268.
    const size_t keep = static_cast<size_t>(point + decimals);
    if (digits.size() < keep + 1)
        digits.append(keep + 1 - digits.size(), '0');
    std::string kept = digits.substr(0, keep);
    if (digits[keep] >= '5') {
        int i = static_cast<int>(keep) - 1;
        // A carry ripples through nines. 9.996 at 2 decimals keeps 999, which becomes 000, then
        // gains a leading 1 and point 2, giving 10 and 00.
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9')
            kept[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            kept.insert(0, "1");
            ++point;
        } else {
            ++kept[static_cast<size_t>(i)];
        }
    }
    integerPart = kept.substr(0, static_cast<size_t>(point));
    fraction = kept.substr(static_cast<size_t>(point));
    // Leading zeros are dropped, so an integer part of zero is empty. formatNumber relies on this
    // to spot zero, then pads back to its minimum.
    const auto firstDigit = integerPart.find_first_not_of('0');
    integerPart = firstDigit == std::string::npos ? std::string() : integerPart.substr(firstDigit);
}

// A comma goes before each group of three digits counted from the right: 1234567 becomes
// 1,234,567.
std::string grouped(const std::string& digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The pattern is split on semicolons outside double quotes, skipping the character after a
// backslash. The list always has at least one entry, possibly empty; 0;(0);zero gives three
// sections.
std::vector<std::string_view> sections(std::string_view pattern)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"')
            quoted = !quoted;
        else if (pattern[i] == '\\')
            ++i;
        else if (pattern[i] == ';' && !quoted) {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.substr(std::min(start, pattern.size())));
    return out;
}

// ---- dates --------------------------------------------------------------------------------

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// All count characters must parse as one integer, and the span must lie inside text.
bool digitsAt(std::string_view text, size_t pos, size_t count, int& out)
{
    if (pos + count > text.size())
        return false;
    const auto r = std::from_chars(text.data() + pos, text.data() + pos + count, out);
    return r.ec == std::errc() && r.ptr == text.data() + pos + count;
}

// Accepts YYYY-MM-DD, optionally followed by a space or T and HH:MM, then optionally :SS. Month
// must be 1 to 12 and day 1 to 31; characters beyond those read are not examined.
bool parseIsoDate(std::string_view text, DateTime& dt)
{
    text = trim(text);
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !digitsAt(text, 0, 4, dt.year) ||
        !digitsAt(text, 5, 2, dt.month) || !digitsAt(text, 8, 2, dt.day))
        return false;
    if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > 31)
        return false;
    if (text.size() == 10)
        return true;
    if ((text[10] != ' ' && text[10] != 'T') || text.size() < 16 || text[13] != ':' ||
        !digitsAt(text, 11, 2, dt.hour) || !digitsAt(text, 14, 2, dt.minute))
        return false;
    if (text.size() >= 19 && text[16] == ':' && !digitsAt(text, 17, 2, dt.second))
        return false;
    return true;
}

// An OLE date serial (days since 1899-12-30, fraction = time of day).
DateTime fromSerial(double serial)
{
    // Traced for serial 1.5: z is 693900, era 4, doe 109512, yoe 299, doy 305 and mp 9, giving
    // 1899-12-31. The half day gives 43200 seconds, so the time is 12:00:00.
    const double whole = std::floor(serial);
    long long z = static_cast<long long>(whole) - 25569 + 719468;   // days since 0000-03-01
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    DateTime dt;
    dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2 ? 1 : 0));
    const long seconds = std::lround((serial - whole) * 86400.0);
    dt.hour = static_cast<int>(seconds / 3600 % 24);
    dt.minute = static_cast<int>(seconds / 60 % 60);
    dt.second = static_cast<int>(seconds % 60);
    return dt;
}

std::string padded(int v, int width)
{
    char buf[16];
    // The number is zero-padded to at least width digits, but wider values are not cut, so
    // padded(2024, 2) stays 2024.
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

bool isDateLetter(char c)
{
    const char l = static_cast<char>(c | 0x20);
    return l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's';
}

std::string formatDateTime(const DateTime& dt, std::string_view pattern)
{
    std::string out;
    // This flag is set after an h run and cleared by the next letter run. So in hh:mm the mm reads
    // minutes, while in mm/dd it reads the month; literal characters in between do not clear it.
    bool afterHour = false;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == '"') {
            const auto close = pattern.find('"', i + 1);
            const auto end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            // An unclosed quote copies the rest of the pattern; i then passes the end and the loop
            // stops.
            i = end + 1;
            continue;
        }
        if (!isDateLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        const char l = static_cast<char>(c | 0x20);
        size_t run = 1;
        while (i + run < pattern.size() && (pattern[i + run] | 0x20) == l)
            ++run;
        // A run of two or more letters pads to two digits. For y, three or more letters give the
        // four-digit year, and one or two give the year modulo 100.
        const int width = run >= 2 ? 2 : 1;
        switch (l) {
        case 'd': out += padded(dt.day, width); break;
        case 'y': out += run >= 3 ? padded(dt.year, 4) : padded(dt.year % 100, 2); break;
        case 'h': out += padded(dt.hour, width); break;
        case 'n': out += padded(dt.minute, width); break;
        case 's': out += padded(dt.second, width); break;
        case 'm': out += padded(afterHour ? dt.minute : dt.month, width); break;
        }
        afterHour = (l == 'h');
        i += run;
    }
    return out;
}

bool isNumberPattern(std::string_view pattern)
{
    // Any 0 or # decides, even one inside quotes or after a backslash, so such a pattern is never
    // read as a date pattern.
    return pattern.find_first_of("0#") != std::string_view::npos;
}

void formatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1 || argc > 2) {
        sqlite3_result_error(ctx, "wrong number of arguments to function Format()", -1);
        return;
    }
    // NULL in gives NULL out. A value without a pattern, or with a NULL one, comes back as its
    // text.
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string text = raw ? raw : "";
    if (argc == 1 || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    const auto* rawPattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const std::string pattern = rawPattern ? rawPattern : "";
    std::string out = text;
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    // A number pattern formats integers and reals directly, and text that parseReal accepts; other
    // text comes back unchanged. Without a number pattern, a number is taken as a date serial and
    // text as an ISO date, which is left as it was when it does not parse.
    if (isNumberPattern(pattern)) {
        if (numeric)
            out = formatNumber(sqlite3_value_double(argv[0]), pattern);
        else if (const auto v = parseReal(text))
            out = formatNumber(*v, pattern);
    } else if (numeric) {
        out = formatDateTime(fromSerial(sqlite3_value_double(argv[0])), pattern);
    } else {
        formatDate(text, pattern, out);
    }
    sqlite3_result_text(ctx, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

} // namespace

std::string formatNumber(double value, std::string_view pattern)
{
    if (!std::isfinite(value))
        return formatReal(value);
    const auto parts = sections(pattern);
    std::string_view chosen = parts[0];
    bool showSign = value < 0;
    // A negative value with a non-empty second section uses that section and no minus sign, so
    // -1234.5 with #,##0;(#,##0) gives (1,235).
    if (value < 0 && parts.size() > 1 && !parts[1].empty()) {
        chosen = parts[1];
        showSign = false;
    }
    NumberSection s = parseSection(chosen);
    if (s.percent)
        value *= 100.0;
    std::string integerPart, fraction;
    roundedParts(value, s.decimals, integerPart, fraction);
    // Zero is judged after rounding. -0.004 with 0.00 rounds to nothing, loses its sign and prints
    // 0.00; a non-empty third section would replace the section instead.
    const bool zero = integerPart.empty() && fraction.find_first_not_of('0') == std::string::npos;
    if (zero && parts.size() > 2 && !parts[2].empty()) {
        s = parseSection(parts[2]);
        roundedParts(0.0, s.decimals, integerPart, fraction);
    }
    if (zero)
        showSign = false;
    // Trailing zeros are cut back to the count of required zeros: with 0.0#, 1.50 prints 1.5 and
    // 1.00 prints 1.0.
    while (static_cast<int>(fraction.size()) > s.minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(integerPart.size()) < s.minInteger)
        integerPart.insert(0, static_cast<size_t>(s.minInteger) - integerPart.size(), '0');
    std::string out = showSign ? "-" : "";
    out += s.prefix;
    out += s.grouping ? grouped(integerPart) : integerPart;
    if (!fraction.empty())
        out += "." + fraction;
    out += s.suffix;
    return out;
}

bool formatDate(std::string_view isoDate, std::string_view pattern, std::string& out)
{
    DateTime dt;
    // On failure out is left untouched and false is returned, which is how formatFunction keeps
    // the original text.
    if (!parseIsoDate(isoDate, dt))
        return false;
    out = formatDateTime(dt, pattern);
    return true;
}

bool registerSqlFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Every argument count, so that no call reaches SQLite's own format().
    for (int args : {1, 2, -1}) {
        // The one-argument, two-argument and any-count entries all go to formatFunction, which
        // rejects counts other than 1 or 2 with an SQL error. Registration stops at the first
        // failure.
        if (sqlite3_create_function_v2(db, "format", args, flags, nullptr, formatFunction, nullptr,
                                       nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    // The comparison without regard to case is registered only after every format entry has
    // succeeded.
    return registerNoCase(db);
}

} // namespace dao::detail
