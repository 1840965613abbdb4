// Tag scanner of the ledger loader: forward searches over the normalised buffer.
#include "TagScanner.h"

#include <cstdint>
#include <cstring>

namespace tagscanner {
namespace {

enum class Soort { Start, Leeg, Sluit, Overig };

bool begintMet(const char* p, const char* voorvoegsel)
{
    return std::strncmp(p, voorvoegsel, std::strlen(voorvoegsel)) == 0;
}

Soort soortVan(const char* p)
{
    if (p[1] == '/')
        return Soort::Sluit;
    if (p[1] == '?' || p[1] == '!')
        return Soort::Overig;
    const char* einde = std::strchr(p, '>');
    if (einde && einde[-1] == '/')
        return Soort::Leeg;
    return Soort::Start;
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
        if (std::strncmp(p + 1, naam.data(), naam.size()) == 0)
            return p;
    }
    return nullptr;
}

char* VolgendeTag(char* pos)
{
    while (pos) {
        char* p = std::strchr(pos, '<');
        if (!p || soortVan(p) != Soort::Overig)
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
    const std::size_t lengte = eersteTeken + std::strcspn(begin + eersteTeken, " />");
    return {begin, lengte};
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
    return behind(std::strchr(pos, '>'), 1);
}

char* SlaElementOver(char* pos)
{
    if (!pos)
        return nullptr;
    if (*pos != '<' || IsSluitOfLeegTag(pos))
        return VoorbijTag(pos);
    int diepte = 1;
    char* q = VoorbijTag(pos);
    while (q) {
        char* t = VolgendeTag(q);
        if (!t)
            return nullptr;
        const Soort soort = soortVan(t);
        q = VoorbijTag(t);
        if (soort == Soort::Sluit && --diepte == 0)
            return q;
        if (soort == Soort::Start)
            ++diepte;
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
    if (IsSluitOfLeegTag(pos))
        return {{}, VoorbijTag(pos)};
    char* r = VoorbijTag(pos);
    if (!r)
        return {};
    char* const begin = r;
    char* w = r;            // write position of the decoded text, never ahead of r
    int diepte = 0;
    for (;;) {
        const std::size_t run = std::strcspn(r, "<&");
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
        const Soort soort = soortVan(r);
        char* verder = soort == Soort::Overig ? voorbijOverig(r) : VoorbijTag(r);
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
