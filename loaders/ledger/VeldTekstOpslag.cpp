// Field texts kept in the document's memory; see VeldTekstOpslag.h.
#include "VeldTekstOpslag.h"

#include "GroteGeheugenPaginas.h"
#include "GrotePaginas.h"

#include <cstdint>
#include <cstring>

namespace {

thread_local VeldTekstOpslag* tActief = nullptr;

} // namespace

VeldTekstOpslag::VeldTekstOpslag(GrotePaginaGeheugen& geheugen, char* tekst, std::size_t lengte)
    : m_geheugen(geheugen), m_tekst(tekst), m_einde(tekst + lengte), m_teruggegevenTot(tekst), m_vorige(tActief)
{
    tActief = this;
}

VeldTekstOpslag::~VeldTekstOpslag()
{
    tActief = m_vorige;
}

VeldTekstOpslag* VeldTekstOpslag::Actief()
{
    return tActief;
}

const char* VeldTekstOpslag::Bewaar(std::string_view tekst)
{
    char* kopie = static_cast<char*>(m_geheugen.allocate(tekst.size() + 1, 1));
    std::memcpy(kopie, tekst.data(), tekst.size());
    kopie[tekst.size()] = '\0';
    geefTerugTot(tekst.data());
    return kopie;
}

void VeldTekstOpslag::geefTerugTot(const char* positie)
{
    if (positie < m_teruggegevenTot || positie > m_einde
        || static_cast<std::size_t>(positie - m_teruggegevenTot) < kTeruggaveStap)
        return;
    // Whole large pages only: a large page partly given back is split into small ones.
    const auto tot = reinterpret_cast<std::uintptr_t>(positie) & ~std::uintptr_t{kGrotePagina - 1};
    char* grens = m_tekst + (tot - reinterpret_cast<std::uintptr_t>(m_tekst));
    if (grens <= m_teruggegevenTot)
        return;
    // The document's memory takes the pages over where it can use them, instead of writing
    // fresh pages for the first time.
    const auto lengte = static_cast<std::size_t>(grens - m_teruggegevenTot);
    if (!m_geheugen.NeemPaginasOver(m_teruggegevenTot, lengte))
        geefInhoudTerug(m_teruggegevenTot, lengte);
    m_teruggegevenTot = grens;
}
