// Reading a ledger XML file into one buffer: each block is decoded into UTF-8 and normalised
// while it is fresh in the cache, and the next block goes right behind the normalised text, so
// the buffer never touches more memory than that text and one block.
#include "CXafTekst.h"

#include "CTekstNormalisatie.h"
#include "InvoerHulp.h"
#include "TextDecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <sys/mman.h>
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

// Every page of the text is written for the first time while the file is read: in pages of
// 2 MB instead of 4 KB that costs a five-hundredth of the page faults. Only the whole large
// pages inside the buffer are asked for; a kernel that does not give them changes nothing.
void vraagGrotePaginas(char* begin, std::size_t lengte)
{
    constexpr std::uintptr_t kGroot = 2 << 20;
    const auto van = (reinterpret_cast<std::uintptr_t>(begin) + kGroot - 1) & ~(kGroot - 1);
    const auto tot = (reinterpret_cast<std::uintptr_t>(begin) + lengte) & ~(kGroot - 1);
    if (tot > van)
        ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_HUGEPAGE);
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
    std::string().swap(m_tekst);
}

bool CXafTekst::reserveer(TextEncoding encoding, std::size_t lengte)
{
    // Room for the text at its largest, so it never moves while it grows: a move holds the old
    // and the new copy at once. Pages never written cost no memory, so the room is cheap; an
    // 8-bit byte becomes at most three bytes of UTF-8 (the euro sign). Declared UTF-8 grows
    // only from stray 8-bit bytes: a little headroom does.
    const std::size_t ruimte = encoding == TextEncoding::Utf8 ? lengte + lengte / 8 : 3 * lengte;
    try {
        m_tekst.reserve(ruimte + 64);
        vraagGrotePaginas(m_tekst.data(), m_tekst.capacity());
        return true;
    } catch (const std::bad_alloc&) {
    }
    // Where the address space is short, start smaller and let the text grow.
    try {
        m_tekst.reserve(lengte + lengte / 8 + 64);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int CXafTekst::leesBestand(const std::string& pad, long long& verschil)
{
    std::unique_ptr<std::FILE, BestandSluiter> bestand(OpenGewoonBestand(pad));
    struct stat info {};
    if (!bestand || ::fstat(fileno(bestand.get()), &info) != 0)
        return kXafBronNietTeOpenen;
    const auto lengte = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<char[]> blok;
    try {
        m_tekst.clear();
        blok.reset(new char[std::min(lengte + 1, m_blokGrootte)]);
    } catch (const std::bad_alloc&) {
        return kXafGeheugenTekort;
    }
    // The declaration is taken from the first block; once the encoding is known, plain ASCII
    // blocks read the same in every encoding and skip the decoder.
    TextDecoder decoder;
    CTekstNormalisatie normalisatie;
    bool eersteBlok = true;
    bool decoderBezig = false;
    bool afgekapt = false;          // a zero byte ended the text; the rest is read, not kept
    std::size_t gelezen = 0;
    while (gelezen < lengte) {
        const std::size_t n = std::fread(blok.get(), 1, std::min(lengte - gelezen, m_blokGrootte), bestand.get());
        if (n == 0)
            break;
        gelezen += n;
        if (afgekapt)
            continue;
        const std::string_view bytes(blok.get(), n);
        if (eersteBlok) {
            decoder = TextDecoder(encodingFromXmlDeclaration(bytes));
            if (!reserveer(decoder.encoding(), lengte))
                return kXafGeheugenTekort;
            eersteBlok = false;
        }
        // Until the decoder has chosen its encoding it may hold bytes back, and a character
        // cut at a block's end stays pending in it: then the next block goes through it too.
        if (decoder.encoding() != TextEncoding::Auto && !decoderBezig && isAscii(bytes)) {
            m_tekst.append(bytes);
        } else {
            decoder.decode(bytes, m_tekst);
            decoderBezig = static_cast<unsigned char>(bytes.back()) >= 0x80;
        }
        normalisatie.Verwerk(m_tekst, false);
        normalisatie.Verdicht(m_tekst);
        afgekapt = normalisatie.NulGevonden();
    }
    if (gelezen < lengte)
        return kXafLeesFout;
    if (!afgekapt)
        decoder.finish(m_tekst);
    normalisatie.Verwerk(m_tekst, true);
    normalisatie.Sluit(m_tekst);
    verschil = normalisatie.Verschil();
    return kXafGeladen;
}
