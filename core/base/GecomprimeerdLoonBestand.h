// The compressed form of a payroll file as the core meets it: a fixed 76-byte header (form
// byte 2 at offset 14, the count of extra bytes at offset 48) followed by a zlib stream, in one
// file (".xsc") or split over numbered parts of which the first ends in "0" (".xs0"). The
// payroll loader reads that form through its own compressed input; the bridge must pick that
// input, because the plain reader takes the binary bytes for a message that fails validation.
#pragma once

#include <optional>
#include <string>

namespace kpw {

// True when the file is meant to be read as a compressed payroll file: by its extension
// (".xsc", or ".xs0" for the first part of a split set, in any case), or because it starts with
// the compressed header and a zlib stream behind it. A plain file under another name, a short
// file or one that cannot be read gives false.
bool IsGecomprimeerdLoonBestand(const std::string& pad);

// The start of the text of a compressed file (of a split set: of its first part), inflated by
// the payroll loader's header export: some KB, as UTF-8. Empty when the file cannot be read as
// a compressed payroll file (missing, refused header, damaged stream). Nothing, with the reason
// in reden, when the loader library or its export cannot be reached.
std::optional<std::string> GecomprimeerdBegin(const std::string& pad, std::string& reden);

} // namespace kpw
