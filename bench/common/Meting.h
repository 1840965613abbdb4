// The benchmarks' clock and the mean time per iteration noted per benchmark (and size), for
// the report with ratios and targets that a run closes with.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace meting {

using Klok = std::chrono::steady_clock;

// The seconds since `begin`.
double seconden(Klok::time_point begin);

// Notes the mean seconds per iteration of the benchmark `naam`, which took `totaal` seconds
// in all its iterations.
void noteer(const benchmark::State& state, const std::string& naam, double totaal);
// The same, under the size the benchmark ran with (its first argument).
void noteerPerMaat(const benchmark::State& state, const std::string& naam, double totaal);

// The mean noted for the benchmark (at that size); 0 when it did not run.
double gemiddeldSeconden(const std::string& naam);
double gemiddeldMs(const std::string& naam);
double gemiddeldMs(const std::string& naam, long maat);

} // namespace meting
