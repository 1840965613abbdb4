// The generators' arguments; see Argumenten.h.
#include "Argumenten.h"

#include <cerrno>
#include <cstdlib>

namespace meting {

// True for any argument whose first character is a dash; an empty string starts with its
// terminating zero and so is not an option.
bool isOptie(const char* argument)
{
    return argument[0] == '-';
}

std::optional<long> geheelGetal(const char* argument, long minimum)
{
    // Only a leading digit passes, because strtol on its own would accept "-5", "+5" or " 5".
    if (argument[0] < '0' || argument[0] > '9')
        return std::nullopt;
    char* einde = nullptr;
    errno = 0;
    const long getal = std::strtol(argument, &einde, 10);
    // The end pointer must reach the terminator, so "12MB" is refused; errno catches a value out
    // of long's range.
    if (errno != 0 || *einde != '\0' || getal < minimum)
        return std::nullopt;
    return getal;
}

} // namespace meting
