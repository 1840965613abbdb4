// Rounding and balances of the ledger loader.
#include "Afronden.h"

#include <cmath>

void Afronden(double& bedrag, int modus)
{
    double schaal = 0.0;
    switch (modus) {
    case 0: schaal = 1.0; break;
    case 2: schaal = 100.0; break;
    case 8: schaal = 100000000.0; break;
    default: return;
    }
    const double geschaald = bedrag * schaal;
    if (std::isfinite(geschaald))
        bedrag = std::floor(geschaald + 0.5) * (1.0 / schaal);
    else if (!std::isfinite(bedrag))
        bedrag = 0.0;
    // Otherwise the amount is too large to carry decimals and is already rounded.
}

CSaldo Saldo(double totaalDebet, double totaalCredit)
{
    CSaldo saldo;
    if (totaalCredit > totaalDebet) {
        saldo.credit = totaalCredit - totaalDebet;
        Afronden(saldo.credit, 2);
    } else {
        saldo.debet = totaalDebet - totaalCredit;
        Afronden(saldo.debet, 2);
    }
    return saldo;
}

void telOp(double& totaal, double bedrag)
{
    totaal += bedrag;
    Afronden(totaal, 2);
}
