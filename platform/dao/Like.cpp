// LIKE on folded texts; see Like.h. The pattern is folded once per statement (kept as the
// function's auxiliary data); each row folds its text and runs the match, which backtracks
// only to the last "%" and so stays linear for the "%word%" of a contains.
#include "Like.h"

#include "NoCase.h"

#include <dao/NoCase.h>

#include <sqlite3.h>

#include <memory>
#include <string>

namespace dao::detail {

namespace {

// Bytes of the UTF-8 sequence that starts with c (1 for a stray continuation byte).
size_t sequenceLength(unsigned char c)
{
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

size_t nextCharacter(std::string_view text, size_t i)
{
    return std::min(text.size(), i + sequenceLength(static_cast<unsigned char>(text[i])));
}

struct FoldedPattern {
    std::string pattern;
    std::string escapeText;   // the escape argument as given ("" for none)
    char escape = 0;
};

void deletePattern(void* p)
{
    delete static_cast<FoldedPattern*>(p);
}

std::string_view textOf(sqlite3_value* v)
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return data ? std::string_view(data, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return;
    }
    const std::string_view escapeText = argc == 3 ? textOf(argv[2]) : std::string_view();
    const auto* folded = static_cast<const FoldedPattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<FoldedPattern> made;
    if (folded == nullptr || folded->escapeText != escapeText) {
        const std::string_view pattern = textOf(argv[0]);
        if (static_cast<long>(pattern.size()) > likePatternLimit) {
            sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
            return;
        }
        made = std::make_unique<FoldedPattern>();
        if (argc == 3) {
            const std::string escape = FoldCase(escapeText);
            if (escape.size() != 1) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                return;
            }
            made->escape = escape[0];
            made->escapeText = std::string(escapeText);
        }
        made->pattern = FoldCase(pattern);
        folded = made.get();
    }
    thread_local std::string text;
    foldCaseInto(textOf(argv[1]), text);
    sqlite3_result_int(context, likeMatches(folded->pattern, text, folded->escape));
    // Kept for the next row while the pattern stays the same; SQLite may drop it at once.
    if (made)
        sqlite3_set_auxdata(context, 0, made.release(), deletePattern);
}

} // namespace

bool likeMatches(std::string_view pattern, std::string_view text, char escape)
{
    size_t p = 0;
    size_t t = 0;
    size_t starP = std::string_view::npos;   // the pattern behind the last "%"
    size_t starT = 0;                        // where the text behind it was tried last
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            while (p < pattern.size() && pattern[p] == '%')
                ++p;
            if (p == pattern.size())
                return true;
            starP = p;
            starT = t;
            continue;
        }
        if (p < pattern.size() && pattern[p] == '_') {
            ++p;
            t = nextCharacter(text, t);
            continue;
        }
        if (p < pattern.size()) {
            size_t q = p;
            if (escape != 0 && pattern[q] == escape && q + 1 < pattern.size())
                ++q;
            if (pattern[q] == text[t]) {
                p = q + 1;
                ++t;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        p = starP;
        starT = nextCharacter(text, starT);
        t = starT;
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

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
