// The elements a loader did not know and skipped, read for a person. Both loaders count every
// skipped element by its name as they meet it ("count TAB name" per line, in the order first
// met; "count+ TAB name" for a name whose count is a lower bound; a line of only a count for
// the elements whose names they did not keep), so a file that repeats an unknown element a
// thousand times still names the one it holds twice.
#pragma once

#include <QString>

#include <string>

namespace kpw {

class OnbekendeElementen {
public:
    // Names the box's text lists at most; a box taller than the screen hides its OK button.
    static constexpr int kMaxNamen = 25;
    // Names the details list at most: past this a list is no longer read, only searched.
    static constexpr int kMaxDetails = 5000;

    struct Melding {
        QString tekst;      // the names for the box's text
        QString details;    // every name, when the text cannot hold them all; else empty
    };

    // One line per name: "naam (n keer)" ("minstens n keer" for a lower bound). Up to kMaxNamen
    // names, all in the text in the order first met. More: the text lists the most frequent in
    // order of their count, then "... en nog n andere namen (m keer)" (and "en m elementen
    // waarvan de naam niet is bewaard" when the loader did not keep every name) and the total;
    // the details list every name the same way, up to kMaxDetails, ending in the same kind of
    // line for the rest. Lines end with CR LF but the last. Both empty for an empty count.
    static Melding perNaam(const std::string& telling);
};

} // namespace kpw
