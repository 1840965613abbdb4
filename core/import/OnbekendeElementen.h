// A loader's warning text read for a person: the loaders list one entry per skipped element
// (the ledger loader "extrainfo   extrainfo   ...", the payroll loader "naam - waarde   ..."),
// so a file that repeats an unknown element buries the few names that matter. Here each name
// stands once, with how often it was skipped.
#pragma once

#include <QString>

#include <string>

namespace kpw {

class OnbekendeElementen {
public:
    // The ledger loader's text, whose entries are bare names. One line per name, in the order
    // of its first occurrence: "naam (n keer)"; the loader's closing note on entries it no
    // longer wrote out ("... en nog n overgeslagen elementen") stays the last line. Lines end
    // with CR LF but the last. Empty for an empty text.
    static QString perNaam(const std::string& waarschuwingen);

    // The same for the payroll loader's text, whose entries are "naam - waarde": counted by
    // the name, the values left out. A value that itself holds the entry separator does not
    // count as an entry of its own.
    static QString perNaamMetWaarde(const std::string& waarschuwingen);
};

} // namespace kpw
