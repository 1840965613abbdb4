// One line per target in what a benchmark prints: the figure, its anchor (the fastest plain way
// to do the same work), their ratio and the target, and whether the target is met. `make bench`
// gathers the lines that say "NOT MET" into its closing summary.
#pragma once

#include <string>

namespace meting {

// "<wat>: <figuur> <eenheid>, anchor <anker> <ankerFiguur> <eenheid>, ratio r (target <= doel): met"
// A figure or anchor that did not run counts as not met. Returns whether the target is met.
bool doel(const std::string& wat, double figuur, const std::string& anker, double ankerFiguur, double doelRatio,
          const std::string& eenheid = "ms");

// The same for a bound that is not a ratio: the figure against a limit of its own.
bool grens(const std::string& wat, double figuur, const std::string& grensTekst, double limiet,
           const std::string& eenheid = "MB");

// A comparison that has no target: figure, anchor and ratio, said to have none.
void zonderDoel(const std::string& wat, double figuur, const std::string& anker, double ankerFiguur,
                const std::string& eenheid = "ms");

} // namespace meting
