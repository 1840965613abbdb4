// The heading of the payroll explorer's current selection, which the payroll export puts above
// the rows it copies: the chosen employee and components in the employee mode, the chosen
// components in the wage-component mode. The values are the texts the grids show, each written
// as an export writes a field (TabVeld), so a name with a TAB, a line break or a leading double
// quote reads back whole and leaves the heading's lines and columns as they are.
#pragma once

#include "KnoopSoort.h"

#include <QString>
#include <QStringList>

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
    // The lines of the description of a selection in force, as the query builder gives them;
    // empty: none.
    QStringList selectie;

    // Seven lines for Werknemer, four for Looncomponent, joined by CR LF (the last without);
    // a label and its value are separated by a tab. A selection adds its description below
    // them, a field per line, as the ledger export's heading does. Any other kind: "".
    QString tekst(KnoopSoort modus) const;
};

} // namespace kpw
