// One step in a forked child process, so that the peak resident memory the kernel reports
// for the child (wait4) is that step's own and not the benchmark's.
#pragma once

#include <functional>
#include <optional>

namespace meting {

struct KindPiek {
    double seconden = 0;   // as the step measured itself
    double piekMb = 0;     // the child's peak resident memory
};

// Runs `stap` in a child process; the step returns the seconds it measured itself, or a
// negative number when it failed. Nothing when the step failed or the child did not end
// normally.
std::optional<KindPiek> inKind(const std::function<double()>& stap);

} // namespace meting
