// The memory of the benchmark process as the kernel reports it in /proc/self/status: what is
// resident now and the peak so far, and forgetting that peak so that a step's own peak shows.
#pragma once

namespace meting {

struct Geheugen {
    double residentMb = -1;   // VmRSS
    double piekMb = -1;       // VmHWM
};

// This process's resident and peak resident memory in MB; -1 where it cannot be read.
Geheugen geheugen();

// Sets the peak back to what the process holds now; false when the kernel does not allow it.
bool wisPiek();

} // namespace meting
