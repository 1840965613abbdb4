// A ledger database for the grid benchmark: flat-file mutation tables with the columns the
// import gives them, filled with rows that look like a real ledger (journals, accounts,
// periods, dates, descriptions, amounts), written by one INSERT ... SELECT per table.
#pragma once

#include <string>

namespace gridbench {

// Creates the file at pad (replacing it) with one table "<naam>_Mutaties" of `rijen` rows.
// Returns an empty text, or the engine's message on failure.
std::string maakDatabase(const std::string& pad, const std::string& naam, long rijen);

} // namespace gridbench
