// Whether the process gets the system's large pages where it asks for them. A benchmark
// times a step both ways in one run: with them refused, a request for large pages changes
// nothing, so the same code then runs in small pages.
#pragma once

namespace meting {

// Applies to memory touched from now on, in this process and the children it forks after;
// false when the system does not let the process choose.
bool staGrotePaginasToe(bool toe);

} // namespace meting
