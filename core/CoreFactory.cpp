// The library's C factory: makes the entry object by its class name for hosts that load the
// library at run time.
#include "CoreFactory.h"

#include "aPPLICATIE.h"

#include <QString>

extern "C" QObject* KpwMaakObject(const char* klasseNaam)
{
    try {
        if (klasseNaam != nullptr
            && QString::fromUtf8(klasseNaam).compare(QStringLiteral("KPWCORE.aPPLICATIE"), Qt::CaseInsensitive) == 0)
            return new kpw::aPPLICATIE();
    } catch (...) {
    }
    return nullptr;
}
