// Column width arithmetic; see KolomBreedte.h.
#include "KolomBreedte.h"

#include <algorithm>

namespace kpw {

int KolomBreedte::gemeten(std::span<const int> lengtes, std::optional<int> kopLengte, int perTeken)
{
    int n = minimaalTekens;
    for (const int lengte : lengtes)
        n = std::max(n, lengte);
    if (kopLengte)
        n = std::max(n, *kopLengte);
    return n * perTeken;
}

std::optional<int> KolomBreedte::geschaald(int gridBreedte, int links, int kolommen, int verborgen)
{
    const int k = kolommen - verborgen;
    if (kolommen <= 0 || k <= 0)
        return std::nullopt;
    return static_cast<int>(static_cast<double>(gridBreedte - links) / k);
}

} // namespace kpw
