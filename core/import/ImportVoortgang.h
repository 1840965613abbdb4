// The progress display that the import runs write while they work: the main window's bottom
// panel implements it with its labels. A run that has no display (nullptr) shows nothing.
// Each call makes its change visible at once; none lets window messages run.
#pragma once

#include <QString>

namespace kpw {

class ImportVoortgang {
public:
    virtual ~ImportVoortgang() = default;

    // The bottom panel comes into view; every run starts with it.
    virtual void toonPaneel() = 0;
    // The line caption (LabelRegel) shows the text: the flat file's count caption or the ledger
    // XML run's wait text.
    virtual void toonRegelTekst(const QString& tekst) = 0;
    // The running count of lines read (lblRegels), beside the line caption.
    virtual void toonRegelAantal(int aantal) = 0;
    // Hides the line caption and the count.
    virtual void verbergRegels() = 0;
    // Shows or hides the wait text (lblEvengeduld).
    virtual void toonWachten(bool zichtbaar) = 0;
    // The payroll run's step text (lblXASMelding), several lines; the display holds all of them.
    virtual void toonLoonStap(const QString& tekst) = 0;
    virtual void verbergLoonStap() = 0;
};

} // namespace kpw
