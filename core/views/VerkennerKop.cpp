// The payroll explorer's heading; see VerkennerKop.h.
#include "VerkennerKop.h"

#include "TabVeld.h"

namespace kpw {

QString VerkennerKop::tekst(KnoopSoort modus) const
{
    const QString crlf = QStringLiteral("\r\n");
    const QChar tab = QLatin1Char('\t');
    // The component line ends both modes: two label/value pairs on one line.
    const QString looncomponent = QStringLiteral("Looncomponent: ") + tab + alsVeld(omschrijving) + tab
        + QStringLiteral("Totaal: ") + tab + alsVeld(totaal);
    QString onder;
    // Each selection line is preceded by CR LF. The description therefore starts on its own line,
    // and the text never ends in a line break.
    for (const QString& regel : selectie)
        onder += crlf + alsVeld(regel);
    // The title, five labelled lines, then the component line: seven lines in all.
    if (modus == KnoopSoort::Werknemer)
        return QStringLiteral("Verkenner werknemers ") + crlf
            + QStringLiteral("Naam: ") + tab + alsVeld(naam) + crlf
            + QStringLiteral("Sofi-nummer: ") + tab + alsVeld(sofiNummer) + crlf
            + QStringLiteral("Ingangsdatum: ") + tab + alsVeld(ingangsdatum) + crlf
            + QStringLiteral("Einddatum: ") + tab + alsVeld(einddatum) + crlf
            + QStringLiteral("Looncomponent dravenhof: ") + tab + alsVeld(omschrijvingDV) + crlf
            + looncomponent + onder;
    // The title, two labelled lines and the component line: four lines.
    if (modus == KnoopSoort::Looncomponent)
        return QStringLiteral("Verkenner looncomponent ") + crlf
            + QStringLiteral("Looncomponent Dravenhof: ") + tab + alsVeld(omschrijvingDV) + crlf
            + QStringLiteral("Identificatie: ") + tab + alsVeld(identificatie) + crlf
            + looncomponent + onder;
    return QString();
}

} // namespace kpw
