// The files a benchmark works with: the program folder, where the build puts the template and
// structure databases, and clearing the path of a database for a fresh one.
#pragma once

#include <filesystem>

namespace meting {

// The folder of the running benchmark program.
std::filesystem::path programmaMap();

// Removes the database at `pad` with its WAL and shared-memory files; nothing there is fine.
void verwijderDatabase(const std::filesystem::path& pad);

} // namespace meting
