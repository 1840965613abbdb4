// Tag scanner of the ledger loader: forward searches over the normalised buffer.
#include "TagScanner.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tagscanner {
namespace {

enum class Soort { Start, Leeg, Sluit, Overig };

char kleineLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool begintMet(const char* p, const char* voorvoegsel)
{
    return std::strncmp(p, voorvoegsel, std::strlen(voorvoegsel)) == 0;
}

#ifdef __SSE2__
// A bit for each byte of the aligned block that is a, b or c or zero. The block may reach
// beyond the text's zero, never into a page the text does not use: harmless, and the address
// checker is told so.
__attribute__((no_sanitize_address)) inline unsigned treffers(const __m128i* blok, __m128i a, __m128i b, __m128i c)
{
    const __m128i v = _mm_load_si128(blok);
    const __m128i ab = _mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b));
    const __m128i cNul = _mm_or_si128(_mm_cmpeq_epi8(v, c), _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ab, cNul)));
}
#endif

// The first byte at or after p that is a, b or c or the zero that ends the text; sixteen bytes
// at a time from aligned blocks.
inline char* vindEenVan(char* p, char a, char b, char c)
{
#ifdef __SSE2__
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const auto adres = reinterpret_cast<std::uintptr_t>(p);
    const auto* blok = reinterpret_cast<const __m128i*>(adres & ~std::uintptr_t{15});
    unsigned gevonden = treffers(blok, va, vb, vc) >> (adres & 15);
    if (gevonden)
        return p + __builtin_ctz(gevonden);
    for (;;) {
        ++blok;
        gevonden = treffers(blok, va, vb, vc);
        if (gevonden)
            return reinterpret_cast<char*>(const_cast<__m128i*>(blok)) + __builtin_ctz(gevonden);
    }
#else
    while (*p && *p != a && *p != b && *p != c)
        ++p;
    return p;
#endif
}

// The first c at or after p, or none when the text ends first.
inline char* vind(char* p, char c)
{
    p = vindEenVan(p, c, c, c);
    return *p ? p : nullptr;
}

inline const char* vind(const char* p, char c)
{
    return vind(const_cast<char*>(p), c);
}

// The kind of the markup at p ('<'), given the '>' that ends it (or none).
Soort soortVan(const char* p, const char* einde)
{
    if (p[1] == '/')
        return Soort::Sluit;
    if (p[1] == '?' || p[1] == '!')
        return Soort::Overig;
    if (einde && einde[-1] == '/')
        return Soort::Leeg;
    return Soort::Start;
}

Soort soortVan(const char* p)
{
    return p[1] == '/' || p[1] == '?' || p[1] == '!' ? soortVan(p, nullptr) : soortVan(p, vind(p, '>'));
}

char* behind(char* gevonden, std::size_t lengte)
{
    return gevonden ? gevonden + lengte : nullptr;
}

// Behind a comment, processing instruction, declaration or CDATA section starting at p.
char* voorbijOverig(char* p)
{
    if (begintMet(p, "<!--"))
        return behind(std::strstr(p + 4, "-->"), 3);
    if (begintMet(p, "<![CDATA["))
        return behind(std::strstr(p + 9, "]]>"), 3);
    if (p[1] == '?')
        return behind(std::strstr(p + 2, "?>"), 2);
    // <!DOCTYPE ...>, possibly with an internal subset in square brackets.
    char* q = p + 2;
    q += std::strcspn(q, "[>");
    if (*q == '[') {
        q = std::strchr(q, ']');
        if (!q)
            return nullptr;
    }
    return behind(std::strchr(q, '>'), 1);
}

void schrijfUtf8(char*& w, std::uint32_t cp)
{
    if (cp < 0x80) {
        *w++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *w++ = static_cast<char>(0xC0 | (cp >> 6));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (cp >> 12));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (cp >> 18));
        *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A numeric character reference's code point ("#65" or "#x41", without '&' and ';');
// 0 when it names no character.
std::uint32_t codePunt(std::string_view ref)
{
    int grondtal = 10;
    ref.remove_prefix(1);
    if (!ref.empty() && (ref[0] == 'x' || ref[0] == 'X')) {
        grondtal = 16;
        ref.remove_prefix(1);
    }
    if (ref.empty())
        return 0;
    std::uint32_t cp = 0;
    for (char c : ref) {
        int cijfer = -1;
        if (c >= '0' && c <= '9')
            cijfer = c - '0';
        else if (grondtal == 16 && c >= 'a' && c <= 'f')
            cijfer = c - 'a' + 10;
        else if (grondtal == 16 && c >= 'A' && c <= 'F')
            cijfer = c - 'A' + 10;
        if (cijfer < 0)
            return 0;
        cp = cp * grondtal + cijfer;
        if (cp > 0x10FFFF)
            return 0;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return 0;
    return cp;
}

// Decodes the reference at r ('&') into w, which never runs ahead of r: every reference is
// at least as long as the UTF-8 of its character. Returns the position behind what was read.
char* decodeerEntiteit(char* r, char*& w)
{
    // References are short (leading zeros allowed); the search stops at the text's end.
    const char* puntkomma = r + 1;
    while (*puntkomma && *puntkomma != ';' && puntkomma - r < 32)
        ++puntkomma;
    if (*puntkomma == ';') {
        const std::string_view naam(r + 1, puntkomma - (r + 1));
        char teken = 0;
        if (naam == "lt") teken = '<';
        else if (naam == "gt") teken = '>';
        else if (naam == "amp") teken = '&';
        else if (naam == "quot") teken = '"';
        else if (naam == "apos") teken = '\'';
        if (teken) {
            *w++ = teken;
            return r + naam.size() + 2;
        }
        if (!naam.empty() && naam[0] == '#') {
            if (const std::uint32_t cp = codePunt(naam)) {
                schrijfUtf8(w, cp);
                return r + naam.size() + 2;
            }
        }
    }
    *w++ = '&';
    return r + 1;
}

std::string_view getrimd(const char* begin, const char* einde)
{
    while (begin < einde && *begin == ' ')
        ++begin;
    while (einde > begin && einde[-1] == ' ')
        --einde;
    return {begin, static_cast<std::size_t>(einde - begin)};
}

} // namespace

char* ZoekTag(std::string_view naam, char* pos)
{
    if (!pos || !*pos)
        return nullptr;
    for (char* p = std::strchr(pos, '<'); p; p = std::strchr(p + 1, '<')) {
        // The text's zero differs from every letter of the name, so the search stops there.
        std::size_t i = 0;
        while (i < naam.size() && kleineLetter(p[1 + i]) == naam[i])
            ++i;
        if (i == naam.size())
            return p;
    }
    return nullptr;
}

char* VolgendeTag(char* pos)
{
    while (pos) {
        char* p = vind(pos, '<');
        if (!p || (p[1] != '?' && p[1] != '!'))
            return p;
        pos = voorbijOverig(p);
    }
    return nullptr;
}

std::string_view TagNaam(const char* pos)
{
    if (!pos || *pos != '<')
        return {};
    const char* begin = pos + 1;
    const std::size_t eersteTeken = *begin == '/' ? 1 : 0;
    const char* einde = vindEenVan(const_cast<char*>(begin) + eersteTeken, ' ', '/', '>');
    return {begin, static_cast<std::size_t>(einde - begin)};
}

bool IsSluitTag(const char* pos)
{
    return pos && pos[0] == '<' && pos[1] == '/';
}

bool IsSluitOfLeegTag(const char* pos)
{
    if (!pos || *pos != '<')
        return false;
    const Soort soort = soortVan(pos);
    return soort == Soort::Sluit || soort == Soort::Leeg;
}

char* VoorbijTag(char* pos)
{
    if (!pos || *pos != '<')
        return pos;
    return behind(vind(pos, '>'), 1);
}

char* SlaElementOver(char* pos)
{
    if (!pos)
        return nullptr;
    if (*pos != '<' || IsSluitOfLeegTag(pos))
        return VoorbijTag(pos);
    // A load through a window passes over every element but its transactions here first: the
    // tag loop is written out, one search for its '<' and one for its '>'.
    int diepte = 1;
    char* q = VoorbijTag(pos);
    while (q) {
        char* t = vind(q, '<');
        if (!t)
            return nullptr;
        if (t[1] == '?' || t[1] == '!') {
            q = voorbijOverig(t);
            continue;
        }
        char* einde = vind(t + 1, '>');
        q = behind(einde, 1);
        if (t[1] == '/') {
            if (--diepte == 0)
                return q;
        } else if (!einde || einde[-1] != '/') {
            ++diepte;
        }
    }
    return nullptr;
}

char* SlaElementOver(std::string_view naam, char* pos)
{
    return SlaElementOver(ZoekTag(naam, pos));
}

Inhoud TagInhoud(char* pos)
{
    if (!pos || *pos != '<')
        return {};
    char* const tagEinde = vind(pos, '>');
    const Soort tagSoort = soortVan(pos, tagEinde);
    if (tagSoort == Soort::Sluit || tagSoort == Soort::Leeg)
        return {{}, behind(tagEinde, 1)};
    if (!tagEinde)
        return {};
    char* r = tagEinde + 1;
    char* const begin = r;
    char* w = r;            // write position of the decoded text, never ahead of r
    int diepte = 0;
    for (;;) {
        const auto run = static_cast<std::size_t>(vindEenVan(r, '<', '&', '&') - r);
        if (diepte == 0) {
            if (w != r)
                std::memmove(w, r, run);
            w += run;
        }
        r += run;
        if (*r == '\0')
            return {};
        if (*r == '&') {
            if (diepte == 0)
                r = decodeerEntiteit(r, w);
            else
                ++r;
            continue;
        }
        if (r[1] == '!' && begintMet(r, "<![CDATA[")) {
            char* einde = std::strstr(r + 9, "]]>");
            if (!einde)
                return {};
            if (diepte == 0) {
                std::memmove(w, r + 9, einde - (r + 9));
                w += einde - (r + 9);
            }
            r = einde + 3;
            continue;
        }
        Soort soort = Soort::Overig;
        char* verder = nullptr;
        if (r[1] == '?' || r[1] == '!') {
            verder = voorbijOverig(r);
        } else {
            char* einde = vind(r, '>');
            soort = soortVan(r, einde);
            verder = behind(einde, 1);
        }
        if (!verder)
            return {};
        if (soort == Soort::Sluit && diepte-- == 0)
            return {getrimd(begin, w), verder};
        if (soort == Soort::Start)
            ++diepte;
        r = verder;
    }
}

} // namespace tagscanner
