// Large pages for memory that a long run writes for the first time: a first write costs a page
// fault per page, and in pages of 2 MB instead of 4 KB that is a five-hundredth of the faults.
// How much that saves depends on the machine and its state: on one virtual machine a first
// write to large pages cost more than to small ones, on another of the same kind, busy, the
// million-line ledger load in small pages took 1.3-2 times as long; the ledger benchmark
// times both kinds side by side.
#pragma once

#include <cstddef>

inline constexpr std::size_t kGrotePagina = 2 << 20;

// Asks for large pages for the whole large pages inside the range; a kernel that does not give
// them changes nothing.
void vraagGrotePaginas(void* begin, std::size_t lengte);
