// Comparing text without regard to case; see dao/NoCase.h. Most texts are ASCII: they are
// compared and folded here without ICU. Other characters are compared through the folding
// table (FoldTable.h), one code point after the other, with no allocation; ICU itself folds
// only FoldCase's texts and the rare text with a character that does not fold on its own
// (a mark out of its canonical order, a Hangul vowel).
#include <dao/NoCase.h>

#include "NoCase.h"
#include "FoldTable.h"
#include "Like.h"

#include <sqlite3.h>
#include <unicode/ucasemap.h>

#include <algorithm>

namespace dao {

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAscii(char c)
{
    return (static_cast<unsigned char>(c) & 0x80) == 0;
}

const UCaseMap* caseMap()
{
    static const UCaseMap* map = [] {
        UErrorCode error = U_ZERO_ERROR;
        UCaseMap* m = ucasemap_open("", U_FOLD_CASE_DEFAULT, &error);
        return U_SUCCESS(error) ? m : nullptr;
    }();
    return map;
}

// Appends the folded text to out through ICU.
void foldUnicode(std::string_view text, std::string& out)
{
    const UCaseMap* map = caseMap();
    if (map == nullptr || text.empty()) {
        out.append(text);
        return;
    }
    const size_t start = out.size();
    // Folding rarely lengthens a text by more than a few bytes; ICU says when it needs more.
    size_t room = text.size() + 16;
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.resize(start + room);
        UErrorCode error = U_ZERO_ERROR;
        const int32_t n = ucasemap_utf8FoldCase(map, out.data() + start, static_cast<int32_t>(room), text.data(),
                                                static_cast<int32_t>(text.size()), &error);
        if (U_SUCCESS(error)) {
            out.resize(start + static_cast<size_t>(n));
            return;
        }
        if (error != U_BUFFER_OVERFLOW_ERROR)
            break;
        room = static_cast<size_t>(n);
    }
    out.resize(start);
    out.append(text);
}

// The primary (without marks) or the composed folding of a text, one code point at a time
// from the table; ASCII is lowered here. Notes whether every character read composes alone.
template <bool composed>
class Folded {
public:
    explicit Folded(std::string_view text)
        : m_p(reinterpret_cast<const unsigned char*>(text.data())), m_end(m_p + text.size())
    {
    }

    bool next(char32_t& c)
    {
        while (m_at == m_stop) {
            if (m_p == m_end)
                return false;
            if (*m_p < 0x80) {
                c = static_cast<char32_t>(asciiLower(static_cast<char>(*m_p++)));
                return true;
            }
            const detail::Folding& f = detail::foldingOf(detail::readCodePoint(m_p, m_end));
            m_alone = m_alone && f.composesAlone;
            m_at = composed ? f.composed : f.primary;
            m_stop = m_at + (composed ? f.composedLength : f.primaryLength);
        }
        c = *m_at++;
        return true;
    }

    bool everyCharacterComposesAlone() const
    {
        return m_alone;
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;
    const char32_t* m_at = nullptr;
    const char32_t* m_stop = nullptr;
    bool m_alone = true;
};

template <class A>
int compareFolded(A& a, A& b)
{
    for (;;) {
        char32_t x = 0;
        char32_t y = 0;
        const bool hasX = a.next(x);
        const bool hasY = b.next(y);
        if (!hasX || !hasY)
            return hasX == hasY ? 0 : (hasX ? 1 : -1);
        if (x != y)
            return x < y ? -1 : 1;
    }
}

int compareCanonically(std::string_view a, std::string_view b)
{
    thread_local std::u32string fa;
    thread_local std::u32string fb;
    detail::foldCanonically(a, fa, true);
    detail::foldCanonically(b, fb, true);
    const int c = fa.compare(fb);
    return (c > 0) - (c < 0);
}

// a and b from `from` on, where both start a character and are equal before it: first without
// marks, then the composed folding. A character that does not compose alone (a mark, a Hangul
// vowel) makes the composed folding one of the whole texts.
int compareFrom(std::string_view a, std::string_view b, size_t from)
{
    Folded<false> pa(a.substr(from));
    Folded<false> pb(b.substr(from));
    if (const int c = compareFolded(pa, pb); c != 0)
        return c;
    if (!pa.everyCharacterComposesAlone() || !pb.everyCharacterComposesAlone())
        return compareCanonically(a, b);
    Folded<true> ca(a.substr(from));
    Folded<true> cb(b.substr(from));
    return compareFolded(ca, cb);
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// From the byte at which the texts differ, or where the shorter ends, when the difference is
// not between two ASCII bytes. Kept out of the byte loop, which then saves no registers: most
// comparisons end there.
__attribute__((noinline)) int compareAfterDifference(std::string_view a, std::string_view b, size_t i)
{
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    // A continuation byte in either text may belong to a character that starts before it.
    while (i > 0 && ((i < a.size() && isContinuation(p[i])) || (i < b.size() && isContinuation(q[i]))))
        --i;
    return compareFrom(a, b, i);
}

// Equal bytes pass at once (sorted values share long prefixes); a difference between two
// ASCII bytes decides as NOCASE does; any other difference goes to the folded comparison.
inline int compareNoCase(std::string_view a, std::string_view b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    const size_t common = std::min(a.size(), b.size());
    size_t i = 0;
    for (; i < common; ++i) {
        if (p[i] == q[i])
            continue;
        if ((p[i] | q[i]) & 0x80)
            return compareAfterDifference(a, b, i);
        const int verschil = asciiLower(static_cast<char>(p[i])) - asciiLower(static_cast<char>(q[i]));
        if (verschil != 0)
            return verschil;
    }
    if (a.size() == b.size())
        return 0;
    // The longer goes on with an ASCII character: more letters, so it sorts after.
    const unsigned char next = a.size() > common ? p[common] : q[common];
    if (isAscii(static_cast<char>(next)))
        return a.size() < b.size() ? -1 : 1;
    return compareAfterDifference(a, b, common);
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    return compareNoCase(std::string_view(static_cast<const char*>(s1), static_cast<size_t>(n1)),
                         std::string_view(static_cast<const char*>(s2), static_cast<size_t>(n2)));
}

} // namespace

std::string FoldCase(std::string_view text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size() && isAscii(text[i]))
        out += asciiLower(text[i++]);
    if (i < text.size())
        foldUnicode(text.substr(i), out);
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    return compareNoCase(a, b);
}

std::string SortKey(std::string_view text)
{
    std::string key;
    Folded<false> primary(text);
    for (char32_t c = 0; primary.next(c);)
        detail::appendUtf8(key, c);
    thread_local std::u32string composed;
    composed.clear();
    if (primary.everyCharacterComposesAlone()) {
        Folded<true> folded(text);
        for (char32_t c = 0; folded.next(c);)
            composed += c;
    } else {
        detail::foldCanonically(text, composed, true);
    }
    // Without marks and in ASCII the composed folding is the primary one.
    if (std::all_of(composed.begin(), composed.end(), [](char32_t c) { return c < 0x80; }))
        return key;
    key += '\0';
    for (const char32_t c : composed)
        detail::appendUtf8(key, c);
    return key;
}

namespace detail {

bool registerNoCase(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, noCaseCollation, SQLITE_UTF8, nullptr, collate, nullptr) == SQLITE_OK
        && registerLike(db);
}

} // namespace detail

} // namespace dao
