// The message for a database file held by another program; see InGebruikMelding.h.
#include "InGebruikMelding.h"

namespace kpw {

bool DoorAnderInGebruik(long nummer)
{
    return nummer == dao::errFileLocked;
}

QString InGebruikMelding(const std::string& naam, const QString& daarna)
{
    return QStringLiteral("De database ") + QString::fromStdString(naam)
         + QStringLiteral(" is in gebruik door een ander programma.\r\n"
                          "Sluit dat programma of wacht tot het klaar is en ")
         + daarna + QLatin1Char('.');
}

} // namespace kpw
