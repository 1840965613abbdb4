// The folding table; see FoldTable.h. A block is made by one thread and published with one
// atomic store; two threads that make the same block at once keep the first and drop the other.
#include "FoldTable.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <atomic>

namespace dao::detail {

namespace {

// Counts as a mark if it has a nonzero combining class or the non-spacing-mark category; these are
// left out of the primary form.
bool isMark(UChar32 c)
{
    return u_getCombiningClass(c) != 0 || u_charType(c) == U_NON_SPACING_MARK;
}

const UNormalizer2* normalizer(bool composed)
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* n = composed ? unorm2_getNFCInstance(&error) : unorm2_getNFDInstance(&error);
    // The instance belongs to ICU and is not freed here; null means ICU could not supply it.
    return U_SUCCESS(error) ? n : nullptr;
}

// NFD (or NFC) of `length` UTF-16 units into out (room for 32); its length, -1 on failure.
int32_t normalized(const UChar* text, int32_t length, UChar* out, bool composed = false)
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* n = normalizer(composed);
    // The output has a fixed room of 32 units; more than that is reported as an ICU error, which
    // becomes -1.
    const int32_t length2 = n ? unorm2_normalize(n, text, length, out, 32, &error) : -1;
    return U_SUCCESS(error) ? length2 : -1;
}

// Code points of UTF-16 into `to`; false when they are more than `room`.
bool codePoints(const UChar* text, int32_t length, char32_t* to, std::uint8_t& count, std::uint8_t room)
{
    count = 0;
    for (int32_t i = 0; i < length;) {
        // Checked before each store, so at most `room` code points are written; with room 4, a
        // fifth code point returns false.
        if (count == room)
            return false;
        UChar32 k = 0;
        U16_NEXT(text, i, length, k);
        to[count++] = static_cast<char32_t>(k);
    }
    return true;
}

Folding itself(char32_t c)
{
    Folding f{};
    f.canonical[0] = c;
    f.primary[0] = c;
    f.composed[0] = c;
    f.canonicalLength = 1;
    f.primaryLength = 1;
    f.composedLength = 1;
    f.startsUnit = true;
    f.composesAlone = true;
    return f;
}

Folding make(char32_t c)
{
    // Values at or above firstIllFormed and the surrogate range are not normalised; they fold to
    // themselves.
    if (c >= firstIllFormed || (c >= 0xD800 && c <= 0xDFFF))
        return itself(c);
    UChar text[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(text, length, static_cast<UChar32>(c));
    UChar nfd[32];
    UChar folded[32];
    UChar canonical[32];
    UChar composed[32];
    UErrorCode error = U_ZERO_ERROR;
    // The chain is NFD, then case folding, then NFD again, and NFC last for the composed form; a
    // failure at any step gives -1 to every later step. For example, U+00C9 decomposes to E and
    // U+0301, folds to e and U+0301 (the canonical form), and composes to U+00E9.
    const int32_t nd = normalized(text, length, nfd);
    const int32_t nf = nd < 0 ? -1 : u_strFoldCase(folded, 32, nfd, nd, U_FOLD_CASE_DEFAULT, &error);
    const int32_t nc = nf < 0 || U_FAILURE(error) ? -1 : normalized(folded, nf, canonical);
    const int32_t nn = nc <= 0 ? -1 : normalized(canonical, nc, composed, true);
    Folding f{};
    // No character folds longer than these arrays hold; should one, it stays as it is.
    if (nn <= 0 || !codePoints(canonical, nc, f.canonical, f.canonicalLength, 4)
        || !codePoints(composed, nn, f.composed, f.composedLength, 4))
        return itself(c);
    // The primary form is the canonical form without its marks, at most three code points,
    // otherwise the whole folding is the identity. In the example above, e followed by U+0301
    // leaves just e.
    for (std::uint8_t i = 0; i < f.canonicalLength; ++i) {
        if (isMark(static_cast<UChar32>(f.canonical[i])))
            continue;
        if (f.primaryLength == 3)
            return itself(c);
        f.primary[f.primaryLength++] = f.canonical[i];
    }
    UChar32 first = 0;
    U16_GET(nfd, 0, 0, nd, first);
    const auto firstFolded = static_cast<UChar32>(f.canonical[0]);
    // Starts a unit only when both the first code point before folding and the first after folding
    // have combining class 0.
    f.startsUnit = u_getCombiningClass(first) == 0 && u_getCombiningClass(firstFolded) == 0;
    const UNormalizer2* nfc = normalizer(true);
    // Also requires an NFC boundary before the folded first code point, so nothing before it can
    // compose with it.
    f.composesAlone = f.startsUnit && nfc && unorm2_hasBoundaryBefore(nfc, firstFolded);
    return f;
}

// Calls ICU's `convert` (UTF-16 in, UTF-16 out) into out, with more room when it asks for it.
template <class Convert>
bool convertInto(const std::u16string& in, std::u16string& out, Convert convert)
{
    // The first try allows three units per input unit plus 16. On overflow ICU reports the length
    // it needs, the buffer is resized to it and the call is tried once more; a second overflow
    // returns false.
    out.resize(in.size() * 3 + 16);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode error = U_ZERO_ERROR;
        const int32_t n = convert(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                  reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size()), &error);
        if (U_SUCCESS(error)) {
            out.resize(static_cast<size_t>(n));
            return true;
        }
        if (error != U_BUFFER_OVERFLOW_ERROR)
            return false;
        out.resize(static_cast<size_t>(n));
    }
    return false;
}

// Appends the canonical folding of well-formed UTF-8, composed or not.
void appendWellFormed(std::string_view run, std::u32string& out, bool composed)
{
    if (run.empty())
        return;
    // The buffers are reused across calls to keep their capacity, and are kept per thread so that
    // concurrent callers do not share them.
    thread_local std::u16string utf16;
    thread_local std::u16string decomposed;
    thread_local std::u16string folded;
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfd = normalizer(false);
    const UNormalizer2* nfc = normalizer(true);
    if (nfd == nullptr || nfc == nullptr)
        return;
    auto by = [](const UNormalizer2* form) {
        return [form](UChar* dest, int32_t room, const UChar* src, int32_t n, UErrorCode* e) {
            return unorm2_normalize(form, src, n, dest, room, e);
        };
    };
    auto fold = [](UChar* dest, int32_t room, const UChar* src, int32_t n, UErrorCode* e) {
        return u_strFoldCase(dest, room, src, n, U_FOLD_CASE_DEFAULT, e);
    };
    int32_t length = 0;
    // UTF-16 never needs more units than UTF-8 has bytes, so the run's byte count is enough room.
    utf16.resize(run.size());
    u_strFromUTF8(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &length, run.data(),
                  static_cast<int32_t>(run.size()), &error);
    utf16.resize(U_SUCCESS(error) ? static_cast<size_t>(length) : 0);
    // The final step writes back into `decomposed`, whose earlier contents were already consumed
    // by the folding step.
    if (U_FAILURE(error) || !convertInto(utf16, decomposed, by(nfd)) || !convertInto(decomposed, folded, fold)
        || !convertInto(folded, decomposed, by(composed ? nfc : nfd)))
        decomposed = utf16;   // not reached for well-formed text; the text as it is keeps the order total
    const auto* units = reinterpret_cast<const UChar*>(decomposed.data());
    const auto n = static_cast<int32_t>(decomposed.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c = 0;
        U16_NEXT(units, i, n, c);
        out += static_cast<char32_t>(c);
    }
}

} // namespace

// Splits text into runs of well-formed code points. readCodePoint advances p; each value at or
// above firstIllFormed ends a run, which is folded and appended, and then the value itself is
// appended unchanged, so the order is kept.
void foldCanonically(std::string_view text, std::u32string& out, bool composed)
{
    out.clear();
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    const unsigned char* run = begin;
    for (const unsigned char* p = begin; p < end;) {
        const unsigned char* at = p;
        const char32_t c = readCodePoint(p, end);
        if (c < firstIllFormed)
            continue;
        appendWellFormed(std::string_view(reinterpret_cast<const char*>(run), static_cast<size_t>(at - run)), out,
                         composed);
        out += c;
        run = p;
    }
    appendWellFormed(std::string_view(reinterpret_cast<const char*>(run), static_cast<size_t>(end - run)), out,
                     composed);
}

// Encodes by range into one to four bytes; for example, U+00E9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One pointer per block, null until the block is first made.
std::atomic<const Folding*> foldingBlocks[foldingBlockCount];

const Folding* makeFoldingBlock(char32_t index)
{
    // Block `index` covers the code points from index*foldingBlockSize to
    // index*foldingBlockSize+foldingBlockSize-1.
    auto* block = new Folding[foldingBlockSize];
    for (char32_t i = 0; i < foldingBlockSize; ++i)
        block[i] = make(index * foldingBlockSize + i);
    const Folding* expected = nullptr;
    // If another thread stored first, `expected` receives its pointer; this thread's block is
    // freed and theirs is returned, so every caller gets the same block. The release half of
    // acq_rel publishes the block's filled contents along with its pointer.
    if (!foldingBlocks[index].compare_exchange_strong(expected, block, std::memory_order_acq_rel)) {
        delete[] block;
        return expected;
    }
    return block;
}

} // namespace dao::detail
