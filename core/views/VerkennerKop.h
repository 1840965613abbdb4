// The heading of the payroll explorer's current selection, which the payroll export puts above
// the rows it copies: the chosen employee and components in the employee mode, the chosen
// components in the wage-component mode. The values are the texts the grids show.
#pragma once

#include "KnoopSoort.h"

#include <QString>

namespace kpw {

struct VerkennerKop {
    // From the employee grid (employee mode only).
    QString naam;
    QString sofiNummer;
    QString ingangsdatum;
    QString einddatum;
    // From the tax authority's component grid.
    QString omschrijvingDV;
    // From the wage-component grid.
    QString identificatie;
    QString omschrijving;
    QString totaal;
    // The description of a selection in force, as the query builder gives it; empty: none.
    QString selectie;

    // Seven lines for Werknemer, four for Looncomponent, joined by CR LF (the last without);
    // a label and its value are separated by a tab. A selection adds its description below
    // them, as the ledger export's heading does. Any other kind: "".
    QString tekst(KnoopSoort modus) const;
};

} // namespace kpw
