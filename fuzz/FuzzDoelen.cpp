// The table of fuzz targets by name.
#include "FuzzDoelen.h"

#include <array>

namespace fuzz {

std::span<const NamedDoel> alleDoelen()
{
    static constexpr std::array<NamedDoel, 7> doelen = {{
        {"xaf_document", fuzzXafDocument},
        {"xaf_kop", fuzzXafKop},
        {"xas_bericht", fuzzXasBericht},
        {"xas_gecomprimeerd", fuzzXasGecomprimeerd},
        {"adf", fuzzAdf},
        {"kop_voorbeeld", fuzzKopVoorbeeld},
        {"tekst_decoder", fuzzTekstDecoder},
    }};
    return doelen;
}

} // namespace fuzz
