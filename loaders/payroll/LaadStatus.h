// The payroll loader's result state: what the last load call left behind for the accessor
// exports, and the message version that validation and writer consult. One per process;
// calls come one at a time from the host's user-interface thread.
#pragma once

#include <string>

extern int gFoutcode;
extern std::string gFouttekst;
extern int gWaarschuwingen;
extern std::string gWaarschuwingentekst;
extern std::string gBerichtVersie;
extern std::string gKoptekst;

// The host's message box for a part of a split file that exists but cannot be opened;
// null when the host set none.
using MeldingCallback = void (*)(const char* tekst);
extern MeldingCallback gMeldingCallback;

// Clears the four texts and numbers that every load call starts from.
void resetLaadStatus();
