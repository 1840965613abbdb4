// Memory in large pages; see GrotePaginas.h.
#include "GrotePaginas.h"

#include "GroteGeheugenPaginas.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

std::uintptr_t naarBoven(std::uintptr_t waarde, std::uintptr_t veelvoud)
{
    return (waarde + veelvoud - 1) & ~(veelvoud - 1);
}

} // namespace

void* reserveerGrotePaginas(std::size_t lengte)
{
    if (lengte < kGrotePagina) {
        void* p = ::mmap(nullptr, std::max<std::size_t>(lengte, 1), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    // One large page more than asked for, so that the range can start on a large page; what
    // lies before and behind it goes back at once.
    void* ruw = ::mmap(nullptr, lengte + kGrotePagina, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (ruw == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(ruw);
    const auto uitgelijnd = naarBoven(begin, kGrotePagina);
    const auto eindeRuw = naarBoven(begin + lengte + kGrotePagina, 4096);
    const auto einde = naarBoven(uitgelijnd + lengte, 4096);
    if (uitgelijnd > begin)
        ::munmap(ruw, uitgelijnd - begin);
    if (eindeRuw > einde)
        ::munmap(reinterpret_cast<void*>(einde), eindeRuw - einde);
    void* p = reinterpret_cast<void*>(uitgelijnd);
    vraagGrotePaginas(p, lengte);
    return p;
}

void* vergrootGrotePaginas(void* begin, std::size_t lengte, std::size_t nieuweLengte)
{
    void* p = ::mremap(begin, lengte, nieuweLengte, MREMAP_MAYMOVE);
    if (p == MAP_FAILED)
        return nullptr;
    vraagGrotePaginas(p, nieuweLengte);
    return p;
}

void geefGrotePaginasTerug(void* begin, std::size_t lengte)
{
    if (begin)
        ::munmap(begin, lengte);
}

void geefInhoudTerug(void* begin, std::size_t lengte)
{
    const auto adres = reinterpret_cast<std::uintptr_t>(begin);
    const auto van = naarBoven(adres, 4096);
    const auto tot = (adres + lengte) & ~std::uintptr_t{4095};
    if (tot > van)
        ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_DONTNEED);
}

GrotePaginaGeheugen::~GrotePaginaGeheugen()
{
    for (const Stuk& stuk : m_stukken)
        geefGrotePaginasTerug(stuk.begin, stuk.lengte);
    if (m_overgenomen)
        geefGrotePaginasTerug(m_overgenomen->begin, m_overgenomen->lengte);
}

void* GrotePaginaGeheugen::do_allocate(std::size_t bytes, std::size_t uitlijning)
{
    auto p = naarBoven(reinterpret_cast<std::uintptr_t>(m_vrij), uitlijning);
    if (!m_vrij || p + bytes > reinterpret_cast<std::uintptr_t>(m_einde)) {
        nieuwStuk(bytes + uitlijning);
        p = naarBoven(reinterpret_cast<std::uintptr_t>(m_vrij), uitlijning);
    }
    m_vrij = reinterpret_cast<char*>(p + bytes);
    return reinterpret_cast<void*>(p);
}

bool GrotePaginaGeheugen::NeemPaginasOver(char* begin, std::size_t lengte)
{
    // One range waits at a time: more would only hold memory that the system could use.
    if (m_overgenomen)
        return false;
    // The pages move to a place of their own, starting on a large page so that large pages
    // stay whole; the range they leave stays reserved.
    void* plek = reserveerGrotePaginas(lengte);
    if (!plek)
        return false;
    void* p = ::mremap(begin, lengte, lengte, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, plek);
    if (p == MAP_FAILED) {
        geefGrotePaginasTerug(plek, lengte);
        return false;
    }
    m_overgenomen = Stuk{static_cast<char*>(p), lengte};
    return true;
}

void GrotePaginaGeheugen::nieuwStuk(std::size_t minimaal)
{
    m_stukken.reserve(m_stukken.size() + 1);
    Stuk stuk{};
    if (m_overgenomen && m_overgenomen->lengte >= minimaal) {
        stuk = *m_overgenomen;
        m_overgenomen.reset();
    } else {
        stuk.lengte = naarBoven(std::max(minimaal, kStukGrootte), kGrotePagina);
        stuk.begin = static_cast<char*>(reserveerGrotePaginas(stuk.lengte));
        if (!stuk.begin)
            throw std::bad_alloc();
    }
    m_stukken.push_back(stuk);
    m_vrij = stuk.begin;
    m_einde = stuk.begin + stuk.lengte;
}
