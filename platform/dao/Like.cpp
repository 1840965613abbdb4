// LIKE on folded texts; see Like.h. Text and pattern are folded per unit: a character with the
// combining marks that follow it, canonically folded as a whole. A literal part of the pattern
// matches whole units whose foldings together equal its folding, so "strasse" finds "Straße"
// while "_" takes the "ß" whole. The pattern is split and folded once per statement (kept as
// the function's auxiliary data); each row folds its text and runs the match, which backtracks
// only to the last "%" and so stays linear for the "%word%" of a contains.
#include "Like.h"

#include "FoldTable.h"

#include <dao/NoCase.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace dao::detail {

namespace {

// A text folded unit by unit; ends[i] is 1 where a unit ends (and at 0).
struct FoldedUnits {
    std::string text;
    std::vector<unsigned char> ends;
};

void appendFolded(std::string& out, const char32_t* begin, const char32_t* end)
{
    for (const char32_t* c = begin; c < end; ++c) {
        // An ill-formed byte matches the same byte in the pattern.
        if (*c >= firstIllFormed)
            out += static_cast<char>(*c - firstIllFormed);
        else
            appendUtf8(out, *c);
    }
}

void foldUnits(std::string_view text, FoldedUnits& out)
{
    out.text.clear();
    out.ends.assign(1, 1);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char* start = p;
        const char32_t c = readCodePoint(p, end);
        bool alone = c < 0x80 || foldingOf(c).startsUnit;
        for (const unsigned char* q = p; q < end && *q >= 0x80;) {
            if (foldingOf(readCodePoint(q, end)).startsUnit)
                break;
            p = q;
            alone = false;
        }
        if (c < 0x80 && alone) {
            out.text += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (alone) {
            const Folding& f = foldingOf(c);
            appendFolded(out.text, f.canonical, f.canonical + f.canonicalLength);
        } else {
            thread_local std::u32string unit;
            foldCanonically(std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start)), unit);
            appendFolded(out.text, unit.data(), unit.data() + unit.size());
        }
        out.ends.resize(out.text.size() + 1, 0);
        out.ends.back() = 1;
    }
}

// One character of a pattern as SQLite reads it: a lead byte takes every continuation byte
// behind it, and what is no character reads as U+FFFD.
char32_t readAsSqlite(const unsigned char*& p, const unsigned char* end)
{
    char32_t c = *p++;
    if (c < 0xC0)
        return c;
    c = c < 0xE0 ? c & 0x1F : c < 0xF0 ? c & 0x0F : c < 0xF8 ? c & 0x07 : c < 0xFC ? c & 0x03 : c < 0xFE ? c & 0x01 : 0;
    while (p < end && (*p & 0xC0) == 0x80)
        c = (c << 6) + (*p++ & 0x3Fu);
    if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE)
        c = 0xFFFD;
    return c;
}

struct Token {
    enum Kind : char { Literal, One, All } kind;
    std::string folded;   // of a literal
};

struct Pattern {
    std::vector<Token> tokens;
    bool matchesNothing = false;   // it ends in the escape character
    std::string escapeText;        // the escape as given ("" for none)
};

// Splits the pattern as SQLite does: the escape character is looked for in the pattern as it
// stands (not folded), and with "%" or "_" as escape that character is no wildcard.
Pattern compile(std::string_view pattern, std::string_view escape)
{
    Pattern out;
    out.escapeText = std::string(escape);
    const auto* e = reinterpret_cast<const unsigned char*>(escape.data());
    const char32_t escapeCharacter = escape.empty() ? 0 : readAsSqlite(e, e + escape.size());
    std::string literal;
    FoldedUnits folded;
    auto flush = [&](Token::Kind next) {
        if (!literal.empty()) {
            foldUnits(literal, folded);
            out.tokens.push_back({Token::Literal, folded.text});
            literal.clear();
        }
        if (next != Token::Literal)
            out.tokens.push_back({next, {}});
    };
    const auto* p = reinterpret_cast<const unsigned char*>(pattern.data());
    const auto* end = p + pattern.size();
    while (p < end) {
        const unsigned char* start = p;
        const char32_t c = readAsSqlite(p, end);
        if (!escape.empty() && c == escapeCharacter) {
            if (p == end) {
                out.matchesNothing = true;
                return out;
            }
            start = p;
            readAsSqlite(p, end);
        } else if (c == '%' || c == '_') {
            flush(c == '%' ? Token::All : Token::One);
            continue;
        }
        literal.append(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
    }
    flush(Token::Literal);
    return out;
}

bool matches(const std::vector<Token>& tokens, const FoldedUnits& text)
{
    const std::string& t = text.text;
    auto nextUnit = [&](size_t i) {
        do
            ++i;
        while (!text.ends[i]);
        return i;
    };
    size_t at = 0;
    size_t k = 0;
    size_t starK = std::string::npos;   // the pattern behind the last "%"
    size_t starAt = 0;                  // where the text behind it was tried last
    for (;;) {
        if (k < tokens.size() && tokens[k].kind == Token::All) {
            while (k < tokens.size() && tokens[k].kind == Token::All)
                ++k;
            if (k == tokens.size())
                return true;
            starK = k;
            starAt = at;
            continue;
        }
        bool ok = false;
        if (k == tokens.size()) {
            if (at == t.size())
                return true;
        } else if (tokens[k].kind == Token::One) {
            ok = at < t.size();
            if (ok)
                at = nextUnit(at);
        } else {
            const std::string& literal = tokens[k].folded;
            ok = t.compare(at, literal.size(), literal) == 0 && text.ends[at + literal.size()];
            if (ok)
                at += literal.size();
        }
        if (ok) {
            ++k;
            continue;
        }
        if (starK == std::string::npos || starAt == t.size())
            return false;
        starAt = nextUnit(starAt);
        at = starAt;
        k = starK;
    }
}

bool matches(const Pattern& pattern, std::string_view text)
{
    if (pattern.matchesNothing)
        return false;
    thread_local FoldedUnits folded;
    foldUnits(text, folded);
    return matches(pattern.tokens, folded);
}

void deletePattern(void* p)
{
    delete static_cast<Pattern*>(p);
}

std::string_view textOf(sqlite3_value* v)
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return data ? std::string_view(data, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// Characters as SQLite counts them in an escape: up to a zero byte, a lead byte with the
// continuation bytes behind it.
int characterCount(const unsigned char* z)
{
    int n = 0;
    while (*z != 0) {
        if (*z++ >= 0xC0) {
            while ((*z & 0xC0) == 0x80)
                ++z;
        }
        ++n;
    }
    return n;
}

// The checks in SQLite's order: the pattern's length, the escape (Null gives Null), and only
// then a Null pattern or text.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const bool hasPattern = sqlite3_value_text(argv[0]) != nullptr;
    const bool hasText = sqlite3_value_text(argv[1]) != nullptr;
    if (sqlite3_value_bytes(argv[0]) > likePatternLimit) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    std::string_view escape;
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        if (e == nullptr)
            return;
        if (characterCount(e) != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = textOf(argv[2]);
    }
    if (!hasPattern || !hasText)
        return;
    const auto* compiled = static_cast<const Pattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<Pattern> made;
    if (compiled == nullptr || compiled->escapeText != escape) {
        made = std::make_unique<Pattern>(compile(textOf(argv[0]), escape));
        compiled = made.get();
    }
    sqlite3_result_int(context, matches(*compiled, textOf(argv[1])));
    // Kept for the next row while the pattern stays the same; SQLite may drop it at once.
    if (made)
        sqlite3_set_auxdata(context, 0, made.release(), deletePattern);
}

} // namespace

bool registerLike(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int args : {2, 3}) {
        if (sqlite3_create_function_v2(db, "like", args, flags, nullptr, likeFunction, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace dao::detail
