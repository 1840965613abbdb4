// Memory of the benchmark process from /proc; see Geheugen.h.
#include "Geheugen.h"

#include <fstream>
#include <string>

namespace meting {

Geheugen geheugen()
{
    Geheugen g;
    std::ifstream status("/proc/self/status");
    for (std::string regel; std::getline(status, regel);) {
        // rfind at position 0 is a prefix test. substr(6) drops the tag, and stod skips the spaces
        // and stops before " kB". Example: 204800 kB becomes 200.0 MB. A field keeps -1 when its
        // line is absent.
        if (regel.rfind("VmRSS:", 0) == 0)
            g.residentMb = std::stod(regel.substr(6)) / 1024.0;
        else if (regel.rfind("VmHWM:", 0) == 0)
            g.piekMb = std::stod(regel.substr(6)) / 1024.0;
    }
    return g;
}

bool wisPiek()
{
    std::ofstream wis("/proc/self/clear_refs");
    // Writing 5 to clear_refs resets the kernel's peak to the current resident size; good()
    // reports whether the write went through.
    wis << "5" << std::flush;
    return wis.good();
}

} // namespace meting
