// What the comparison without regard to case (dao/NoCase.h) makes of each character, kept in a
// table that is filled from ICU once per block of 256 code points, on first use. A text is read
// as UTF-8 in which every byte that starts no well-formed sequence stands for itself, as a code
// point of its own above Unicode's range, so every text has one reading.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace dao::detail {

// The stand-in for an ill-formed byte b is firstIllFormed + b; it folds to itself.
inline constexpr char32_t firstIllFormed = 0x110000;

struct Folding {
    // The canonical folding: decomposed, folded and decomposed again (NFD, full case folding,
    // NFD), as the Unicode standard's canonical caseless matching; LIKE compares it.
    char32_t canonical[4];
    // The same composed again (NFC), which orders texts that differ in accents only as their
    // folded letters: "ü" before "ū".
    char32_t composed[4];
    // The canonical folding without combining marks, which orders "é" with "e".
    char32_t primary[3];
    std::uint8_t canonicalLength;
    std::uint8_t composedLength;
    std::uint8_t primaryLength;
    // Its decomposition and its canonical folding start with a character of combining class 0,
    // so no mark before it moves behind it: the canonical folding of a text whose characters
    // all start a unit is that of its characters in a row. A character that does not (a
    // combining mark) belongs to the unit of the character before it.
    bool startsUnit;
    // It starts a unit and composes with nothing before it (as a Hangul vowel would), so the
    // composed folding of a text of such characters is that of its characters in a row.
    bool composesAlone;
};

// The table: per 256 code points a block, made on first use (by makeFoldingBlock).
inline constexpr char32_t foldingBlockSize = 256;
inline constexpr char32_t foldingBlockCount = (firstIllFormed + foldingBlockSize) / foldingBlockSize;
extern std::atomic<const Folding*> foldingBlocks[foldingBlockCount];
const Folding* makeFoldingBlock(char32_t index);

// The folding of code point c (a stand-in for an ill-formed byte included).
inline const Folding& foldingOf(char32_t c)
{
    const char32_t index = c / foldingBlockSize < foldingBlockCount ? c / foldingBlockSize : firstIllFormed / foldingBlockSize;
    const Folding* block = foldingBlocks[index].load(std::memory_order_acquire);
    if (block == nullptr)
        block = makeFoldingBlock(index);
    return block[c % foldingBlockSize];
}

// The canonical folding of a whole text (composed or not), through ICU: for texts whose marks
// stand in another order than the canonical one, or whose characters compose with the one
// before them, which folding code point by code point does not see. An ill-formed byte's
// stand-in is a character of its own and starts a unit.
void foldCanonically(std::string_view text, std::u32string& out, bool composed = false);

// Appends code point c as UTF-8; a stand-in beyond Unicode's range in the same four-byte form,
// so that byte order stays code point order.
void appendUtf8(std::string& out, char32_t c);

// The code point that starts at p (p < end), p moved behind it.
inline char32_t readCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char b = *p;
    if (b < 0x80) {
        ++p;
        return b;
    }
    auto tail = [&](std::ptrdiff_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return end - p > k && p[k] >= low && p[k] <= high;
    };
    char32_t c = 0;
    int length = 0;
    if (b >= 0xC2 && b <= 0xDF && tail(1)) {
        c = b & 0x1Fu;
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF
               && tail(1, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF) && tail(2)) {
        c = b & 0x0Fu;
        length = 3;
    } else if (b >= 0xF0 && b <= 0xF4
               && tail(1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF) && tail(2) && tail(3)) {
        c = b & 0x07u;
        length = 4;
    } else {
        ++p;
        return firstIllFormed + b;
    }
    for (int k = 1; k < length; ++k)
        c = (c << 6) | (p[k] & 0x3Fu);
    p += length;
    return c;
}

} // namespace dao::detail
