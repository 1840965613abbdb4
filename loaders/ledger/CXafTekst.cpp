// Reading a ledger XML file into one buffer: each block is normalised (and decoded to UTF-8)
// from the read buffer straight behind the text so far, while it is fresh in the cache. The
// buffer is mapped from the system in large pages: only the pages of the text cost memory, and
// it grows without a copy. Its fresh pages are prepared a stretch ahead of the text by a thread
// of their own.
#include "CXafTekst.h"

#include "CTekstNormalisatie.h"
#include "GrotePaginas.h"
#include "InvoerHulp.h"
#include "TextDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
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

struct BestandSluiter {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

int CXafTekst::Lees(const std::string& pad, CLaadResultaat& resultaat)
{
    long long verschil = 0;
    const int code = leesBestand(pad, verschil);
    switch (code) {
    case kXafBronNietTeOpenen: resultaat.m_fouttekst = "Opgegeven XML-vonkelier kan niet geopend worden!"; break;
    case kXafGeheugenTekort: resultaat.m_fouttekst = "Onvoldoende geheugen voor inlezen XML-bestand"; break;
    case kXafLeesFout: resultaat.m_fouttekst = "Fout bij lezen van XML-vonkelier!"; break;
    default: break;
    }
    if (code != kXafGeladen) {
        Vrijgeven();
        return code;
    }
    if (verschil != 0) {
        resultaat.m_fouten = static_cast<int>(verschil);
        resultaat.m_fouttekst = "Ongeldig gebruik van '<' of '>'.";
        Vrijgeven();
        return kXafHakenOngelijk;
    }
    return kXafGeladen;
}

void CXafTekst::Vrijgeven()
{
    m_vooruit.reset();
    geefGrotePaginasTerug(m_tekst, m_ruimte);
    m_tekst = nullptr;
    m_lengte = 0;
    m_ruimte = 0;
}

bool CXafTekst::reserveer(TextEncoding encoding, std::size_t lengte)
{
    // Room for the text at its largest, so it seldom has to grow; pages never written cost no
    // memory, so the room is cheap. An 8-bit byte becomes at most three bytes of UTF-8 (the
    // euro sign). Declared UTF-8 grows only from stray 8-bit bytes: a little headroom does.
    const std::size_t uitloop = CTekstNormalisatie::kUitloop + 1;
    const bool achtBits = encoding == TextEncoding::Latin1 || encoding == TextEncoding::Windows1252;
    for (const std::size_t ruimte : {(achtBits ? 3 * lengte : lengte + lengte / 8) + uitloop, lengte / 2 + uitloop}) {
        m_tekst = static_cast<char*>(reserveerGrotePaginas(ruimte));
        if (m_tekst) {
            m_ruimte = ruimte;
            m_vooruit.emplace(m_tekst, m_ruimte);
            return true;
        }
    }
    // Where the address space is short, start small and let the text grow.
    return false;
}

bool CXafTekst::maakRuimte(std::size_t extra)
{
    const std::size_t nodig = m_lengte + extra + CTekstNormalisatie::kUitloop + 1;
    if (nodig <= m_ruimte)
        return true;
    // The pages move without a copy, so the text is never held twice; none are prepared
    // ahead while they move.
    m_vooruit.reset();
    const std::size_t ruimte = std::max(nodig, m_ruimte + m_ruimte / 2);
    void* groter = vergrootGrotePaginas(m_tekst, m_ruimte, ruimte);
    if (!groter)
        return false;
    m_tekst = static_cast<char*>(groter);
    m_ruimte = ruimte;
    return true;
}

int CXafTekst::leesBestand(const std::string& pad, long long& verschil)
{
    Vrijgeven();
    std::unique_ptr<std::FILE, BestandSluiter> bestand(OpenGewoonBestand(pad));
    struct stat info {};
    if (!bestand || ::fstat(fileno(bestand.get()), &info) != 0)
        return kXafBronNietTeOpenen;
    const auto lengte = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<char[]> blok;
    try {
        blok.reset(new char[std::min(lengte + 1, m_blokGrootte)]);
    } catch (const std::bad_alloc&) {
        return kXafGeheugenTekort;
    }
    // The declaration is taken from the first block. An 8-bit file is decoded by the
    // normalisation itself; once the encoding is known, plain ASCII blocks read the same in
    // every encoding; what is left goes through the decoder first.
    TextDecoder decoder;
    CTekstNormalisatie normalisatie;
    std::string gedecodeerd;
    const auto normaliseer = [&](std::string_view invoer, bool achtBits) {
        if (!maakRuimte(invoer.size() * (achtBits ? CTekstNormalisatie::kMaxGroei : 1)))
            return false;
        m_lengte = static_cast<std::size_t>(normalisatie.Verwerk(invoer, m_tekst, m_tekst + m_lengte, achtBits) - m_tekst);
        if (m_vooruit)
            m_vooruit->Geschreven(m_lengte);
        return true;
    };
    bool decoderBezig = false;
    std::size_t gelezen = 0;
    while (gelezen < lengte) {
        const std::size_t n = std::fread(blok.get(), 1, std::min(lengte - gelezen, m_blokGrootte), bestand.get());
        if (n == 0)
            break;
        gelezen += n;
        if (normalisatie.NulGevonden())
            continue;       // a zero byte ended the text; the rest is read, not kept
        const std::string_view bytes(blok.get(), n);
        if (!m_tekst) {
            decoder = TextDecoder(encodingFromXmlDeclaration(bytes));
            if (!reserveer(decoder.encoding(), lengte))
                return kXafGeheugenTekort;
        }
        // Until the decoder has chosen its encoding it may hold bytes back, and a character
        // cut at a block's end stays pending in it: then the next block goes through it too.
        const TextEncoding encoding = decoder.encoding();
        bool goed = true;
        if (encoding == TextEncoding::Latin1 || encoding == TextEncoding::Windows1252) {
            goed = normaliseer(bytes, true);
        } else if (encoding == TextEncoding::Utf8 && !decoderBezig && isAscii(bytes)) {
            goed = normaliseer(bytes, false);
        } else {
            gedecodeerd.clear();
            decoder.decode(bytes, gedecodeerd);
            decoderBezig = static_cast<unsigned char>(bytes.back()) >= 0x80;
            goed = normaliseer(gedecodeerd, false);
        }
        if (!goed)
            return kXafGeheugenTekort;
    }
    if (gelezen < lengte)
        return kXafLeesFout;
    if (!m_tekst && !reserveer(TextEncoding::Utf8, 0))
        return kXafGeheugenTekort;
    gedecodeerd.clear();
    if (!normalisatie.NulGevonden())
        decoder.finish(gedecodeerd);
    if (!normaliseer(gedecodeerd, false))
        return kXafGeheugenTekort;
    m_tekst[m_lengte] = '\0';
    m_vooruit.reset();
    verschil = normalisatie.Verschil();
    return kXafGeladen;
}
