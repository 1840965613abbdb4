// Normalisation of a ledger XML text, one piece at a time. One pass over the bytes: a table
// says which bytes need a decision, and the ordinary bytes between them are copied through the
// mapping of the current state (lower case inside a tag, unchanged outside), sixteen at a
// time where the processor can.
#include "CTekstNormalisatie.h"

#include "TextDecoder.h"

#include <array>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace {

constexpr std::string_view kCdataBegin = "<![CDATA[";

enum Soort : unsigned char { kGewoon, kWit, kHaak, kNul, kHoog };

using Soorten = std::array<Soort, 256>;

constexpr Soorten soortenVoor(bool achtBits)
{
    Soorten s{};
    s[' '] = s['\t'] = s['\n'] = s['\r'] = kWit;
    s['<'] = s['>'] = kHaak;
    s[0] = kNul;
    for (int c = 0x80; c < 0x100 && achtBits; ++c)
        s[c] = kHoog;
    return s;
}

constexpr Soorten kSoortenUtf8 = soortenVoor(false);
constexpr Soorten kSoortenAchtBits = soortenVoor(true);

using Afbeelding = std::array<unsigned char, 256>;

constexpr Afbeelding kOngewijzigd = [] {
    Afbeelding a{};
    for (int c = 0; c < 256; ++c)
        a[c] = static_cast<unsigned char>(c);
    return a;
}();

constexpr Afbeelding kKleineLetters = [] {
    Afbeelding a = kOngewijzigd;
    for (int c = 'A'; c <= 'Z'; ++c)
        a[c] = static_cast<unsigned char>(c - 'A' + 'a');
    return a;
}();

#ifdef __SSE2__
// All ones in each of the 16 bytes that is a blank: space, line feed, tab, carriage return.
__m128i witBytes(__m128i v)
{
    const auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return _mm_or_si128(_mm_or_si128(is(' '), is('\n')), _mm_or_si128(is('\t'), is('\r')));
}

// All ones in each of the 16 bytes that is a capital 'A'..'Z'.
__m128i hoofdletters(__m128i v)
{
    // 'A'..'Z' moved to the bottom of the signed range, so one comparison finds them.
    const __m128i verschoven = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>('A' + 128)));
    return _mm_cmplt_epi8(verschoven, _mm_set1_epi8(static_cast<char>(-128 + 26)));
}

// A bit for each of the 16 bytes that needs a decision: blanks, '<', '>', zero, and with
// achtBits every byte from 0x80.
unsigned bijzondereBytes(__m128i v, bool achtBits)
{
    const auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    __m128i m = _mm_or_si128(witBytes(v), _mm_or_si128(_mm_or_si128(is('<'), is('>')), is('\0')));
    if (achtBits)
        m = _mm_or_si128(m, v);     // the sign bit
    return static_cast<unsigned>(_mm_movemask_epi8(m));
}

__m128i kleineLetters(__m128i v)
{
    return _mm_add_epi8(v, _mm_and_si128(hoofdletters(v), _mm_set1_epi8(0x20)));
}
#endif

// The end of the run of blanks at r.
const char* overWit(const char* r, const char* einde, const Soorten& soorten)
{
#ifdef __SSE2__
    while (einde - r >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
        const auto witMasker = static_cast<unsigned>(_mm_movemask_epi8(witBytes(v)));
        if (witMasker != 0xFFFF)
            return r + __builtin_ctz(~witMasker);
        r += 16;
    }
#endif
    while (r < einde && soorten[static_cast<unsigned char>(*r)] == kWit)
        ++r;
    return r;
}

// Writes the run of 8-bit bytes from 0x80 at r as UTF-8 at w; returns the end of the run.
// From 0xA0 up Windows-1252 is Latin-1, two bytes each, sixteen at a time where the processor
// can; below that the table decides.
const char* naarUtf8(const char* r, const char* einde, char*& w, const std::array<Utf8VanByte, 128>& hoog)
{
    while (r < einde) {
#ifdef __SSE2__
        while (einde - r >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
            const __m128i latin1 = _mm_and_si128(_mm_cmplt_epi8(v, _mm_setzero_si128()),
                                                 _mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(0x9F))));
            if (_mm_movemask_epi8(latin1) != 0xFFFF)
                break;
            // 0xC2 before 0xA0..0xBF, 0xC3 before 0xC0..0xFF; the low six bits follow.
            const __m128i vanaf0xC0 = _mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(0xBF)));
            const __m128i eerste = _mm_sub_epi8(_mm_set1_epi8(static_cast<char>(0xC2)), vanaf0xC0);
            const __m128i tweede = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi8(0x3F)), _mm_set1_epi8(static_cast<char>(0x80)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_unpacklo_epi8(eerste, tweede));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 16), _mm_unpackhi_epi8(eerste, tweede));
            r += 16;
            w += 32;
        }
#endif
        const auto c = static_cast<unsigned char>(*r);
        if (c < 0x80)
            break;
        if (c >= 0xA0) {
            w[0] = static_cast<char>(c >= 0xC0 ? 0xC3 : 0xC2);
            w[1] = static_cast<char>((c & 0x3F) | 0x80);
            w += 2;
        } else {
            const Utf8VanByte& teken = hoog[c - 0x80];
            std::memcpy(w, teken.bytes.data(), teken.bytes.size());
            w += teken.lengte;
        }
        ++r;
    }
    return r;
}

#ifdef __SSE2__
// For every set of bytes kept out of eight (a bit each): the shuffle that moves them together
// at the front, and how many there are.
struct Samendrukking {
    std::array<std::uint64_t, 256> volgorde{};
    std::array<unsigned char, 256> aantal{};
};

constexpr Samendrukking kSamendrukking = [] {
    Samendrukking s;
    for (unsigned houden = 0; houden < 256; ++houden) {
        unsigned n = 0;
        for (unsigned i = 0; i < 8; ++i) {
            if (houden & (1u << i))
                s.volgorde[houden] |= std::uint64_t{i} << (8 * n++);
        }
        s.aantal[houden] = static_cast<unsigned char>(n);
    }
    return s;
}();

// The byte shuffle that moves the kept bytes together is not in the processors' oldest
// instruction set; nearly every processor has it.
const bool kKanSchuiven = __builtin_cpu_supports("ssse3");

// Writes the bytes of v whose bit is set in houden at w, close together, and moves w behind
// them. Writes up to eight bytes more than it keeps.
__attribute__((target("ssse3"))) void schrijfSamengedrukt(__m128i v, unsigned houden, char*& w)
{
    const unsigned laag = houden & 0xFFu;
    const unsigned hoog = (houden >> 8) & 0xFFu;
    const __m128i volgordeLaag = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kSamendrukking.volgorde[laag]));
    const __m128i volgordeHoog = _mm_add_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kSamendrukking.volgorde[hoog])), _mm_set1_epi8(8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(w), _mm_shuffle_epi8(v, volgordeLaag));
    w += kSamendrukking.aantal[laag];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(w), _mm_shuffle_epi8(v, volgordeHoog));
    w += kSamendrukking.aantal[hoog];
}

// The 16 bytes with the capitals of the bytes whose bit is set in binnen in lower case.
__m128i kleinBinnenTag(__m128i v, unsigned binnen)
{
    const __m128i bit = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
    const __m128i bytes = _mm_unpacklo_epi64(_mm_set1_epi8(static_cast<char>(binnen & 0xFF)),
                                             _mm_set1_epi8(static_cast<char>((binnen >> 8) & 0xFF)));
    const __m128i binnenBytes = _mm_cmpeq_epi8(_mm_and_si128(bytes, bit), bit);
    return _mm_add_epi8(v, _mm_and_si128(_mm_and_si128(hoofdletters(v), binnenBytes), _mm_set1_epi8(0x20)));
}
#endif

} // namespace

#ifdef __SSE2__
bool CTekstNormalisatie::verwerkBlok(const char*& r, const char* tekst, char*& w, bool achtBits)
{
    if (m_inCdata || m_cdataGezien > 0)
        return false;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
    const auto masker = [v](char c) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)))); };
    const unsigned kleiner = masker('<');
    const unsigned groter = masker('>');
    const auto wit = static_cast<unsigned>(_mm_movemask_epi8(witBytes(v)));
    // A '<' before '!' may open a CDATA section; the byte behind the block counts too.
    const unsigned uitroep = masker('!') | (r[16] == '!' ? 0x10000u : 0u);
    unsigned anders = masker('\0') | (kleiner & (uitroep >> 1));
    if (achtBits)
        anders |= static_cast<unsigned>(_mm_movemask_epi8(v));
    if (anders)
        return false;
    // Which bytes lie inside a tag. Where the brackets take turns ('<' while outside, '>' while
    // inside), each one flips the state: the state behind every byte is the running parity of
    // the brackets so far. Anything else (a bracket twice in a row) goes the slow way.
    unsigned binnenTag = kleiner | groter;
    binnenTag ^= binnenTag << 1;
    binnenTag ^= binnenTag << 2;
    binnenTag ^= binnenTag << 4;
    binnenTag ^= binnenTag << 8;
    binnenTag = (m_inTag ? ~binnenTag : binnenTag) & 0xFFFFu;
    if ((binnenTag & kleiner) != kleiner || (binnenTag & groter) != 0)
        return false;
    // Brackets that take turns: each '<' opens a tag and each '>' closes it, so the count of
    // '<' minus '>' moves only by what the block does to the tag state.
    const bool inTag = (binnenTag >> 15) & 1;
    m_verschil += static_cast<int>(inTag) - static_cast<int>(m_inTag);
    m_inTag = inTag;
    if (!wit) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), kleinBinnenTag(v, binnenTag));
        w += 16;
        r += 16;
        return true;
    }
    // Each run of blanks becomes one blank (none where the text so far ends in one: a run cut
    // by the block's start).
    bool opSpatie = w != tekst && w[-1] == ' ';
    if (kKanSchuiven) {
        const __m128i witBytesV = witBytes(v);
        const __m128i spaties = _mm_and_si128(witBytesV, _mm_set1_epi8(' '));
        const __m128i uit = _mm_or_si128(_mm_andnot_si128(witBytesV, kleinBinnenTag(v, binnenTag)), spaties);
        const unsigned weg = wit & ((wit << 1) | (opSpatie ? 1u : 0u));
        schrijfSamengedrukt(uit, ~weg & 0xFFFFu, w);
        r += 16;
        return true;
    }
    // Without the shuffle: the pieces between the runs of blanks one by one. Each piece is
    // loaded again from the input, not from what was just written: reading back a part of a
    // fresh store stalls.
    unsigned p = 0;
    while (p < 16) {
        const unsigned witVanaf = wit >> p;
        const unsigned stuk = witVanaf ? static_cast<unsigned>(__builtin_ctz(witVanaf)) : 16 - p;
        if (stuk) {
            const __m128i deel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), kleinBinnenTag(deel, binnenTag >> p));
            w += stuk;
            p += stuk;
            opSpatie = false;
        }
        if (p >= 16)
            break;
        if (!opSpatie)
            *w++ = ' ';
        opSpatie = true;
        const unsigned gewoonVanaf = (~wit & 0xFFFFu) >> p;
        p += gewoonVanaf ? static_cast<unsigned>(__builtin_ctz(gewoonVanaf)) : 16 - p;
    }
    r += 16;
    return true;
}
#endif

char* CTekstNormalisatie::Verwerk(std::string_view invoer, const char* tekst, char* uit, bool achtBits)
{
    if (m_nulGevonden)
        return uit;
    const Soorten& soorten = achtBits ? kSoortenAchtBits : kSoortenUtf8;
    const auto& hoog = windows1252HogeBytes();
    const char* r = invoer.data();
    const char* const einde = r + invoer.size();
    char* w = uit;
    while (r < einde) {
#ifdef __SSE2__
        while (einde - r > 16 && verwerkBlok(r, tekst, w, achtBits)) {
        }
#endif
        const Afbeelding& afbeelding = m_inTag ? kKleineLetters : kOngewijzigd;
        if (m_cdataGezien == 0) {
#ifdef __SSE2__
            // Sixteen bytes are written whole, and only those up to the first that needs a
            // decision are kept: the rest is written again behind them.
            unsigned bijzonder = 0;
            while (!bijzonder && einde - r >= 16) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
                bijzonder = bijzondereBytes(v, achtBits);
                if (m_inTag)
                    v = kleineLetters(v);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
                const int gewoon = bijzonder ? __builtin_ctz(bijzonder) : 16;
                r += gewoon;
                w += gewoon;
            }
            if (!bijzonder)
#endif
            while (r < einde && soorten[static_cast<unsigned char>(*r)] == kGewoon)
                *w++ = static_cast<char>(afbeelding[static_cast<unsigned char>(*r++)]);
            if (r == einde)
                break;
        }
        const auto c = static_cast<unsigned char>(*r++);
        if (m_cdataGezien > 0) {
            if (c == static_cast<unsigned char>(kCdataBegin[static_cast<std::size_t>(m_cdataGezien)])) {
                *w++ = static_cast<char>(afbeelding[c]);
                if (++m_cdataGezien < static_cast<int>(kCdataBegin.size()))
                    continue;
                // A CDATA section after all: the '<' opened no tag, and its letters keep their
                // case unless a tag was open already.
                m_cdataGezien = 0;
                m_inCdata = true;
                m_inTag = m_tagVoorCdata;
                if (!m_inTag)
                    std::memcpy(w - (kCdataBegin.size() - 1), kCdataBegin.data() + 1, kCdataBegin.size() - 1);
                continue;
            }
            m_cdataGezien = 0;
        }
        // Most frequent first: the brackets of every tag, then the blanks between elements.
        if (c == '<') {
            ++m_verschil;
            if (!m_inCdata) {
                m_tagVoorCdata = m_inTag;
                m_inTag = true;
                // Only "<!" may open a CDATA section: any other next byte settles it at once.
                m_cdataGezien = r < einde && *r != '!' ? 0 : 1;
            }
            *w++ = '<';
        } else if (c == '>') {
            --m_verschil;
            if (!m_inCdata)
                m_inTag = false;
            else if (w - tekst >= 2 && w[-1] == ']' && w[-2] == ']')
                m_inCdata = false;
            *w++ = '>';
        } else if (soorten[c] == kWit) {
            // A run cut by the previous piece's end already has its blank.
            if (w == tekst || w[-1] != ' ')
                *w++ = ' ';
            r = overWit(r, einde, soorten);
        } else if (soorten[c] == kGewoon) {
            *w++ = static_cast<char>(afbeelding[c]);
        } else if (soorten[c] == kHoog) {
            // Accented letters come in words: the whole run at once.
            r = naarUtf8(r - 1, einde, w, hoog);
        } else {
            m_nulGevonden = true;
            return w;
        }
    }
    return w;
}
