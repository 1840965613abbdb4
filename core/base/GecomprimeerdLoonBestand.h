// Recognises the compressed form of a payroll file: a fixed 76-byte header (form byte 2 at
// offset 14, the count of extra bytes at offset 48) followed by a zlib stream. The payroll
// loader reads that form through its own compressed input; the bridge must pick that input,
// because the plain reader takes the binary bytes for a message that fails validation.
#pragma once

#include <string>

namespace kpw {

// True when the file at pad starts with the compressed header and a zlib stream behind it.
// A plain file, a short file or one that cannot be read gives false.
bool IsGecomprimeerdLoonBestand(const std::string& pad);

} // namespace kpw
