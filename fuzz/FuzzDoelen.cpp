// The table of fuzz targets by name.
#include "FuzzDoelen.h"

#include <array>

namespace fuzz {

// Returns every fuzz target with its name from one static table of nine entries; the replay tool
// finds a target by searching these names, so a target left out here cannot be replayed.
std::span<const NamedDoel> alleDoelen()
{
    static constexpr std::array<NamedDoel, 9> doelen = {{
        {"xaf_document", fuzzXafDocument},
        {"xaf_kop", fuzzXafKop},
        {"xas_bericht", fuzzXasBericht},
        {"xas_gecomprimeerd", fuzzXasGecomprimeerd},
        {"adf", fuzzAdf},
        {"kop_voorbeeld", fuzzKopVoorbeeld},
        {"tekst_decoder", fuzzTekstDecoder},
        {"xaf_laden", fuzzXafLaden},
        {"xas_laden", fuzzXasLaden},
    }};
    return doelen;
}

} // namespace fuzz
