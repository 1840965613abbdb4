// A number as the program shows it: rounded to the decimals shown, with a half of the last
// decimal going upwards on the number's shortest decimal text (1000.005 is 1000.00499... in
// binary yet shows as 1.000,01, -2.345 as -2,34, as a selection counts them), never as "-0",
// written with the regional separators. The grids, the cards, the criteria, both exports and
// every total they print write their numbers through here, so an amount reads alike everywhere.
#pragma once

#include <QLocale>
#include <QString>

#include <string>

namespace kpw {

class GetalTekst {
public:
    // The regional separators are read once, so a million numbers cost no locale lookups.
    explicit GetalTekst(const QLocale& locale = QLocale());

    // Appends getal as UTF-8 at `decimalen` decimals (0 to 15), grouped in thousands when
    // `groeperen`. With `vast` below `decimalen` the decimals beyond `vast` are written only
    // where they are not 0, and the separator only when a decimal stays.
    void schrijf(double getal, int decimalen, bool groeperen, std::string& uit, int vast = -1) const;
    QString tekst(double getal, int decimalen, bool groeperen, int vast = -1) const;

private:
    QLocale m_locale;
    std::string m_komma;
    std::string m_groep;
    std::string m_min;
};

} // namespace kpw
