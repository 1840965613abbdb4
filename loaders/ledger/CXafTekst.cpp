// Reading a ledger XML file into one buffer: each block is normalised (and decoded to UTF-8)
// from the read buffer straight behind the text so far, while it is fresh in the cache. The
// buffer is mapped from the system in large pages: only the pages of the text cost memory, and
// it grows without a copy. Its fresh pages are prepared a stretch ahead of the text by a thread
// of their own.
#include "CXafTekst.h"

#include "CTekstNormalisatie.h"
#include "CXafInvoer.h"
#include "GrotePaginas.h"

#include <algorithm>


int CXafTekst::Lees(const std::string& pad, CLaadResultaat& resultaat)
{
    long long verschil = 0;
    const int gelezen = leesBestand(pad, verschil);
    const int code = MeldLeesUitkomst(gelezen, verschil, resultaat);
    if (code != kXafGeladen)
        Vrijgeven();
    return code;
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
    CXafInvoer invoer(m_blokGrootte);
    if (const int code = invoer.Open(pad))
        return code;
    const auto schrijf = [&] {
        if (!maakRuimte(invoer.Ruimte()))
            return false;
        m_lengte = static_cast<std::size_t>(invoer.Schrijf(m_tekst, m_tekst + m_lengte) - m_tekst);
        if (m_vooruit)
            m_vooruit->Geschreven(m_lengte);
        return true;
    };
    while (invoer.LeesBlok()) {
        if (!m_tekst && !reserveer(invoer.Codering(), invoer.Lengte()))
            return kXafGeheugenTekort;
        if (!schrijf())
            return kXafGeheugenTekort;
    }
    if (invoer.LeesFout())
        return kXafLeesFout;
    if (!m_tekst && !reserveer(TextEncoding::Utf8, 0))
        return kXafGeheugenTekort;
    invoer.Slot();
    if (!schrijf())
        return kXafGeheugenTekort;
    m_tekst[m_lengte] = '\0';
    m_vooruit.reset();
    verschil = invoer.Verschil();
    return kXafGeladen;
}
