// The elements a loader did not know and skipped, read for a person. Both loaders count every
// skipped element by its name as they meet it ("count TAB name" per line, in the order first
// met, a line of only a count for the elements whose names they did not keep), so a file that
// repeats an unknown element a thousand times still names the one it holds twice.
#pragma once

#include <QString>

#include <string>

namespace kpw {

class OnbekendeElementen {
public:
    // Names listed at most; a box taller than the screen hides its OK button.
    static constexpr int kMaxNamen = 25;

    // One line per name: "naam (n keer)", in the order first met. More names than kMaxNamen
    // list the most frequent, in order of their count, and end with "... en nog n andere namen
    // (m keer)" ("meer dan n" when the loader stopped keeping names). Lines end with CR LF but
    // the last. Empty for an empty count.
    static QString perNaam(const std::string& telling);
};

} // namespace kpw
