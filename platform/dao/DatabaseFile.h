// Replacing a database file on disk: the temporary copy is renamed over the destination only
// when it is complete, and the destination's WAL and shared-memory files go with the old file.
#pragma once

#include <string>

namespace dao::detail {

void removeSidecars(const std::string& path);
// Renames temporary over destination; on failure removes temporary and records the error.
bool moveOver(const std::string& temporary, const std::string& destination, const char* source);

} // namespace dao::detail
