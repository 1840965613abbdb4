// What a tree node of the main window stands for, by the text of its key before the first "_";
// an employer's children Looncomponent and Werknemer are also the payroll explorer's two modes.
#pragma once

#include <QString>

namespace kpw {

enum class KnoopSoort {
    Root,                 // a ledger data set or an employer
    Grootboekrekeningen,  // the tables of a ledger data set...
    Dagboeken,
    Mutaties,
    Relaties,
    Looncomponent,        // ...and the payroll explorer's two modes
    Werknemer,
    Onbekend,
};

// The kind spelt so (compared exactly); Onbekend for any other text.
KnoopSoort knoopSoortVan(const QString& tekst);
// The text of a kind as keys spell it; empty for Onbekend.
QString knoopSoortTekst(KnoopSoort soort);

} // namespace kpw
