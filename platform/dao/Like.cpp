// LIKE on folded texts; see Like.h. Text and pattern are folded per unit: a character with the
// combining marks that follow it, canonically folded as a whole. A literal part of the pattern
// matches whole units whose foldings together equal its folding, so "strasse" finds "Straße"
// while "_" takes the "ß" whole. The pattern is split and folded once per statement (kept as
// the function's auxiliary data); each row folds its text into buffers kept with the pattern
// (a text of ASCII only eight bytes at a time) and runs the match, which looks for a literal
// behind a "%" by its first byte and backtracks only to the last "%", so a contains ("%word%")
// costs about what SQLite's own LIKE does.
#include "Like.h"

#include "FoldTable.h"

#include <dao/NoCase.h>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace dao::detail {

namespace {

// A text folded unit by unit, in buffers kept from text to text: the folded bytes, and per
// position whether a unit ends there (1, and at 0). A text of ASCII only has a unit per byte and
// keeps no ends.
class FoldedUnits {
public:
    std::string_view text() const { return {m_text.data(), m_length}; }
    bool boundary(size_t i) const { return m_ascii || m_ends[i]; }

    void fold(std::string_view text);

private:
    // Room for `more` bytes behind the first `used`.
    void makeRoom(size_t used, size_t more)
    {
        if (used + more > m_text.size())
            grow(used + more);
    }
    void grow(size_t size);
    size_t foldUnit(const unsigned char*& p, const unsigned char* end, size_t at);
    size_t writeUnit(const char32_t* begin, const char32_t* end, size_t at);

    std::string m_text;
    std::vector<unsigned char> m_ends;
    size_t m_length = 0;
    bool m_ascii = true;
};

void FoldedUnits::grow(size_t size)
{
    m_text.resize(2 * size);
    m_ends.resize(m_text.size() + 1);
}

char asciiLower(unsigned char c)
{
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Writes the ASCII bytes [p, end) at `to` in lower case, eight at a time.
void copyAsciiLower(const unsigned char* p, const unsigned char* end, char* to)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    for (; end - p >= 8; p += 8, to += 8) {
        std::uint64_t block;
        std::memcpy(&block, p, 8);
        // The high bit of each byte set where it is 'A' or above, and where above 'Z'.
        const std::uint64_t fromA = block + (0x80 - 'A') * ones;
        const std::uint64_t pastZ = block + (0x80 - 'Z' - 1) * ones;
        block |= ((fromA & ~pastZ) & 0x80 * ones) >> 2;
        std::memcpy(to, &block, 8);
    }
    for (; p < end; ++p)
        *to++ = asciiLower(*p);
}

bool isAscii(const unsigned char* p, const unsigned char* end)
{
    std::uint64_t seen = 0;
    if (end - p < 8) {
        for (; p < end; ++p)
            seen |= *p;
        return (seen & 0x80) == 0;
    }
    std::uint64_t block;
    for (; end - p > 8; p += 8) {
        std::memcpy(&block, p, 8);
        seen |= block;
    }
    // The last eight bytes, some of them seen already.
    std::memcpy(&block, end - 8, 8);
    return ((seen | block) & 0x8080808080808080) == 0;
}

// The code point at p, p moved behind it; the two-byte form read here, the rest by readCodePoint.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    if (p[0] >= 0xC2 && p[0] <= 0xDF && end - p > 1 && (p[1] & 0xC0) == 0x80) {
        const char32_t c = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
        p += 2;
        return c;
    }
    return readCodePoint(p, end);
}

// Writes code point c (below firstIllFormed) as UTF-8 at `to`; behind it.
char* writeUtf8(char* to, char32_t c)
{
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | (c >> 6));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (c >> 12));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (c >> 18));
        *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

// The code points as one unit at `at`; where the unit ends.
size_t FoldedUnits::writeUnit(const char32_t* begin, const char32_t* end, size_t at)
{
    makeRoom(at, 4 * static_cast<size_t>(end - begin));
    char* const first = m_text.data() + at;
    char* to = first;
    for (const char32_t* c = begin; c < end; ++c) {
        // An ill-formed byte matches the same byte in the pattern.
        if (*c >= firstIllFormed)
            *to++ = static_cast<char>(*c - firstIllFormed);
        else
            to = writeUtf8(to, *c);
    }
    const size_t unitEnd = at + static_cast<size_t>(to - first);
    for (size_t i = at + 1; i < unitEnd; ++i)
        m_ends[i] = 0;
    m_ends[unitEnd] = 1;
    return unitEnd;
}

// One unit: the character at p with the marks that follow it, p moved behind it; where the
// unit ends.
size_t FoldedUnits::foldUnit(const unsigned char*& p, const unsigned char* end, size_t at)
{
    const unsigned char* start = p;
    const char32_t c = nextCodePoint(p, end);
    bool alone = c < 0x80 || foldingOf(c).startsUnit;
    for (const unsigned char* q = p; q < end && *q >= 0x80;) {
        if (foldingOf(nextCodePoint(q, end)).startsUnit)
            break;
        p = q;
        alone = false;
    }
    if (c < 0x80 && alone) {
        m_text[at] = asciiLower(static_cast<unsigned char>(c));
        m_ends[at + 1] = 1;
        return at + 1;
    }
    if (alone) {
        const Folding& f = foldingOf(c);
        return writeUnit(f.canonical, f.canonical + f.canonicalLength, at);
    }
    thread_local std::u32string unit;
    foldCanonically(std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start)), unit);
    return writeUnit(unit.data(), unit.data() + unit.size(), at);
}

// An ASCII byte followed by another is a unit alone; only the last of a run may take marks.
void FoldedUnits::fold(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    m_ascii = isAscii(p, end);
    if (m_ascii) {
        makeRoom(0, text.size());
        copyAsciiLower(p, end, m_text.data());
        m_length = text.size();
        return;
    }
    // Room for every folding but a unit's through ICU: a character of two bytes or more folds
    // to at most four code points of four bytes.
    makeRoom(0, 8 * text.size());
    size_t at = 0;
    m_ends[0] = 1;
    while (p < end) {
        // Held apart from the members, which a byte written through them could have changed.
        char* const folded = m_text.data();
        unsigned char* const ends = m_ends.data();
        for (; p < end && *p < 0x80 && (end - p == 1 || p[1] < 0x80); ++p) {
            folded[at] = asciiLower(*p);
            ends[++at] = 1;
        }
        if (p < end)
            at = foldUnit(p, end, at);
    }
    m_length = at;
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
    // Where each row's text is folded: a statement runs on one thread at a time.
    mutable FoldedUnits folded;
};

// Splits the pattern as SQLite does: the escape character is looked for in the pattern as it
// stands (not folded), and with "%" or "_" as escape that character is no wildcard.
Pattern compile(std::string_view pattern, std::string_view escape)
{
    Pattern out;
    const auto* e = reinterpret_cast<const unsigned char*>(escape.data());
    const char32_t escapeCharacter = escape.empty() ? 0 : readAsSqlite(e, e + escape.size());
    std::string literal;
    FoldedUnits folded;
    auto flush = [&](Token::Kind next) {
        if (!literal.empty()) {
            folded.fold(literal);
            out.tokens.push_back({Token::Literal, std::string(folded.text())});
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

// The first unit from `from` on where the literal matches whole units; npos when none does.
size_t seek(const std::string& literal, const FoldedUnits& text, size_t from)
{
    const std::string_view t = text.text();
    const char first = literal[0];
    for (size_t at = from; at + literal.size() <= t.size(); ++at) {
        if (t[at] == first && std::memcmp(t.data() + at + 1, literal.data() + 1, literal.size() - 1) == 0
            && text.boundary(at) && text.boundary(at + literal.size()))
            return at;
    }
    return std::string_view::npos;
}

bool matches(const std::vector<Token>& tokens, const FoldedUnits& text)
{
    const std::string_view t = text.text();
    auto nextUnit = [&](size_t i) {
        do
            ++i;
        while (!text.boundary(i));
        return i;
    };
    size_t at = 0;
    size_t k = 0;
    size_t starK = std::string::npos;   // the pattern behind the last "%"
    size_t starAt = 0;                  // where the text behind it was tried last
    // Behind a "%", a literal is tried first where it is found, not at every unit before.
    auto tryFrom = [&](size_t from) {
        starAt = from;
        if (tokens[starK].kind == Token::Literal) {
            starAt = seek(tokens[starK].folded, text, from);
            if (starAt == std::string::npos)
                return false;
        }
        at = starAt;
        k = starK;
        return true;
    };
    for (;;) {
        if (k < tokens.size() && tokens[k].kind == Token::All) {
            while (k < tokens.size() && tokens[k].kind == Token::All)
                ++k;
            if (k == tokens.size())
                return true;
            starK = k;
            if (!tryFrom(at))
                return false;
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
            ok = t.substr(at).starts_with(literal) && text.boundary(at + literal.size());
            if (ok)
                at += literal.size();
        }
        if (ok) {
            ++k;
            continue;
        }
        if (starK == std::string::npos || starAt == t.size() || !tryFrom(nextUnit(starAt)))
            return false;
    }
}

bool matches(const Pattern& pattern, std::string_view text)
{
    if (pattern.matchesNothing)
        return false;
    pattern.folded.fold(text);
    return matches(pattern.tokens, pattern.folded);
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

// The pattern kept from an earlier row. SQLite keeps an argument's auxiliary data from row to
// row only while the argument is a constant, so with the escape's mark kept as well both are
// the same as when the pattern was made, and passed every check then: only the text may be
// Null now.
const Pattern* keptPattern(sqlite3_context* context, int argc)
{
    const auto* kept = static_cast<const Pattern*>(sqlite3_get_auxdata(context, 0));
    return kept != nullptr && (argc == 2 || sqlite3_get_auxdata(context, 2) == kept) ? kept : nullptr;
}

void keepNothing(void*)
{
}

// The checks in SQLite's order: the pattern's length, the escape (Null gives Null), and only
// then a Null pattern or text.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (const Pattern* kept = keptPattern(context, argc)) {
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]))) {
            const auto bytes = static_cast<size_t>(sqlite3_value_bytes(argv[1]));
            sqlite3_result_int(context, matches(*kept, std::string_view(text, bytes)));
        }
        return;
    }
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
    auto made = std::make_unique<Pattern>(compile(textOf(argv[0]), escape));
    sqlite3_result_int(context, matches(*made, textOf(argv[1])));
    // Kept for the next row while the pattern stays the same; SQLite may drop it at once.
    Pattern* pattern = made.get();
    sqlite3_set_auxdata(context, 0, made.release(), deletePattern);
    if (argc == 3)
        sqlite3_set_auxdata(context, 2, pattern, keepNothing);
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
