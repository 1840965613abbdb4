// The reporter that keeps mean times; see GemiddeldeTijden.h.
#include "GemiddeldeTijden.h"

#include <unistd.h>

namespace meting {

GemiddeldeTijden::GemiddeldeTijden()
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

void GemiddeldeTijden::ReportRuns(const std::vector<Run>& runs)
{
    // The runs are printed as usual before they are counted.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as mean and median, and runs that errored, are skipped so that they do
        // not weigh in.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // The entry starts at zero on first sight. It is keyed on function name alone, so every
        // argument of one function adds to the same total.
        auto& [totaal, aantal] = m_tijden[run.run_name.function_name];
        totaal += run.GetAdjustedRealTime();
        ++aantal;
    }
}

double GemiddeldeTijden::gemiddelde(const std::string& functie) const
{
    const auto it = m_tijden.find(functie);
    // Gives 0 for an unknown function or zero runs, so there is no division by zero.
    return it == m_tijden.end() || it->second.second == 0 ? 0.0 : it->second.first / it->second.second;
}

} // namespace meting
