// The folder of the running test program, where the build puts the loader libraries, the
// template and the structure database; for the tests that do not link the platform layer.
#pragma once

#include <filesystem>

inline std::filesystem::path programmaMap()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}
