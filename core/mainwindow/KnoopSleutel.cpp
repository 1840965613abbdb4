// Node keys of the data-set trees; see KnoopSleutel.h.
#include "KnoopSleutel.h"

namespace kpw {

const QStringList& KnoopSleutel::grootboekKinderen()
{
    // Built once, on the first call, and shared by every later call. Its order is
    // Grootboekrekeningen, Dagboeken, Mutaties, Relaties.
    static const QStringList kinderen{knoopSoortTekst(KnoopSoort::Grootboekrekeningen), knoopSoortTekst(KnoopSoort::Dagboeken),
                                      knoopSoortTekst(KnoopSoort::Mutaties), knoopSoortTekst(KnoopSoort::Relaties)};
    return kinderen;
}

const QStringList& KnoopSleutel::loonKinderen()
{
    static const QStringList kinderen{knoopSoortTekst(KnoopSoort::Looncomponent), knoopSoortTekst(KnoopSoort::Werknemer)};
    return kinderen;
}

QString KnoopSleutel::soort(const QString& sleutel)
{
    // Only the first underscore splits the key. "Mutaties_a_b" gives the kind "Mutaties" and the
    // rest "a_b".
    const auto streep = sleutel.indexOf(QLatin1Char('_'));
    return streep < 0 ? sleutel : sleutel.left(streep);
}

KnoopSoort KnoopSleutel::knoopSoort(const QString& sleutel)
{
    return knoopSoortVan(soort(sleutel));
}

QString KnoopSleutel::rest(const QString& sleutel)
{
    const auto streep = sleutel.indexOf(QLatin1Char('_'));
    return streep < 0 ? QString() : sleutel.mid(streep + 1);
}

std::int32_t KnoopSleutel::werkgeverId(const QString& sleutel)
{
    bool ok = false;
    // "Werknemer_42" gives 42. "Werknemer_x" or a key without an underscore gives an empty or
    // non-numeric rest, so the result is 0.
    const int id = rest(sleutel).toInt(&ok);
    return ok ? id : 0;
}

} // namespace kpw
