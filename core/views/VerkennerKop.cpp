// The payroll explorer's heading; see VerkennerKop.h.
#include "VerkennerKop.h"

namespace kpw {

QString VerkennerKop::tekst(KnoopSoort modus) const
{
    const QString crlf = QStringLiteral("\r\n");
    const QChar tab = QLatin1Char('\t');
    const QString looncomponent =
        QStringLiteral("Looncomponent: ") + tab + omschrijving + tab + QStringLiteral("Totaal: ") + tab + totaal;
    const QString onder = selectie.isEmpty() ? QString() : crlf + selectie;
    if (modus == KnoopSoort::Werknemer)
        return QStringLiteral("Verkenner werknemers ") + crlf
            + QStringLiteral("Naam: ") + tab + naam + crlf
            + QStringLiteral("Sofi-nummer: ") + tab + sofiNummer + crlf
            + QStringLiteral("Ingangsdatum: ") + tab + ingangsdatum + crlf
            + QStringLiteral("Einddatum: ") + tab + einddatum + crlf
            + QStringLiteral("Looncomponent dravenhof: ") + tab + omschrijvingDV + crlf
            + looncomponent + onder;
    if (modus == KnoopSoort::Looncomponent)
        return QStringLiteral("Verkenner looncomponent ") + crlf
            + QStringLiteral("Looncomponent Dravenhof: ") + tab + omschrijvingDV + crlf
            + QStringLiteral("Identificatie: ") + tab + identificatie + crlf
            + looncomponent + onder;
    return QString();
}

} // namespace kpw
