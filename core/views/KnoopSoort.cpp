// The kinds of tree nodes and their texts; see KnoopSoort.h.
#include "KnoopSoort.h"

namespace kpw {
namespace {

struct SoortTekst {
    KnoopSoort soort;
    const char* tekst;
};

// Both functions below read this table. Onbekend has no entry, which is why it maps to an empty
// text and every unmatched text maps to it.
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

KnoopSoort knoopSoortVan(const QString& tekst)
{
    for (const SoortTekst& s : kSoorten) {
        // Case counts: "root" matches no entry and gives Onbekend.
        if (tekst == QLatin1String(s.tekst))
            return s.soort;
    }
    return KnoopSoort::Onbekend;
}

QString knoopSoortTekst(KnoopSoort soort)
{
    for (const SoortTekst& s : kSoorten) {
        if (s.soort == soort)
            return QString::fromLatin1(s.tekst);
    }
    return QString();
}

} // namespace kpw
