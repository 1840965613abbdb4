// Node keys of the data-set trees; see KnoopSleutel.h.
#include "KnoopSleutel.h"

namespace kpw {

const QStringList& KnoopSleutel::grootboekKinderen()
{
    static const QStringList kinderen{tekst(KnoopSoort::Grootboekrekeningen), tekst(KnoopSoort::Dagboeken),
                                      tekst(KnoopSoort::Mutaties), tekst(KnoopSoort::Relaties)};
    return kinderen;
}

const QStringList& KnoopSleutel::loonKinderen()
{
    static const QStringList kinderen{tekst(KnoopSoort::Looncomponent), tekst(KnoopSoort::Werknemer)};
    return kinderen;
}

QString KnoopSleutel::soort(const QString& sleutel)
{
    const auto streep = sleutel.indexOf(QLatin1Char('_'));
    return streep < 0 ? sleutel : sleutel.left(streep);
}

namespace {

struct SoortTekst {
    KnoopSoort soort;
    const char* tekst;
};

constexpr SoortTekst kSoorten[] = {
    {KnoopSoort::Root, "Root"},
    {KnoopSoort::Grootboekrekeningen, "Grootboekrekeningen"},
    {KnoopSoort::Dagboeken, "Dagboeken"},
    {KnoopSoort::Mutaties, "Mutaties"},
    {KnoopSoort::Relaties, "Relaties"},
    {KnoopSoort::Looncomponent, "Looncomponent"},
    {KnoopSoort::Werknemer, "Werknemer"},
};

} // namespace

KnoopSoort KnoopSleutel::knoopSoort(const QString& sleutel)
{
    const QString t = soort(sleutel);
    for (const SoortTekst& s : kSoorten) {
        if (t == QLatin1String(s.tekst))
            return s.soort;
    }
    return KnoopSoort::Onbekend;
}

QString KnoopSleutel::tekst(KnoopSoort soort)
{
    for (const SoortTekst& s : kSoorten) {
        if (s.soort == soort)
            return QString::fromLatin1(s.tekst);
    }
    return QString();
}

QString KnoopSleutel::rest(const QString& sleutel)
{
    const auto streep = sleutel.indexOf(QLatin1Char('_'));
    return streep < 0 ? QString() : sleutel.mid(streep + 1);
}

std::int32_t KnoopSleutel::werkgeverId(const QString& sleutel)
{
    bool ok = false;
    const int id = rest(sleutel).toInt(&ok);
    return ok ? id : 0;
}

} // namespace kpw
