// Large pages for memory that a long run writes for the first time: a first write costs a page
// fault per page, and in pages of 2 MB instead of 4 KB that is a five-hundredth of the faults.
// How much that saves depends on the machine and its state: on one virtual machine a first
// write to large pages cost more than to small ones, on another of the same kind the
// million-line ledger load in small pages took 1.2-2.1 times as long, both busy and quiet,
// warm and cold, and the ledger export 1.3-1.4 times; the ledger and export benchmarks time both
// kinds side by side. The ledger loader also writes little fresh memory: its document reuses
// the text's pages, and the text's are prepared ahead by a thread of their own.
#pragma once

#include <cstddef>

inline constexpr std::size_t kGrotePagina = 2 << 20;

// Asks for large pages for the whole large pages inside the range; a kernel that does not give
// them changes nothing.
void vraagGrotePaginas(void* begin, std::size_t lengte);
