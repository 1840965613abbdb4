// The payroll explorer's layout arithmetic; see VerkennerIndeling.h.
#include "VerkennerIndeling.h"

#include <algorithm>

namespace kpw {

VerkennerModus VerkennerIndeling::modusVan(const QString& tekst)
{
    if (tekst == QLatin1String("Werknemer"))
        return VerkennerModus::Werknemer;
    if (tekst == QLatin1String("Looncomponent"))
        return VerkennerModus::Looncomponent;
    return VerkennerModus::Geen;
}

int VerkennerIndeling::linkerBreedte(VerkennerModus modus)
{
    switch (modus) {
    case VerkennerModus::Werknemer: return 6500;
    case VerkennerModus::Looncomponent: return 3500;
    case VerkennerModus::Geen: break;
    }
    return 0;
}

int VerkennerIndeling::beginPositie(VerkennerModus modus, int w)
{
    constexpr int smal = 2610;
    if (modus != VerkennerModus::Werknemer)
        return smal;
    return std::max(smal, std::min(linkerBreedte(modus), w / 2));
}

int VerkennerIndeling::sleepPositie(int p, int w)
{
    if (p < sleepMarge)
        return sleepMarge;
    if (p > w - sleepMarge)
        return w - sleepMarge;
    return p;
}

Strook VerkennerIndeling::links(double h)
{
    return {rand, std::max(0.0, h - 2 * rand)};
}

std::vector<Strook> VerkennerIndeling::rechts(VerkennerModus modus, double h)
{
    if (modus == VerkennerModus::Geen)
        return {};
    const int aantal = modus == VerkennerModus::Werknemer ? 3 : 2;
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
