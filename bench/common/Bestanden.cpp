// The benchmarks' files; see Bestanden.h.
#include "Bestanden.h"

namespace meting {

std::filesystem::path programmaMap()
{
    std::error_code fout;
    // The error_code overload does not throw; on failure it yields an empty path, whose parent is
    // empty too.
    return std::filesystem::read_symlink("/proc/self/exe", fout).parent_path();
}

void verwijderDatabase(const std::filesystem::path& pad)
{
    std::error_code fout;
    // Each of the three files is removed on its own, and a missing one only sets the error code.
    for (const char* staart : {"", "-wal", "-shm"})
        std::filesystem::remove(pad.string() + staart, fout);
}

} // namespace meting
