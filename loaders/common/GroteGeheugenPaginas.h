// The block in which the loaders take memory straight from the system and give it back.
// Large pages are not asked for: on a virtual machine whose memory is backed as it is first
// used, a first write to memory asked for in 2 MB pages cost 1.0-2.9 ms per MB, in 4 KB pages a
// steady 0.45-0.5 ms, and a million-line ledger load took a second longer.
#pragma once

#include <cstddef>

inline constexpr std::size_t kGrotePagina = 2 << 20;
