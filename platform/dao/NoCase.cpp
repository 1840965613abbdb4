// Comparing text without regard to case; see dao/NoCase.h. Most texts are ASCII: they are
// compared and folded here without ICU, which only sees a text from its first byte above 0x7F
// on. Folding works character by character, so a text may be folded in pieces.
#include <dao/NoCase.h>

#include "NoCase.h"
#include "Like.h"

#include <sqlite3.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>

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

// The folded text without its accents, for ordering: decomposed (NFD) and without its
// combining marks, so "çelik" orders as "celik".
void withoutMarks(std::string_view folded, std::string& out)
{
    out.clear();
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&error);
    thread_local std::u16string utf16;
    thread_local std::u16string decomposed;
    int32_t length = 0;
    utf16.resize(folded.size() + 1);
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &length,
                         folded.data(), static_cast<int32_t>(folded.size()), 0xFFFD, nullptr, &error);
    if (U_FAILURE(error)) {
        out.append(folded);
        return;
    }
    // Decomposition makes a text at most a few times as long; ICU says when it needs more.
    decomposed.resize(static_cast<size_t>(length) * 4 + 16);
    int32_t n = unorm2_normalize(nfd, reinterpret_cast<const UChar*>(utf16.data()), length,
                                 reinterpret_cast<UChar*>(decomposed.data()), static_cast<int32_t>(decomposed.size()), &error);
    if (U_FAILURE(error)) {
        out.append(folded);
        return;
    }
    for (int32_t i = 0; i < n;) {
        UChar32 c = 0;
        U16_NEXT(decomposed.data(), i, n, c);
        if (u_getCombiningClass(c) != 0 || u_charType(c) == U_NON_SPACING_MARK)
            continue;
        char buffer[4];
        int32_t written = 0;
        UBool fout = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(buffer), written, 4, c, fout);
        if (!fout)
            out.append(buffer, static_cast<size_t>(written));
    }
}

int compareBytes(std::string_view a, std::string_view b)
{
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0)
        return c;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    return CompareNoCase(std::string_view(static_cast<const char*>(s1), static_cast<size_t>(n1)),
                         std::string_view(static_cast<const char*>(s2), static_cast<size_t>(n2)));
}

} // namespace

namespace detail {

void foldCaseInto(std::string_view text, std::string& out)
{
    out.clear();
    size_t i = 0;
    while (i < text.size() && isAscii(text[i]))
        out += asciiLower(text[i++]);
    if (i < text.size())
        foldUnicode(text.substr(i), out);
}

} // namespace detail

std::string FoldCase(std::string_view text)
{
    std::string out;
    detail::foldCaseInto(text, out);
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    // Equal bytes pass at once (sorted values share long prefixes); a difference between two
    // ASCII bytes decides as NOCASE does; any other difference goes to the folded comparison,
    // from the start of the character it lies in.
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    const size_t common = std::min(a.size(), b.size());
    size_t i = 0;
    for (; i < common; ++i) {
        if (p[i] == q[i])
            continue;
        if ((p[i] | q[i]) & 0x80)
            break;
        const int verschil = asciiLower(static_cast<char>(p[i])) - asciiLower(static_cast<char>(q[i]));
        if (verschil != 0)
            return verschil;
    }
    // One text the other's beginning: the shorter sorts first, folded or not.
    if (i == common)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    while (i > 0 && (p[i] & 0xC0) == 0x80)
        --i;
    // Equal up to i: the rest decides, first without accents, then folded.
    thread_local std::string fa;
    thread_local std::string fb;
    thread_local std::string sa;
    thread_local std::string sb;
    detail::foldCaseInto(a.substr(i), fa);
    detail::foldCaseInto(b.substr(i), fb);
    withoutMarks(fa, sa);
    withoutMarks(fb, sb);
    const int c = compareBytes(sa, sb);
    return c != 0 ? c : compareBytes(fa, fb);
}

std::string SortKey(std::string_view text)
{
    std::string folded = FoldCase(text);
    if (std::all_of(folded.begin(), folded.end(), isAscii))
        return folded;
    std::string key;
    withoutMarks(folded, key);
    key += '\0';
    key += folded;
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
