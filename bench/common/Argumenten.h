// The arguments of the data generators, which know no options: a file name that begins with
// "-" is an option mistyped or asked for ("--help"), not a file to write hundreds of MB into.
#pragma once

#include <optional>

namespace meting {

// Whether the argument is an option.
bool isOptie(const char* argument);

// The whole number the argument writes out in full, when it is at least `minimum`; none for an
// option, a word or a number with text after it.
std::optional<long> geheelGetal(const char* argument, long minimum);

} // namespace meting
