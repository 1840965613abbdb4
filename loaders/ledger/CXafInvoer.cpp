// Reading and normalising a ledger XML file block by block; see CXafInvoer.h.
#include "CXafInvoer.h"

#include "InvoerHulp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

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

bool isAchtBits(TextEncoding encoding)
{
    return encoding == TextEncoding::Latin1 || encoding == TextEncoding::Windows1252;
}

} // namespace

int CXafInvoer::Open(const std::string& pad)
{
    m_bestand.reset(OpenGewoonBestand(pad));
    struct stat info {};
    if (!m_bestand || ::fstat(fileno(m_bestand.get()), &info) != 0)
        return kXafBronNietTeOpenen;
    m_lengte = static_cast<std::size_t>(info.st_size);
    try {
        m_blok.reset(new char[std::min(m_lengte + 1, m_blokGrootte)]);
    } catch (const std::bad_alloc&) {
        return kXafGeheugenTekort;
    }
    return kXafGeladen;
}

bool CXafInvoer::LeesBlok()
{
    m_weg = Weg::Niets;
    while (m_bestand && m_gelezen < m_lengte) {
        const std::size_t n = std::fread(m_blok.get(), 1, std::min(m_lengte - m_gelezen, m_blokGrootte), m_bestand.get());
        if (n == 0)
            break;
        m_gelezen += n;
        if (NulGevonden())
            continue;       // a zero byte ended the text; the rest is read, not kept
        m_bytes = std::string_view(m_blok.get(), n);
        // The declaration is taken from the first block. An 8-bit file is decoded by the
        // normalisation itself; once the encoding is known, plain ASCII blocks read the same in
        // every encoding; what is left goes through the decoder first.
        if (m_eersteBlok) {
            m_decoder = TextDecoder(encodingFromXmlDeclaration(m_bytes));
            m_eersteBlok = false;
        }
        // Until the decoder has chosen its encoding it may hold bytes back, and a character
        // cut at a block's end stays pending in it: then the next block goes through it too.
        const TextEncoding encoding = m_decoder.encoding();
        if (isAchtBits(encoding)) {
            m_weg = Weg::AchtBits;
        } else if (encoding == TextEncoding::Utf8 && !m_decoderBezig && isAscii(m_bytes)) {
            m_weg = Weg::Ascii;
        } else {
            m_gedecodeerd.clear();
            m_decoder.decode(m_bytes, m_gedecodeerd);
            m_decoderBezig = static_cast<unsigned char>(m_bytes.back()) >= 0x80;
            m_weg = Weg::Gedecodeerd;
        }
        return true;
    }
    if (m_bestand) {
        m_leesFout = m_gelezen < m_lengte;
        m_bestand.reset();
    }
    return false;
}

void CXafInvoer::Slot()
{
    m_gedecodeerd.clear();
    if (!NulGevonden())
        m_decoder.finish(m_gedecodeerd);
    m_weg = Weg::Gedecodeerd;
}

std::size_t CXafInvoer::Ruimte() const
{
    switch (m_weg) {
    case Weg::AchtBits: return m_bytes.size() * CTekstNormalisatie::kMaxGroei;
    case Weg::Ascii: return m_bytes.size();
    case Weg::Gedecodeerd: return m_gedecodeerd.size();
    case Weg::Niets: break;
    }
    return 0;
}

char* CXafInvoer::Schrijf(const char* tekst, char* uit)
{
    switch (m_weg) {
    case Weg::AchtBits: return m_normalisatie.Verwerk(m_bytes, tekst, uit, true);
    case Weg::Ascii: return m_normalisatie.Verwerk(m_bytes, tekst, uit, false);
    case Weg::Gedecodeerd: return m_normalisatie.Verwerk(m_gedecodeerd, tekst, uit, false);
    case Weg::Niets: break;
    }
    return uit;
}

int MeldLeesUitkomst(int code, long long verschil, CLaadResultaat& resultaat)
{
    switch (code) {
    case kXafBronNietTeOpenen: resultaat.m_fouttekst = "Opgegeven XML-vonkelier kan niet geopend worden!"; break;
    case kXafGeheugenTekort: resultaat.m_fouttekst = "Onvoldoende geheugen voor inlezen XML-bestand"; break;
    case kXafLeesFout: resultaat.m_fouttekst = "Fout bij lezen van XML-vonkelier!"; break;
    default: break;
    }
    if (code != kXafGeladen)
        return code;
    if (verschil != 0) {
        resultaat.m_fouten = static_cast<int>(verschil);
        resultaat.m_fouttekst = "Ongeldig gebruik van '<' of '>'.";
        return kXafHakenOngelijk;
    }
    return kXafGeladen;
}
