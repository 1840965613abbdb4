// Compressed payroll files for the core tests, built here with zlib: the 76-byte header (message
// code, form byte 2, the uncompressed size, the count of extra bytes), the extra bytes, then
// one zlib stream of the text.
#pragma once

#include <zlib.h>

#include <string>

namespace kpwtest {

inline std::string gecomprimeerdLoonbestand(const std::string& tekst, int extra = 0)
{
    std::string kop(76, '\0');
    kop.replace(0, 6, "ASC003");
    kop[14] = 2;
    for (int i = 0; i < 4; ++i) {
        kop[24 + i] = static_cast<char>((tekst.size() >> (8 * i)) & 0xFF);
        kop[48 + i] = static_cast<char>((static_cast<unsigned>(extra) >> (8 * i)) & 0xFF);
    }
    uLongf lengte = compressBound(tekst.size());
    std::string stroom(lengte, '\0');
    compress(reinterpret_cast<Bytef*>(stroom.data()), &lengte, reinterpret_cast<const Bytef*>(tekst.data()),
             tekst.size());
    stroom.resize(lengte);
    return kop + std::string(static_cast<std::size_t>(extra), 'x') + stroom;
}

} // namespace kpwtest
