// The payroll loader's module-wide result state.
#include "LaadStatus.h"

int gFoutcode = 0;
std::string gFouttekst;
int gWaarschuwingen = 0;
std::string gWaarschuwingentekst;
WaarschuwingTelling gOnbekendeElementen;
std::string gBerichtVersie;
std::string gKoptekst;
MeldingCallback gMeldingCallback = nullptr;

// Leaves gBerichtVersie, gKoptekst and gMeldingCallback untouched, so the message version, the
// header preview and the host's callback outlive a reset.
void resetLaadStatus()
{
    gFouttekst.clear();
    gWaarschuwingentekst.clear();
    gOnbekendeElementen.Wis();
    gFoutcode = 0;
    gWaarschuwingen = 0;
}
