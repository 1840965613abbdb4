// Normalisation of a ledger XML text, one piece at a time. One pass over the bytes: a table
// says which bytes need a decision, and the ordinary bytes between them are copied, sixteen at
// a time where the processor can.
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

#ifdef __SSE2__
// All ones in each of the 16 bytes that is a blank: space, line feed, tab, carriage return.
__m128i witBytes(__m128i v)
{
    const auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return _mm_or_si128(_mm_or_si128(is(' '), is('\n')), _mm_or_si128(is('\t'), is('\r')));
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
// From 0xA0 up Windows-1252 is Latin-1, two bytes each, up to sixteen at a time where the
// processor can; below that the table decides.
const char* naarUtf8(const char* r, const char* einde, char*& w, const std::array<Utf8VanByte, 128>& hoog)
{
    while (r < einde) {
#ifdef __SSE2__
        while (einde - r >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
            const __m128i latin1 = _mm_and_si128(_mm_cmplt_epi8(v, _mm_setzero_si128()),
                                                 _mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(0x9F))));
            // The run's first bytes of the block, up to one below 0xA0: the rest of the 32
            // bytes written is written over by what follows.
            const auto latin1Bits = static_cast<unsigned>(_mm_movemask_epi8(latin1));
            const int run = __builtin_ctz(~latin1Bits);
            if (run == 0)
                break;
            // 0xC2 before 0xA0..0xBF, 0xC3 before 0xC0..0xFF; the low six bits follow.
            const __m128i vanaf0xC0 = _mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(0xBF)));
            const __m128i eerste = _mm_sub_epi8(_mm_set1_epi8(static_cast<char>(0xC2)), vanaf0xC0);
            const __m128i tweede = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi8(0x3F)), _mm_set1_epi8(static_cast<char>(0x80)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_unpacklo_epi8(eerste, tweede));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 16), _mm_unpackhi_epi8(eerste, tweede));
            r += run;
            w += 2 * run;
            if (run < 16)
                break;
        }
        // The sixteen at a time may have taken the run up to the very end of the piece.
        if (r == einde)
            break;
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
const bool kKanSchuiven = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));

// Writes the bytes of v whose bit is set in houden at w, close together, and moves w behind
// them. Writes up to eight bytes more than it keeps.
__attribute__((target("ssse3"))) inline void schrijfSamengedrukt(__m128i v, unsigned houden, char*& w)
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

// The state the blocks carry from one to the next.
struct BlokStand {
    bool inTag;
    long long verschil;
    bool opSpatie;      // the text so far ends in a blank
};

// One block of 16 bytes normalised, when it holds nothing but ordinary bytes, blanks and plain
// tag brackets that take turns (no zero, no CDATA, no 8-bit byte): uit gets the bytes with every
// blank a space, wit a bit per blank. False, with nothing changed, for anything else. The byte
// behind the block is read too.
inline bool leesBlok(const char* r, bool achtBits, BlokStand& stand, __m128i& uit, unsigned& wit)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
    const auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i kleiner = is('<');
    const __m128i groter = is('>');
    // A '<' before '!' may open a CDATA section; the byte behind the block counts too.
    const unsigned uitroep = static_cast<unsigned>(_mm_movemask_epi8(is('!'))) | (r[16] == '!' ? 0x10000u : 0u);
    unsigned anders = static_cast<unsigned>(_mm_movemask_epi8(is('\0')))
        | (static_cast<unsigned>(_mm_movemask_epi8(kleiner)) & (uitroep >> 1));
    if (achtBits)
        anders |= static_cast<unsigned>(_mm_movemask_epi8(v));
    if (anders)
        return false;
    // Which bytes lie inside a tag. Where the brackets take turns ('<' while outside, '>' while
    // inside), each one flips the state: the state behind every byte is the running parity of
    // the brackets so far. Anything else (a bracket twice in a row) goes the slow way.
    __m128i binnen = _mm_or_si128(kleiner, groter);
    binnen = _mm_xor_si128(binnen, _mm_slli_si128(binnen, 1));
    binnen = _mm_xor_si128(binnen, _mm_slli_si128(binnen, 2));
    binnen = _mm_xor_si128(binnen, _mm_slli_si128(binnen, 4));
    binnen = _mm_xor_si128(binnen, _mm_slli_si128(binnen, 8));
    if (stand.inTag)
        binnen = _mm_xor_si128(binnen, _mm_set1_epi8(-1));
    const __m128i ongepaard = _mm_or_si128(_mm_andnot_si128(binnen, kleiner), _mm_and_si128(binnen, groter));
    if (_mm_movemask_epi8(ongepaard))
        return false;
    // Brackets that take turns: each '<' opens a tag and each '>' closes it, so the count of
    // '<' minus '>' moves only by what the block does to the tag state.
    const bool inTag = (_mm_movemask_epi8(binnen) >> 15) & 1;
    stand.verschil += static_cast<int>(inTag) - static_cast<int>(stand.inTag);
    stand.inTag = inTag;
    const __m128i witBytesV = witBytes(v);
    wit = static_cast<unsigned>(_mm_movemask_epi8(witBytesV));
    uit = _mm_or_si128(_mm_andnot_si128(witBytesV, v), _mm_and_si128(witBytesV, _mm_set1_epi8(' ')));
    return true;
}

// Normalises block after block from r while leesBlok takes them and more than one block of
// input is left; returns where it stopped. Each run of blanks becomes one blank (none where
// the text so far ends in one: a run cut by the block's start), by moving the kept bytes
// together.
__attribute__((target("ssse3"))) const char* blokkenGeschoven(const char* r, const char* einde, char*& w,
                                                               bool achtBits, BlokStand& stand)
{
    __m128i uit;
    unsigned wit = 0;
    while (einde - r > 16 && leesBlok(r, achtBits, stand, uit, wit)) {
        const unsigned weg = wit & ((wit << 1) | (stand.opSpatie ? 1u : 0u));
        schrijfSamengedrukt(uit, ~weg & 0xFFFFu, w);
        stand.opSpatie = (wit >> 15) & 1;
        r += 16;
    }
    return r;
}

// The same without the byte shuffle: the kept bytes written one by one.
const char* blokkenInStukken(const char* r, const char* einde, char*& w, bool achtBits, BlokStand& stand)
{
    __m128i uit;
    unsigned wit = 0;
    while (einde - r > 16 && leesBlok(r, achtBits, stand, uit, wit)) {
        alignas(16) char bytes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes), uit);
        for (unsigned p = 0; p < 16; ++p) {
            const bool blank = (wit >> p) & 1;
            if (!blank || !stand.opSpatie)
                *w++ = bytes[p];
            stand.opSpatie = blank;
        }
        r += 16;
    }
    return r;
}
#endif

} // namespace

#ifdef __SSE2__
CTekstNormalisatie::CTekstNormalisatie() : m_metSchuiven(kKanSchuiven) {}
CTekstNormalisatie::CTekstNormalisatie(bool metSchuiven) : m_metSchuiven(metSchuiven && kKanSchuiven) {}
#else
CTekstNormalisatie::CTekstNormalisatie() : m_metSchuiven(false) {}
CTekstNormalisatie::CTekstNormalisatie(bool) : m_metSchuiven(false) {}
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
        if (!m_inCdata && m_cdataGezien == 0 && einde - r > 16) {
            BlokStand stand{m_inTag, m_verschil, w != tekst && w[-1] == ' '};
            r = m_metSchuiven ? blokkenGeschoven(r, einde, w, achtBits, stand)
                             : blokkenInStukken(r, einde, w, achtBits, stand);
            m_inTag = stand.inTag;
            m_verschil = stand.verschil;
        }
#endif
        if (m_cdataGezien == 0) {
#ifdef __SSE2__
            // Sixteen bytes are written whole, and only those up to the first that needs a
            // decision are kept: the rest is written again behind them.
            unsigned bijzonder = 0;
            while (!bijzonder && einde - r >= 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
                bijzonder = bijzondereBytes(v, achtBits);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
                const int gewoon = bijzonder ? __builtin_ctz(bijzonder) : 16;
                r += gewoon;
                w += gewoon;
            }
            if (!bijzonder)
#endif
            while (r < einde && soorten[static_cast<unsigned char>(*r)] == kGewoon)
                *w++ = *r++;
            if (r == einde)
                break;
        }
        const auto c = static_cast<unsigned char>(*r++);
        if (m_cdataGezien > 0) {
            if (c == static_cast<unsigned char>(kCdataBegin[static_cast<std::size_t>(m_cdataGezien)])) {
                *w++ = static_cast<char>(c);
                if (++m_cdataGezien < static_cast<int>(kCdataBegin.size()))
                    continue;
                // A CDATA section after all: the '<' opened no tag.
                m_cdataGezien = 0;
                m_inCdata = true;
                m_inTag = m_tagVoorCdata;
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
            *w++ = static_cast<char>(c);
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
