// The payroll targets' read-and-validate pass.
#include "XasBerichtLezen.h"

#include "CXasBericht.h"
#include "CXmlLezer.h"
#include "LaadStatus.h"

namespace fuzz {

void leesEnValideer(CXmlLezer& lezer)
{
    resetLaadStatus();
    CXasBericht bericht;
    bool afgebroken = false;
    while (!afgebroken && lezer.VolgendeToken() > 0) {
        if (lezer.TokenSoort() == kStartTag && lezer.NaamKlein() == "message")
            afgebroken = !bericht.Parse(lezer);
    }
    // As a load: only a message read to its proper end is validated.
    if (!afgebroken && lezer.InvoerFout().empty())
        (void)bericht.IsGeldig();
    lezer.Sluit();
}

} // namespace fuzz
