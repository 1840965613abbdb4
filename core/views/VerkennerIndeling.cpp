// The payroll explorer's layout arithmetic; see VerkennerIndeling.h.
#include "VerkennerIndeling.h"

#include <algorithm>

namespace kpw {

int VerkennerIndeling::linkerBreedte(KnoopSoort modus)
{
    switch (modus) {
    case KnoopSoort::Werknemer: return 6500;
    case KnoopSoort::Looncomponent: return 3500;
    default: break;
    }
    return 0;
}

int VerkennerIndeling::beginPositie(KnoopSoort modus, int w)
{
    constexpr int smal = 2610;
    if (modus != KnoopSoort::Werknemer)
        return smal;
    // By employee, w = 10000 gives min(6500, 5000) = 5000, and w = 4000 gives 2000, raised to
    // 2610.
    return std::max(smal, std::min(linkerBreedte(modus), w / 2));
}

int VerkennerIndeling::sleepPositie(int p, int w)
{
    // The left limit is tested first, so when w < 3000 it wins. For example, w = 2000 and p = 1000
    // give 1500, right of w - 1500 = 500.
    if (p < sleepMarge)
        return sleepMarge;
    if (p > w - sleepMarge)
        return w - sleepMarge;
    return p;
}

Strook VerkennerIndeling::links(double h)
{
    // For h below 100 the height stays 0 rather than going negative.
    return {rand, std::max(0.0, h - 2 * rand)};
}

std::vector<Strook> VerkennerIndeling::rechts(KnoopSoort modus, double h)
{
    if (modus != KnoopSoort::Werknemer && modus != KnoopSoort::Looncomponent)
        return {};
    const int aantal = modus == KnoopSoort::Werknemer ? 3 : 2;
    // Single precision, as the sizes were kept.
    const auto hoogte = static_cast<float>(std::max(0.0, (h - rand * (aantal + 1)) / aantal));
    std::vector<Strook> stroken;
    double top = rand;
    for (int i = 0; i < aantal; ++i) {
        const bool laatste = i == aantal - 1;
        stroken.push_back({top, laatste ? std::max(0.0, double(hoogte) - 20) : double(hoogte)});
        top += hoogte + rand;
    }
    return stroken;
}

} // namespace kpw
