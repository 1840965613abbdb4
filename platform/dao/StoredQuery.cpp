// Parsing stored-query texts and keeping their rows and views in MSysQueries.
#include "StoredQuery.h"

#include "ColumnType.h"
#include "ErrorState.h"
#include "Schema.h"
#include "SqlText.h"

#include <sqlite3.h>

#include <cctype>

namespace dao::detail {

namespace {

// Bytes from 0x80 up count as name characters, so UTF-8 letters stay inside a parameter name. The
// unsigned cast keeps isalnum defined for those bytes.
bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Splits at separators outside brackets, parentheses and quotes.
std::vector<std::string_view> splitTopLevel(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    // Brackets and parentheses share one depth counter, and nothing counts inside quotes.
    // Splitting "a [x;y]; b" at ';' gives "a [x;y]" and " b".
    int depth = 0;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[' || c == '(') {
            ++depth;
        } else if (c == ']' || c == ')') {
            --depth;
        } else if (c == separator && depth == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The text after the last separator is always added, so the result is never empty. A text with
    // no separator comes back whole.
    parts.push_back(text.substr(start));
    return parts;
}

// A bracketed name may hold blanks: "[Start Date] DATETIME" gives the name "Start Date" and the
// type text "DATETIME". Otherwise the name ends at the first blank. With an unclosed bracket, the
// rest of the item becomes the name.
DeclaredParameter parseDeclaration(std::string_view item)
{
    item = trim(item);
    DeclaredParameter p;
    std::string_view rest;
    if (!item.empty() && item.front() == '[') {
        const auto close = item.find(']');
        p.name = std::string(item.substr(1, close == std::string_view::npos ? item.size() - 1 : close - 1));
        rest = close == std::string_view::npos ? std::string_view() : item.substr(close + 1);
    } else {
        const auto blank = item.find_first_of(" \t\r\n");
        p.name = std::string(item.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view() : item.substr(blank);
    }
    // One leading :, @ or $ is dropped so declared names match those from parameterNamesInSql,
    // which come without a prefix.
    if (!p.name.empty() && (p.name.front() == ':' || p.name.front() == '@' || p.name.front() == '$'))
        p.name.erase(0, 1);
    rest = trim(rest);
    if (!rest.empty()) {
        // When the type text is missing or parseDeclaredType does not know it, the type stays -1.
        const ColumnType type = parseDeclaredType(rest, false);
        p.type = type.known ? type.type : -1;
    }
    return p;
}

} // namespace

ParsedQuery parseStoredQuery(const std::string& sql)
{
    ParsedQuery parsed;
    // The keyword must be followed by a blank, so a text merely starting with "PARAMETERSX" is not
    // treated as a declaration. Without a declaration, the body is the original text, not trimmed.
    const std::string_view text = trim(sql);
    constexpr std::string_view keyword = "PARAMETERS";
    if (!startsWithNoCase(text, keyword) || text.size() == keyword.size() ||
        !std::isspace(static_cast<unsigned char>(text[keyword.size()]))) {
        parsed.body = sql;
        return parsed;
    }
    const std::string_view afterKeyword = text.substr(keyword.size());
    // Only the first top-level ';' ends the declarations. "PARAMETERS [p] Long; SELECT * FROM t
    // WHERE id = :p" gives the declared p and the body " SELECT ...". With no ';' at all, std::min
    // clamps the offset and the body is empty.
    const auto parts = splitTopLevel(afterKeyword, ';');
    const std::string_view declarations = parts.front();
    parsed.body = std::string(afterKeyword.substr(std::min(afterKeyword.size(), declarations.size() + 1)));
    for (std::string_view item : splitTopLevel(declarations, ','))
        if (!trim(item).empty())
            parsed.declared.push_back(parseDeclaration(item));
    return parsed;
}

// Quoted strings, bracketed and backquoted identifiers, and -- comments are skipped, so a ':'
// inside them is not a parameter. Repeats are compared without case and the first spelling is
// kept: "a = :X OR b = :x OR c = ':y'" gives only "X".
std::vector<std::string> parameterNamesInSql(const std::string& body)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            const char close = c == '[' ? ']' : c;
            const auto end = body.find(close, i + 1);
            i = end == std::string::npos ? body.size() : end;
        } else if (c == '-' && i + 1 < body.size() && body[i + 1] == '-') {
            const auto end = body.find('\n', i);
            i = end == std::string::npos ? body.size() : end;
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < body.size() && isNameChar(body[i + 1])) {
            size_t end = i + 1;
            while (end < body.size() && isNameChar(body[end]))
                ++end;
            std::string name = body.substr(i + 1, end - i - 1);
            bool seen = false;
            for (const auto& n : names)
                seen = seen || equalsNoCase(n, name);
            if (!seen)
                names.push_back(std::move(name));
            i = end - 1;
        }
    }
    return names;
}

// A leading '(' also counts, for a compound SELECT that starts with a parenthesized part.
bool isSelect(const std::string& body)
{
    const std::string_view t = trim(body);
    return startsWithNoCase(t, "SELECT") || startsWithNoCase(t, "WITH") || startsWithNoCase(t, "(");
}

bool hasQueryTable(Connection& c) { return findTable(c, "MSysQueries", false).has_value(); }

// The lookup ignores case, and the returned name is the stored spelling. An empty result can mean
// no MSysQueries table, a failed prepare or no matching row; callers cannot tell these apart.
std::optional<StoredQueryRow> findStoredQuery(Connection& c, const std::string& name)
{
    if (!hasQueryTable(c))
        return std::nullopt;
    auto stmt = c.prepareOne("SELECT Name, SQL FROM MSysQueries WHERE Name = ?1 COLLATE NOCASE", "DAO.QueryDefs");
    if (!stmt)
        return std::nullopt;
    sqlite3_bind_text(stmt.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
    return StoredQueryRow{reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)), sql ? sql : ""};
}

// The view is found without regard to case so the DROP uses its stored spelling. The name is
// copied before existing.reset() finalizes the lookup, because the column text is only valid while
// the statement lives. Finalizing first also means no statement reading sqlite_schema is active
// when the DROP runs.
bool dropQueryView(Connection& c, const std::string& name, const char* source)
{
    auto existing = c.prepareOne("SELECT name FROM sqlite_schema WHERE type = 'view' AND name = ?1 COLLATE NOCASE", source);
    if (!existing)
        return false;
    sqlite3_bind_text(existing.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(existing.get()) == SQLITE_ROW) {
        const std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(existing.get(), 0));
        existing.reset();
        if (!c.executeSimple("DROP VIEW " + quoteIdentifier(stored), source))
            return false;
    }
    return true;
}

// The old view is always dropped first. A query with declarations, with named parameters, or that
// is not a SELECT then keeps no view, yet the call still returns true. Trailing ';' and blanks are
// removed so the body can follow AS: "SELECT 1; " becomes "SELECT 1".
bool refreshQueryView(Connection& c, const std::string& name, const std::string& sql, const char* source)
{
    if (!dropQueryView(c, name, source))
        return false;
    const ParsedQuery parsed = parseStoredQuery(sql);
    if (!parsed.declared.empty() || !isSelect(parsed.body) || !parameterNamesInSql(parsed.body).empty())
        return true;
    std::string body(trim(parsed.body));
    while (!body.empty() && (body.back() == ';' || std::isspace(static_cast<unsigned char>(body.back()))))
        body.pop_back();
    return c.executeSimple("CREATE VIEW " + quoteIdentifier(name) + " AS " + body, source);
}

} // namespace dao::detail
