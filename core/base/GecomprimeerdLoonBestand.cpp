// Recognition of a compressed payroll file; see GecomprimeerdLoonBestand.h.
#include "GecomprimeerdLoonBestand.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace kpw {
namespace {

constexpr std::size_t kKopLengte = 76;
constexpr std::size_t kVormByte = 14;
constexpr std::size_t kExtraLengte = 48;

std::int32_t getal(const std::array<unsigned char, kKopLengte>& kop, std::size_t offset)
{
    const std::uint32_t waarde = std::uint32_t(kop[offset]) | std::uint32_t(kop[offset + 1]) << 8
        | std::uint32_t(kop[offset + 2]) << 16 | std::uint32_t(kop[offset + 3]) << 24;
    return static_cast<std::int32_t>(waarde);
}

// Deflate, a window of at most 32 KB and the header's own check.
bool isZlibKop(unsigned char cmf, unsigned char flg)
{
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
}

} // namespace

bool IsGecomprimeerdLoonBestand(const std::string& pad)
{
    std::ifstream bestand(pad, std::ios::binary);
    std::array<unsigned char, kKopLengte> kop{};
    if (!bestand.read(reinterpret_cast<char*>(kop.data()), kop.size()) || kop[kVormByte] != 2)
        return false;
    const std::int32_t extra = getal(kop, kExtraLengte);
    bestand.seekg(static_cast<std::streamoff>(kKopLengte) + (extra > 0 ? extra : 0));
    std::array<char, 2> stroom{};
    if (!bestand.read(stroom.data(), stroom.size()))
        return false;
    return isZlibKop(static_cast<unsigned char>(stroom[0]), static_cast<unsigned char>(stroom[1]));
}

} // namespace kpw
