// The text helpers of TekstHulp.h that are more than a line.
#include "TekstHulp.h"

#include <QRegularExpression>

namespace kpw {

bool isGetal(const QString& tekst)
{
    static const QRegularExpression getal(QStringLiteral(
        "^\\s*(?:[+-]\\s*)?(?=[\\d.,]*\\d)[\\d.,]+(?:[eEdD][+-]?\\d+)?(?:\\s*[+-])?\\s*$"));
    return getal.match(tekst).hasMatch();
}

} // namespace kpw
