// A console reporter that also keeps the mean time per iteration of each benchmark function
// (over its repetitions, failed runs left out), for the ratio a run closes with.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace meting {

class GemiddeldeTijden : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own reporter: a log gets plain lines.
    GemiddeldeTijden();

    void ReportRuns(const std::vector<Run>& runs) override;

    // The mean time of the function's runs in the benchmark's own time unit; 0 when none ran.
    double gemiddelde(const std::string& functie) const;

private:
    std::map<std::string, std::pair<double, int>> m_tijden;   // function -> total, runs
};

} // namespace meting
