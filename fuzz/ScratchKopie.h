// A database file made once per fuzz process, handed out as a fresh copy for every input, so
// that loads which commit never meet each other's rows.
#pragma once

#include <functional>
#include <string>

namespace fuzz {

class ScratchKopie {
public:
    // maak writes the original at the path it is given and returns an empty text, or why it
    // failed (the process then aborts: a target without its database tests nothing).
    ScratchKopie(const std::string& naam, const std::function<std::string(const std::string& pad)>& maak);

    // Replaces the working copy (and its log files) by the original; returns its path.
    std::string verse() const;

private:
    std::string m_origineel;
    std::string m_kopie;
};

} // namespace fuzz
