// Repairing and compacting a database file in place, after a data set was deleted from it.
// The compacted copy is written beside the file first and only then renamed over it, so the
// original is never gone before its replacement is complete.
#pragma once

#include <string>

namespace kpw {

// Checks the file, compacts it into ABCD9879.MDB in the same folder and renames that over the
// file. Nobody may have the file open. A failure shows one message naming the phase and
// whether the file is still there, and ends the routine.
void HerstelEnComprimeer(const std::string& sPad);

} // namespace kpw
