// Rounding and balances of the ledger loader.
#include "Afronden.h"

#include "DecimaleAfronding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The slow and exact way: round the shortest text that reads back as the amount, which is
// the file's own text for every amount of up to 15 significant digits, and read the result
// back as the double nearest it.
double vanafDecimalen(double bedrag, int decimalen)
{
    char tekst[400];
    char* begin = tekst + 1;        // room for a carry in front of the digits
    auto [eind, fout] = std::to_chars(begin, tekst + sizeof tekst - 16, bedrag, std::chars_format::fixed);
    if (fout != std::errc())
        return bedrag;
    begin = rondDecimaleTekstAf(begin, eind, decimalen);
    if (!begin)         // to_chars wrote no plain decimal text: the amount stays as it was
        return bedrag;
    double uit = 0.0;
    std::from_chars(begin, eind, uit);
    return uit == 0.0 ? 0.0 : uit;
}

} // namespace

void Afronden(double& bedrag, int modus)
{
    int decimalen = 0;
    double schaal = 0.0;
    switch (modus) {
    case 0: decimalen = 0; schaal = 1.0; break;
    case 2: decimalen = 2; schaal = 100.0; break;
    case 8: decimalen = 8; schaal = 100000000.0; break;
    default: return;
    }
    if (!std::isfinite(bedrag)) {
        bedrag = 0.0;
        return;
    }
    // Fast and exact while the scaled amount is not near a half. The amount lies within half a
    // unit in its last place of the decimal text it was read from, and scaling adds half a unit
    // of its own: together less than |geschaald| * 2^-52, so outside four times that (and
    // outside 1e-4) the binary error cannot carry it across the half. The whole number is then
    // exact, and the division gives the double nearest the result. This keeps running totals of
    // millions on the fast path, where a fixed margin would send every addition down the slow one.
    const double geschaald = bedrag * schaal;
    const double geheel = std::floor(geschaald + 0.5);
    const double marge = std::max(1e-4, std::fabs(geschaald) * 0x1p-50);
    if (std::fabs(geschaald) < 0x1p52 && std::fabs(std::fabs(geschaald - geheel) - 0.5) > marge) {
        bedrag = geheel == 0.0 ? 0.0 : geheel / schaal;
        return;
    }
    bedrag = vanafDecimalen(bedrag, decimalen);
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
