// Large pages for memory that a long run writes for the first time: a first write costs a page
// fault per page, and in pages of 2 MB instead of 4 KB that is a five-hundredth of the faults.
#pragma once

#include <cstddef>

inline constexpr std::size_t kGrotePagina = 2 << 20;

// Asks for large pages for the whole large pages inside the range; a kernel that does not give
// them changes nothing.
void vraagGrotePaginas(void* begin, std::size_t lengte);
