/*
 * Advises the kernel through madvise to back with large pages the 2 MB-aligned blocks lying wholly
 * inside a range.
 */
#include "GroteGeheugenPaginas.h"

#include <cstdint>
#include <sys/mman.h>

void vraagGrotePaginas(void* begin, std::size_t lengte)
{
    const auto adres = reinterpret_cast<std::uintptr_t>(begin);
    const auto van = (adres + kGrotePagina - 1) & ~std::uintptr_t{kGrotePagina - 1};
    const auto tot = (adres + lengte) & ~std::uintptr_t{kGrotePagina - 1};
    if (tot > van)
        ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_HUGEPAGE);
}
