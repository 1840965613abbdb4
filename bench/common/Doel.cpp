// Target lines of the benchmarks; see Doel.h.
#include "Doel.h"

#include <cstdio>

namespace meting {
namespace {

const char* oordeel(bool gemeten, bool gehaald)
{
    // A met target always reads "met"; an unmeasured one gets its own NOT MET text so that it is
    // not read as a slow figure.
    return gehaald ? "met" : (gemeten ? "NOT MET" : "NOT MET (not measured)");
}

bool grensRegel(const std::string& wat, bool gemeten, double figuur, const std::string& grensTekst, double limiet,
                const std::string& eenheid)
{
    // An unmeasured figure is never met, even when its value lies under the limit.
    const bool gehaald = gemeten && figuur <= limiet;
    // An unmeasured figure prints as 0. The ratio is 0 when the limit is not positive, so there is
    // no division by zero. Example: 24 against a limit of 20 gives ratio 1.20, NOT MET.
    std::printf("TARGET %s: %.1f %s, limit %s = %.1f %s, ratio %.2f (target <= 1.00): %s\n", wat.c_str(),
                gemeten ? figuur : 0.0, eenheid.c_str(), grensTekst.c_str(), limiet, eenheid.c_str(),
                gemeten && limiet > 0 ? figuur / limiet : 0.0, oordeel(gemeten, gehaald));
    std::fflush(stdout);
    return gehaald;
}

} // namespace

bool doel(const std::string& wat, double figuur, const std::string& anker, double ankerFiguur, double doelRatio,
          const std::string& eenheid)
{
    // A zero counts as not run, as does a negative, such as the 0 a mean gives when nothing ran.
    const bool gemeten = figuur > 0 && ankerFiguur > 0;
    const double ratio = gemeten ? figuur / ankerFiguur : 0;
    // Example: 3.0 ms against an anchor of 2.0 ms gives ratio 1.50, which is met at target 1.5
    // because the test is <=.
    const bool gehaald = gemeten && ratio <= doelRatio;
    std::printf("TARGET %s: %.3f %s, anchor %s %.3f %s, ratio %.2f (target <= %.2f): %s\n", wat.c_str(), figuur,
                eenheid.c_str(), anker.c_str(), ankerFiguur, eenheid.c_str(), ratio, doelRatio,
                oordeel(gemeten, gehaald));
    std::fflush(stdout);
    return gehaald;
}

bool grens(const std::string& wat, double figuur, const std::string& grensTekst, double limiet,
           const std::string& eenheid)
{
    // Only a negative figure is unmeasured here; 0 MB is a real measurement.
    return grensRegel(wat, figuur >= 0, figuur, grensTekst, limiet, eenheid);
}

bool grensBoven(const std::string& wat, double figuur, double basis, const std::string& grensTekst, double limiet,
                const std::string& eenheid)
{
    // The difference is judged. Example: 130 MB with a base of 118 MB gives 12 MB against a limit
    // of 20, ratio 0.60, met.
    return grensRegel(wat, figuur >= 0 && basis >= 0, figuur - basis, grensTekst, limiet, eenheid);
}

void zonderDoel(const std::string& wat, double figuur, const std::string& anker, double ankerFiguur,
                const std::string& eenheid)
{
    std::printf("FIGURE %s: %.3f %s, anchor %s %.3f %s, ratio %.2f (no target)\n", wat.c_str(), figuur,
                eenheid.c_str(), anker.c_str(), ankerFiguur, eenheid.c_str(), ankerFiguur > 0 ? figuur / ankerFiguur : 0.0);
    std::fflush(stdout);
}

} // namespace meting
