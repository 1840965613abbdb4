// What the grid and card benchmarks share in measuring: the seconds since a clock reading,
// the mean time per iteration noted per benchmark and size for the closing report, and the two
// numbers a child run of the same program prints (its memory figures).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

namespace gridbench {

using Klok = std::chrono::steady_clock;

double seconden(Klok::time_point begin);

// Notes the mean seconds per iteration of the benchmark `naam` at the state's size.
void noteer(const benchmark::State& state, const char* naam, double totaal);
// The mean noted for the benchmark at that size, in ms; 0 when it did not run.
double gemiddeld(const char* naam, long rijen);

// Runs "programma --geheugen 'pad'" and reads the two numbers it prints; -1, -1 on failure.
std::pair<double, double> kindMeting(const char* programma, const std::string& pad);

} // namespace gridbench
