// Memory in large pages (see GroteGeheugenPaginas.h) for what the ledger loader builds per line
// of a file: the text buffer and the document.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <vector>

// A range of lengte bytes taken straight from the system, in large pages where it holds whole
// ones; pages never written cost no memory. nullptr when the system has no room.
void* reserveerGrotePaginas(std::size_t lengte);
// The range made longer, moved without a copy where it cannot grow in place; nullptr (and the
// range unchanged) when the system has no room.
void* vergrootGrotePaginas(void* begin, std::size_t lengte, std::size_t nieuweLengte);
void geefGrotePaginasTerug(void* begin, std::size_t lengte);
// The whole pages inside a range of such memory given back to the system while the range stays
// reserved: they cost nothing again until written, and read as zeros.
void geefInhoudTerug(void* begin, std::size_t lengte);

// Memory for many small arrays that all live as long as this object: handed out back to back
// from pieces of large pages taken straight from the system, never given back one by one (a
// deallocation does nothing), all given back when the object goes. Throws std::bad_alloc when
// the system has no room.
class GrotePaginaGeheugen : public std::pmr::memory_resource {
public:
    static constexpr std::size_t kStukGrootte = 32 << 20;

    GrotePaginaGeheugen() = default;
    GrotePaginaGeheugen(const GrotePaginaGeheugen&) = delete;
    GrotePaginaGeheugen& operator=(const GrotePaginaGeheugen&) = delete;
    ~GrotePaginaGeheugen() override;

    // Takes over the pages of [begin, begin + lengte), whole large pages inside a range from
    // reserveerGrotePaginas that were written before and whose content is no longer needed:
    // arrays are then handed out from pages already in memory instead of from fresh ones, whose
    // first write costs a page fault each. The range stays reserved and reads as zeros, as
    // after geefInhoudTerug. False (and nothing changed) when pages taken over before still
    // wait for use or the system did not move them.
    bool NeemPaginasOver(char* begin, std::size_t lengte);

private:
    struct Stuk {
        char* begin;
        std::size_t lengte;
    };

    void* do_allocate(std::size_t bytes, std::size_t uitlijning) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& ander) const noexcept override { return this == &ander; }
    void nieuwStuk(std::size_t minimaal);

    std::vector<Stuk> m_stukken;
    std::optional<Stuk> m_overgenomen;  // taken over, not yet handed out from
    char* m_vrij = nullptr;         // the free room of the last piece
    char* m_einde = nullptr;
};
