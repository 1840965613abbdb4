// Replacing a database file on disk: the temporary copy is renamed over the destination only
// when it is complete, and the files SQLite keeps beside the destination go with the old file.
#pragma once

#include <string>

namespace dao::detail {

// The rollback journal, WAL and shared-memory files beside a database: they belong to that file,
// and a hot journal left there by a killed commit would be played back into any file put in
// its place.
void removeSidecars(const std::string& path);
// Removes a file with the files beside it.
void removeWithJournal(const std::string& path);
// The copy that a compaction into destination writes first: "<destination>.compact-<pid>".
std::string compactCopyPath(const std::string& destination, long pid);
// Renames temporary over destination; on failure removes temporary and records the error.
bool moveOver(const std::string& temporary, const std::string& destination, const char* source);

} // namespace dao::detail
