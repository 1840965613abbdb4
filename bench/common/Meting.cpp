// The benchmarks' clock and noted means; see Meting.h.
#include "Meting.h"

#include <map>

namespace meting {
namespace {

std::map<std::string, double>& gemiddelden()   // benchmark name[/size] -> mean seconds
{
    // The function-local static is built on first use, so noting never depends on the order of
    // static initialisation.
    static std::map<std::string, double> m;
    return m;
}

std::string metMaat(const std::string& naam, long maat)
{
    // Example: "GridAlleen" with size 1000 becomes "GridAlleen/1000".
    return naam + "/" + std::to_string(maat);
}

} // namespace

double seconden(Klok::time_point begin)
{
    return std::chrono::duration<double>(Klok::now() - begin).count();
}

void noteer(const benchmark::State& state, const std::string& naam, double totaal)
{
    // This is the mean per iteration. A later call with the same name overwrites it, so the last
    // run noted counts.
    gemiddelden()[naam] = totaal / static_cast<double>(state.iterations());
}

void noteerPerMaat(const benchmark::State& state, const std::string& naam, double totaal)
{
    // The size is the benchmark's first argument, as registered with Arg.
    noteer(state, metMaat(naam, static_cast<long>(state.range(0))), totaal);
}

double gemiddeldSeconden(const std::string& naam)
{
    const auto it = gemiddelden().find(naam);
    // Gives 0 for a name never noted, which the target lines treat as not measured.
    return it == gemiddelden().end() ? 0 : it->second;
}

double gemiddeldMs(const std::string& naam)
{
    return gemiddeldSeconden(naam) * 1000.0;
}

double gemiddeldMs(const std::string& naam, long maat)
{
    return gemiddeldMs(metMaat(naam, maat));
}

} // namespace meting
