// A file taken out of the system's page cache, so that the next read of it comes from the disk:
// the cold start of a load as an auditor meets it with a file just copied in from elsewhere.
#pragma once

#include <string>

namespace meting {

// Writes out what of the file is still unwritten and drops its pages from the page cache;
// false when the system keeps more than a hundredth of them (a file system in memory does).
bool haalUitPaginaCache(const std::string& pad);

} // namespace meting
