// What this window session has told of refused writes into each working database: per file,
// each cause (no room, no write access, another failure) once, until a writer of that file
// succeeds again. The start's box, the payroll database's upgrade and clean-up, the employer's
// totals query and the overview all tell through here, so that one cause makes one box.
#pragma once

#include "OpenFoutMelding.h"

#include <string>

namespace kpw {

namespace GemeldeWeigeringen {

// bestand: the database's path or name; only its name counts.
bool gemeld(const std::string& bestand, OpenOorzaak oorzaak);
void markeer(const std::string& bestand, OpenOorzaak oorzaak);
// A write into the file stood: each cause is told again when it comes again.
void wis(const std::string& bestand);
// The window's start: nothing has been told.
void wisAlles();

} // namespace GemeldeWeigeringen

} // namespace kpw
