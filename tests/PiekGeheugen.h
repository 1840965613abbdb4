// The peak resident memory of the test process, for tests that show what a read costs: reset
// the peak to what the process holds now, read, and compare.
#pragma once

#include <fstream>
#include <string>

// Sets the peak resident memory of this process back to what it holds now; false when the
// kernel does not allow it.
inline bool zetPiekTerug()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5" << std::flush;
    return clearRefs.good();
}

// The peak resident memory of this process in kB (VmHWM); -1 when it cannot be read.
inline long piekGeheugen()
{
    std::ifstream status("/proc/self/status");
    for (std::string regel; std::getline(status, regel);) {
        if (regel.rfind("VmHWM:", 0) == 0)
            return std::stol(regel.substr(6));
    }
    return -1;
}
