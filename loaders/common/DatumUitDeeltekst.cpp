// Partial dates of birth of the payroll files.
#include "DatumUitDeeltekst.h"

#include "CDatum.h"
#include "InvoerHulp.h"

std::string DatumTijd::AlsIso() const
{
    // Only a valid value is formatted, and isoDatum pads with zeros, so year 1985, month 3, day 4
    // gives 1985-03-04.
    return geldig ? isoDatum(jaar, maand, dag) : std::string();
}

DatumTijd DatumUitDeeltekst(std::string_view tekst)
{
    const std::size_t lengte = tekst.size();
    if (lengte < 4 || lengte > 8)
        return {};
    // leesGeheel stops at the first non-digit and gives 0 when there are no digits, so a year such
    // as 19x5 reads as 19 and fails the range test below.
    int jaar = leesGeheel(tekst.substr(0, 4));
    int maand = 1;
    int dag = 1;
    if (lengte == 5) {
        maand = leesGeheel(tekst.substr(4, 1));
        if (maand == 0)
            maand = 1;
    } else if (lengte >= 6) {
        maand = leesGeheel(tekst.substr(4, 2));
        if (lengte == 6 && maand == 0)
            maand = 1;
        if (lengte != 7 && maand > 12)
            maand /= 10;
    }
    if (lengte == 7) {
        dag = leesGeheel(tekst.substr(6, 1));
        if (dag == 0)
            dag = 1;
    } else if (lengte == 8) {
        // Example: 19853540 reads month 35, cut to 3, and day 40, cut to 4, giving 4 March 1985.
        dag = leesGeheel(tekst.substr(6, 2));
        if (dag == 0)
            dag = 1;
        if (dag > 31)
            dag /= 10;
    }
    DatumTijd waarde{jaar, maand, dag, true};
    // The date-time type spans the years 100 to 9999.
    waarde.geldig = jaar >= 100 && jaar <= 9999 && dag >= 1 && dag <= dagenInMaand(maand, jaar);
    return waarde;
}
