// The payroll loader's result state: what the last load call left behind for the accessor
// exports, and the message version that validation and writer consult. One per process;
// calls come one at a time from the host's user-interface thread.
#pragma once

#include "WaarschuwingTelling.h"

#include <string>

extern int gFoutcode;
extern std::string gFouttekst;
extern int gWaarschuwingen;
extern std::string gWaarschuwingentekst;
// How often each skipped element's name was met, in full (the text keeps the first entries).
extern WaarschuwingTelling gOnbekendeElementen;
extern std::string gBerichtVersie;
extern std::string gKoptekst;

// The host's message box for a part of a split file that exists but cannot be opened;
// null when the host set none.
using MeldingCallback = void (*)(const char* tekst);
extern MeldingCallback gMeldingCallback;

// Clears what every load call starts from: the four texts and numbers and the name counts.
void resetLaadStatus();
