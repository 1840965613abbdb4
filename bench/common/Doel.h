// One line per target in what a benchmark prints, in one form that `make bench` judges: the
// figure, what it is held against (its anchor, the fastest plain way to do the same work, or a
// limit of its own), their ratio, the target for that ratio and whether it is met:
//   TARGET <wat>: <figure>, <anchor or limit>, ratio r (target <= t): met | NOT MET | NOT MET (not measured)
// A figure without a target is printed as FIGURE, which no summary counts.
#pragma once

#include <string>

namespace meting {

// "<wat>: <figuur> <eenheid>, anchor <anker> <ankerFiguur> <eenheid>, ratio r (target <= doel): met"
// A figure or anchor that did not run counts as not met. Returns whether the target is met.
bool doel(const std::string& wat, double figuur, const std::string& anker, double ankerFiguur, double doelRatio,
          const std::string& eenheid = "ms");

// The same for a bound that is not a ratio: the figure against a limit of its own (ratio
// figure / limit, target 1). A negative figure is one that was not measured.
bool grens(const std::string& wat, double figuur, const std::string& grensTekst, double limiet,
           const std::string& eenheid = "MB");

// The same for what a figure adds to its base, such as the memory a step adds: the difference
// may be negative, but it is not measured when either of the two is not (negative).
bool grensBoven(const std::string& wat, double figuur, double basis, const std::string& grensTekst, double limiet,
                const std::string& eenheid = "MB");

// A comparison that has no target: figure, anchor and ratio, as a FIGURE line.
void zonderDoel(const std::string& wat, double figuur, const std::string& anker, double ankerFiguur,
                const std::string& eenheid = "ms");

} // namespace meting
