// The bridge to the payroll loader library (libsalvorix.so in the program folder): loads one
// payroll XML file into the payroll database and turns the loader's progress reports into
// fixed Dutch texts on the run's progress line. The only caller of the loader.
#pragma once

#include "Melding.h"

#include <cstdint>
#include <string>

namespace kpw {

// Loads sXmlPad into the payroll database sDatabasePad. True when the loader returned 0.
// A non-zero result shows "Foutnummer: <code>  <loader's text>", except when the database
// refused the loader's writes (no room, no write access; dao::LastError() says so), which is
// left to the caller to tell; a loader library or export
// that cannot be found shows "Er heeft zich een fout voorgedaan in de verwerking van ...".
// The library is loaded at the first call and stays loaded. The loader's progress goes to
// weergave (none: not shown) through MeldVoortgang.
bool LeesLoonXml(const std::string& sDatabasePad, const std::string& sXmlPad,
                 const VoortgangsMelder& weergave = {});

// What the loader's progress callback shows on weergave: 0, 10, ... 90 each have their text,
// anything else reads "Inlezen van de XML gegevens: Gereed!". Never fails.
void MeldVoortgang(std::int32_t lStap, const VoortgangsMelder& weergave);

// The loader's warnings of its last load: how often it skipped each element name it did not
// know, one "count TAB name" line each (zkmGeefVonkelierXmlOnbekendeElementen). Empty when it
// skipped nothing or cannot be reached.
std::string LoonWaarschuwingen();

// The text MeldVoortgang shows for a step.
const char* VoortgangsTekst(std::int32_t lStap);

} // namespace kpw
