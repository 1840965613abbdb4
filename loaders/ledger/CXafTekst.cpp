// Reading a ledger XML file into one buffer: decoded chunk by chunk into UTF-8, so the file
// is held in memory only once, then normalised in place in one pass.
#include "CXafTekst.h"

#include "TextDecoder.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace {

constexpr std::size_t kBlokGrootte = 4 << 20;

bool isAscii(std::string_view bytes)
{
    std::uint64_t of = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t woord;
        std::memcpy(&woord, bytes.data() + i, 8);
        of |= woord;
    }
    for (; i < bytes.size(); ++i)
        of |= static_cast<unsigned char>(bytes[i]);
    return (of & 0x8080808080808080ULL) == 0;
}

struct BestandSluiter {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

int CXafTekst::Lees(const std::string& pad, CLaadResultaat& resultaat)
{
    const int code = leesBestand(pad);
    switch (code) {
    case 105: resultaat.m_fouttekst = "Opgegeven XML-vonkelier kan niet geopend worden!"; break;
    case 106: resultaat.m_fouttekst = "Onvoldoende geheugen voor inlezen XML-bestand"; break;
    case 107: resultaat.m_fouttekst = "Fout bij lezen van XML-vonkelier!"; break;
    default: break;
    }
    if (code != 0) {
        Vrijgeven();
        return code;
    }
    const long long verschil = normaliseer();
    if (verschil != 0) {
        resultaat.m_fouten = static_cast<int>(verschil);
        resultaat.m_fouttekst = "Ongeldig gebruik van '<' of '>'.";
        Vrijgeven();
        return 108;
    }
    return 0;
}

void CXafTekst::Vrijgeven()
{
    std::string().swap(m_tekst);
}

int CXafTekst::leesBestand(const std::string& pad)
{
    std::unique_ptr<std::FILE, BestandSluiter> bestand(std::fopen(pad.c_str(), "rb"));
    struct stat info {};
    if (!bestand || ::fstat(fileno(bestand.get()), &info) != 0 || S_ISDIR(info.st_mode))
        return 105;
    const auto lengte = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<char[]> blok;
    try {
        m_tekst.clear();
        // Headroom for 8-bit text that grows into UTF-8; pages never written cost no memory.
        m_tekst.reserve(lengte + lengte / 8 + 64);
        blok.reset(new char[std::min(lengte + 1, kBlokGrootte)]);
    } catch (const std::bad_alloc&) {
        return 106;
    }
    // The declaration is taken from the first block; plain ASCII blocks read the same in every
    // encoding and skip the decoder.
    TextDecoder decoder;
    bool eersteBlok = true;
    bool decoderBezig = false;
    std::size_t gelezen = 0;
    while (gelezen < lengte) {
        const std::size_t gevraagd = std::min(lengte - gelezen, kBlokGrootte);
        const std::size_t n = std::fread(blok.get(), 1, gevraagd, bestand.get());
        if (n == 0)
            break;
        const std::string_view bytes(blok.get(), n);
        if (eersteBlok) {
            decoder = TextDecoder(encodingFromXmlDeclaration(bytes));
            eersteBlok = false;
        }
        if (!decoderBezig && isAscii(bytes)) {
            m_tekst.append(bytes);
        } else {
            decoder.decode(bytes, m_tekst);
            // A character cut at the block's end stays pending in the decoder.
            decoderBezig = static_cast<unsigned char>(bytes.back()) >= 0x80;
        }
        gelezen += n;
    }
    decoder.finish(m_tekst);
    if (gelezen < lengte)
        return 107;
    // A zero byte ends the text.
    if (const auto nul = m_tekst.find('\0'); nul != std::string::npos)
        m_tekst.resize(nul);
    return 0;
}

namespace {

enum Klasse : unsigned char { Gewoon, Wit, Open, Dicht };

constexpr std::array<unsigned char, 256> maakKlassen()
{
    std::array<unsigned char, 256> klassen{};
    klassen['\t'] = klassen['\n'] = klassen['\r'] = klassen[' '] = Wit;
    klassen['<'] = Open;
    klassen['>'] = Dicht;
    return klassen;
}

constexpr std::array<unsigned char, 256> kKlassen = maakKlassen();

inline Klasse klasseVan(char c)
{
    return static_cast<Klasse>(kKlassen[static_cast<unsigned char>(c)]);
}

} // namespace

long long CXafTekst::normaliseer()
{
    char* const begin = m_tekst.data();
    const char* r = begin;
    const char* const einde = begin + m_tekst.size();
    char* w = begin;            // never ahead of r: the text only shrinks
    long long kleiner = 0;
    long long groter = 0;
    bool inTag = false;
    bool inCdata = false;       // CDATA content is text: it keeps its case
    while (r < einde) {
        // The text holds no zero byte before its end, so the search stops there at the latest.
        const std::size_t run = std::strcspn(r, "<> \t\n\r");
        if (inTag) {
            for (std::size_t i = 0; i < run; ++i)
                w[i] = (r[i] >= 'A' && r[i] <= 'Z') ? static_cast<char>(r[i] - 'A' + 'a') : r[i];
        } else if (w != r) {
            std::memmove(w, r, run);
        }
        w += run;
        r += run;
        if (r == einde)
            break;
        switch (klasseVan(*r)) {
        case Wit:
            *w++ = ' ';
            while (++r < einde && klasseVan(*r) == Wit) {
            }
            continue;
        case Open:
            ++kleiner;
            if (!inCdata) {
                if (einde - r >= 9 && std::memcmp(r, "<![CDATA[", 9) == 0)
                    inCdata = true;
                else
                    inTag = true;
            }
            break;
        case Dicht:
            ++groter;
            if (!inCdata)
                inTag = false;
            else if (w - begin >= 2 && w[-1] == ']' && w[-2] == ']')
                inCdata = false;
            break;
        case Gewoon:
            break;
        }
        *w++ = *r++;
    }
    m_tekst.resize(static_cast<std::size_t>(w - begin));
    return kleiner - groter;
}
