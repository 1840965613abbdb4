// Path and file utilities. Paths are split at "\" and at "/" alike, so a path written
// in either form gives the same parts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kpw {

// The text before the last separator; empty when there is none.
std::string GeefMap(const std::string& sPad);
// The path without one trailing separator.
std::string ZonderSlotStreep(std::string sPad);
// The text after the last separator; without its last four characters (the extension) when
// bMetExtensie is false and the name is longer than four characters.
std::string GeefBestandsNaam(const std::string& sPad, bool bMetExtensie);
// The whole file as bytes; nullopt when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> LeesBestand(const std::string& sPad);
// The items of a comma-delimited text file joined without separators, read until the text is
// longer than lMax (0: the whole file). Empty for a missing file or a read failure.
std::string LeesBestandsBegin(const std::string& sPad, std::int32_t lMax);
// The same reading of a text already in memory (the inflated start of a compressed file).
std::string LeesTekstBegin(const std::string& sTekst, std::int32_t lMax);
// The value of an environment variable; empty for an empty name or an unset variable.
std::string GeefOmgevingsVariabele(const std::string& sNaam);

} // namespace kpw
