// Alternating rounds of subject and anchor; see Rondes.h.
#include "Rondes.h"

#include "Doel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace meting {
namespace {

std::map<std::string, std::vector<Ronde>>& alleRondes()
{
    static std::map<std::string, std::vector<Ronde>> m;
    return m;
}

// The mean seconds per run of one side in one round; negative when a run failed.
double kant(const Stap& stap, double minimum)
{
    double totaal = 0;
    int runs = 0;
    do {
        const double t = stap();
        if (t < 0)
            return -1;
        totaal += t;
        ++runs;
    } while (totaal < minimum);
    return totaal / runs;
}

std::optional<Ronde> ronde(const Wisseling& w, bool ankerEerst)
{
    Ronde r;
    if (ankerEerst)
        r.anker = kant(w.anker, w.secondenPerKant);
    r.onderwerp = r.anker < 0 ? -1 : kant(w.onderwerp, w.secondenPerKant);
    if (!ankerEerst && r.onderwerp >= 0)
        r.anker = kant(w.anker, w.secondenPerKant);
    if (r.onderwerp <= 0 || r.anker <= 0)
        return std::nullopt;
    return r;
}

void meet(benchmark::State& state, const std::string& naam, const Wisseling& w)
{
    // operator[] creates an empty entry on first use, and clearing drops rounds left from an
    // earlier run of the same name.
    auto& rondes = alleRondes()[naam];
    rondes.clear();
    // The warm-up round runs subject first and is never stored; it only has to succeed.
    if (w.opwarmen && !ronde(w, false)) {
        state.SkipWithError("a side failed in the round before the counted ones");
        return;
    }
    for (auto _ : state) {
        // The order alternates: stored rounds 0, 2, … run the subject first and rounds 1, 3, … the
        // anchor first.
        const auto r = ronde(w, rondes.size() % 2 == 1);
        if (!r) {
            // After a failure no partial rounds stay behind, so later readers see zero rounds.
            rondes.clear();
            state.SkipWithError("a side failed");
            return;
        }
        rondes.push_back(*r);
        // Manual time reports only the subject's mean seconds; the anchor shows up only in the
        // ratio.
        state.SetIterationTime(r->onderwerp);
    }
    if (const auto midden = middelsteRonde(rondes))
        state.counters["median_ratio"] = midden->verhouding();
}

} // namespace

void registreerRondes(const std::string& naam, Wisseling wisseling)
{
    // The count is read before the lambda's capture moves wisseling away.
    const int rondes = wisseling.rondes;
    benchmark::RegisterBenchmark(naam.c_str(), [naam, w = std::move(wisseling)](benchmark::State& state) {
        meet(state, naam, w);
    })->Iterations(rondes)->UseManualTime()->Unit(benchmark::kMillisecond);
}

const std::vector<Ronde>& rondesVan(const std::string& naam)
{
    return alleRondes()[naam];
}

// Takes the vector by value, so sorting never reorders the stored rounds.
std::optional<Ronde> middelsteRonde(std::vector<Ronde> rondes)
{
    if (rondes.empty())
        return std::nullopt;
    std::sort(rondes.begin(), rondes.end(),
              [](const Ronde& a, const Ronde& b) { return a.verhouding() < b.verhouding(); });
    // Even counts pick the lower middle: four rounds give index (4 - 1) / 2 = 1, the second
    // smallest ratio.
    return rondes[(rondes.size() - 1) / 2];
}

bool doelRondes(const std::string& wat, const std::string& naam, const std::string& anker, double doelRatio)
{
    const auto& rondes = rondesVan(naam);
    std::printf("%s: %zu rounds, ratio per round:", naam.c_str(), rondes.size());
    for (const Ronde& r : rondes)
        std::printf(" %.2f", r.verhouding());
    std::printf("\n");
    const auto midden = middelsteRonde(rondes);
    // Medians are passed in milliseconds; with no rounds both times become -1.
    return doel(wat, midden ? midden->onderwerp * 1000.0 : -1, anker, midden ? midden->anker * 1000.0 : -1, doelRatio);
}

} // namespace meting
