// Column width arithmetic; see KolomBreedte.h.
#include "KolomBreedte.h"

#include <algorithm>

namespace kpw {

int KolomBreedte::tekst(int tekens, int getekend)
{
    return std::max(tekens * twipsPerTeken, getekend);
}

int KolomBreedte::gemeten(std::span<const int> teksten, std::optional<int> kop, std::optional<int> maximaal)
{
    int breedte = minimaalTekens * twipsPerTeken;
    for (const int t : teksten)
        breedte = std::max(breedte, t);
    if (kop)
        breedte = std::max(breedte, *kop);
    return maximaal ? std::min(breedte, *maximaal) : breedte;
}

std::optional<int> KolomBreedte::geschaald(int gridBreedte, int links, int kolommen, int verborgen)
{
    const int k = kolommen - verborgen;
    if (kolommen <= 0 || k <= 0)
        return std::nullopt;
    return static_cast<int>(static_cast<double>(gridBreedte - links) / k);
}

} // namespace kpw
