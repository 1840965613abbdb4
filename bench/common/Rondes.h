// A subject and its anchor measured in alternating rounds, and judged on the median of the
// rounds' ratios. The machine is shared: a stretch where its neighbours are busy slows whatever
// runs then. Measured apart, one noisy stretch moves the whole ratio; in rounds of one subject
// measure right next to one anchor measure, in turns which goes first, a busy stretch falls on
// both sides of the rounds it meets, and the median passes over the few it meets unevenly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace meting {

// One run of a side: the seconds it measured itself (work it does not time, such as a fresh
// file, left out), or a negative number when it failed.
using Stap = std::function<double()>;

// One round's mean seconds per run of each side.
struct Ronde {
    double onderwerp = 0;
    double anker = 0;
    double verhouding() const { return onderwerp / anker; }
};

struct Wisseling {
    Stap onderwerp;
    Stap anker;
    int rondes = 15;
    // Both sides run again, in turn, within a round until each has taken this long, so that a
    // short step is not judged on one run; 0: once per round.
    double secondenPerKant = 0.2;
    // A round before the counted ones, for caches, fonts and memory touched for the first time.
    bool opwarmen = true;
};

// One round: a run of each side in turn, `ankerEerst` the anchor first, again until each side
// has counted its seconds per side or the round has taken far longer; the mean seconds per run
// of each. None when a run failed.
std::optional<Ronde> ronde(const Wisseling& w, bool ankerEerst);

// Registers the Google benchmark `naam`: one round per iteration, its time the subject's.
void registreerRondes(const std::string& naam, Wisseling wisseling);

// The counted rounds of the benchmark `naam` (none when it did not run or a side failed).
const std::vector<Ronde>& rondesVan(const std::string& naam);

// The round whose ratio is the median one (the lower of the middle two for an even count);
// none when no round was counted.
std::optional<Ronde> middelsteRonde(std::vector<Ronde> rondes);

// The TARGET line of the benchmark `naam`: the subject and anchor of its median round in
// `eenheid` ("ms" or "s"), after a line with every round's figures and ratio. Returns whether
// it is met.
bool doelRondes(const std::string& wat, const std::string& naam, const std::string& anker, double doelRatio,
                const std::string& eenheid = "ms");

// The same as a FIGURE line, for a comparison that has no target.
void figuurRondes(const std::string& wat, const std::string& naam, const std::string& anker,
                  const std::string& eenheid = "ms");

} // namespace meting
