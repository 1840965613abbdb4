// Replacing a database file on disk: the temporary copy is renamed over the destination only
// when it is complete, and the destination's WAL and shared-memory files go with the old file.
#pragma once

#include <string>

namespace dao::detail {

void removeSidecars(const std::string& path);
// Removes a file with its rollback journal and its WAL and shared-memory files.
void removeWithJournal(const std::string& path);
// The copy that a compaction into destination writes first: "<destination>.compact-<pid>".
std::string compactCopyPath(const std::string& destination, long pid);
// Renames temporary over destination; on failure removes temporary and records the error.
bool moveOver(const std::string& temporary, const std::string& destination, const char* source);

} // namespace dao::detail
