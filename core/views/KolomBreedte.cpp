// Column width arithmetic; see KolomBreedte.h.
#include "KolomBreedte.h"

#include <algorithm>

namespace kpw {

int KolomBreedte::tekst(int tekens, int getekend)
{
    // Example: 5 characters drawn 300 twips wide need max(450, 300) = 450.
    return std::max(tekens * twipsPerTeken, getekend);
}

int KolomBreedte::gemeten(std::span<const int> teksten, std::optional<int> kop, std::optional<int> maximaal)
{
    // Starts at the ten-character floor of 900 twips, before any text or header is weighed.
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
    // Example: gridBreedte 9000, links 1000, and 5 columns with 1 hidden give 8000 / 4 = 2000.
    if (kolommen <= 0 || k <= 0)
        return std::nullopt;
    return static_cast<int>(static_cast<double>(gridBreedte - links) / k);
}

std::vector<int> KolomBreedte::gedeeld(int beschikbaar, std::span<const int> nodig)
{
    std::vector<int> breedtes(nodig.size(), -1);
    int rest = beschikbaar;
    int delers = static_cast<int>(nodig.size());
    // Every column set apart makes the others' part smaller: repeat until none is left over.
    for (bool apart = true; apart && delers > 0;) {
        apart = false;
        // When the needs exceed what is available, rest goes negative and the clamp gives the
        // remaining columns 0. Example: 1000 over {600, 100, 100}: the part 333 sets column 0
        // apart, then rest 400 over 2 gives 200 each, and none is above that, so {600, 200, 200}.
        const int deel = std::max(0, rest) / delers;
        for (size_t k = 0; k < nodig.size(); ++k) {
            if (breedtes[k] < 0 && nodig[k] > deel) {
                breedtes[k] = nodig[k];
                rest -= nodig[k];
                --delers;
                apart = true;
            }
        }
    }
    const int deel = delers > 0 ? std::max(0, rest) / delers : 0;
    for (int& b : breedtes)
        if (b < 0)
            b = deel;
    return breedtes;
}

} // namespace kpw
