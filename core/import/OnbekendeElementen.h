// The ledger loader's warning text read for a person: the loader lists one entry per skipped
// element ("extrainfo   extrainfo   ..."), so a file that repeats an unknown element buries
// the few names that matter. Here each name stands once, with how often it was skipped.
#pragma once

#include <QString>

#include <string>

namespace kpw {

class OnbekendeElementen {
public:
    // One line per name, in the order of its first occurrence: "naam (n keer)"; the loader's
    // closing note on entries it no longer wrote out ("... en nog n overgeslagen elementen")
    // stays the last line. Lines end with CR LF but the last. Empty for an empty text.
    static QString perNaam(const std::string& waarschuwingen);
};

} // namespace kpw
