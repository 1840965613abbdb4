// Alternating rounds of subject and anchor; see Rondes.h.
#include "Rondes.h"

#include "Doel.h"
#include "Meting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace meting {
namespace {

// A round ends at the latest after this many times its seconds per side on the wall clock: a
// side that counts (nearly) nothing of its work, 0 s or the clock's smallest step, would keep
// the round going forever.
constexpr double kLangsteRonde = 50;

std::map<std::string, std::vector<Ronde>>& alleRondes()
{
    static std::map<std::string, std::vector<Ronde>> m;
    return m;
}

void meet(benchmark::State& state, const std::string& naam, const Wisseling& w)
{
    auto& rondes = alleRondes()[naam];
    rondes.clear();
    if (w.opwarmen && !ronde(w, false)) {
        state.SkipWithError("a side failed in the round before the counted ones");
        return;
    }
    for (auto _ : state) {
        const auto r = ronde(w, rondes.size() % 2 == 1);
        if (!r) {
            rondes.clear();
            state.SkipWithError("a side failed");
            return;
        }
        rondes.push_back(*r);
        state.SetIterationTime(r->onderwerp);
    }
    const auto midden = middelsteRonde(rondes);
    if (midden)
        state.counters["median_ratio"] = midden->verhouding();
}

} // namespace

// Runs again until each side has taken the least time, so that a short stretch of noise meets
// both about as often.
std::optional<Ronde> ronde(const Wisseling& w, bool ankerEerst)
{
    const Stap& eerste = ankerEerst ? w.anker : w.onderwerp;
    const Stap& tweede = ankerEerst ? w.onderwerp : w.anker;
    double totaalEerste = 0, totaalTweede = 0;
    int runs = 0;
    const auto begin = Klok::now();
    do {
        const double a = eerste();
        const double b = a < 0 ? -1 : tweede();
        if (b < 0)
            return std::nullopt;
        totaalEerste += a;
        totaalTweede += b;
        ++runs;
    } while ((totaalEerste < w.secondenPerKant || totaalTweede < w.secondenPerKant)
             && seconden(begin) < kLangsteRonde * w.secondenPerKant);
    const double eersteGemiddeld = totaalEerste / runs;
    const double tweedeGemiddeld = totaalTweede / runs;
    return ankerEerst ? Ronde{tweedeGemiddeld, eersteGemiddeld} : Ronde{eersteGemiddeld, tweedeGemiddeld};
}

void registreerRondes(const std::string& naam, Wisseling wisseling)
{
    const int rondes = wisseling.rondes;
    benchmark::RegisterBenchmark(naam.c_str(), [naam, w = std::move(wisseling)](benchmark::State& state) {
        meet(state, naam, w);
    })->Iterations(rondes)->UseManualTime()->Unit(benchmark::kMillisecond);
}

const std::vector<Ronde>& rondesVan(const std::string& naam)
{
    return alleRondes()[naam];
}

std::optional<Ronde> middelsteRonde(std::vector<Ronde> rondes)
{
    if (rondes.empty())
        return std::nullopt;
    std::sort(rondes.begin(), rondes.end(),
              [](const Ronde& a, const Ronde& b) { return a.verhouding() < b.verhouding(); });
    return rondes[(rondes.size() - 1) / 2];
}

namespace {

// Every round's figures and ratio on one line; the median round, in seconds.
std::optional<Ronde> toonRondes(const std::string& naam, double schaal, const std::string& eenheid)
{
    const auto& rondes = rondesVan(naam);
    std::printf("%s: %zu rounds, subject / anchor (%s) = ratio per round:", naam.c_str(), rondes.size(),
                eenheid.c_str());
    for (const Ronde& r : rondes)
        std::printf(" %.4g/%.4g=%.2f", r.onderwerp * schaal, r.anker * schaal, r.verhouding());
    std::printf("\n");
    return middelsteRonde(rondes);
}

} // namespace

bool doelRondes(const std::string& wat, const std::string& naam, const std::string& anker, double doelRatio,
                const std::string& eenheid)
{
    const double schaal = eenheid == "ms" ? 1000.0 : 1.0;
    const auto midden = toonRondes(naam, schaal, eenheid);
    return doel(wat, midden ? midden->onderwerp * schaal : -1, anker, midden ? midden->anker * schaal : -1, doelRatio,
                eenheid);
}

void figuurRondes(const std::string& wat, const std::string& naam, const std::string& anker,
                  const std::string& eenheid)
{
    const double schaal = eenheid == "ms" ? 1000.0 : 1.0;
    const auto midden = toonRondes(naam, schaal, eenheid);
    zonderDoel(wat, midden ? midden->onderwerp * schaal : -1, anker, midden ? midden->anker * schaal : -1, eenheid);
}

} // namespace meting
