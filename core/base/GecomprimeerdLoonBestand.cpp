// Recognition of a compressed payroll file and the start of its text; see
// GecomprimeerdLoonBestand.h.
#include "GecomprimeerdLoonBestand.h"

#include "LaderBibliotheek.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <fstream>

namespace kpw {
namespace {

constexpr std::size_t kKopLengte = 76;
constexpr std::size_t kVormByte = 14;
constexpr std::size_t kExtraLengte = 48;
// Compressed bytes the preview inflates behind the header: their text reaches well past the
// header elements.
constexpr long long kVoorbeeldBytes = 4096;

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

bool heeftGecomprimeerdeExtensie(const std::string& pad)
{
    const QString extensie = QFileInfo(QString::fromStdString(pad)).suffix();
    return extensie.compare(QLatin1String("xsc"), Qt::CaseInsensitive) == 0
        || extensie.compare(QLatin1String("xs0"), Qt::CaseInsensitive) == 0;
}

// File offset of the stream behind the header and its extra bytes; nothing when the file is
// shorter than the header.
std::optional<long long> streamBegin(std::ifstream& bestand, std::array<unsigned char, kKopLengte>& kop)
{
    if (!bestand.read(reinterpret_cast<char*>(kop.data()), kop.size()))
        return std::nullopt;
    const std::int32_t extra = getal(kop, kExtraLengte);
    return static_cast<long long>(kKopLengte) + (extra > 0 ? extra : 0);
}

using KopFunctie = const char* (*)(const char*, int);

} // namespace

bool IsGecomprimeerdLoonBestand(const std::string& pad)
{
    if (heeftGecomprimeerdeExtensie(pad))
        return true;
    std::ifstream bestand(pad, std::ios::binary);
    std::array<unsigned char, kKopLengte> kop{};
    const std::optional<long long> begin = streamBegin(bestand, kop);
    if (!begin || kop[kVormByte] != 2)
        return false;
    bestand.seekg(static_cast<std::streamoff>(*begin));
    std::array<char, 2> stroom{};
    if (!bestand.read(stroom.data(), stroom.size()))
        return false;
    return isZlibKop(static_cast<unsigned char>(stroom[0]), static_cast<unsigned char>(stroom[1]));
}

std::optional<std::string> GecomprimeerdBegin(const std::string& pad, std::string& reden)
{
    static LaderBibliotheek bibliotheek("libsalvorix.so");
    const auto leesKop = reinterpret_cast<KopFunctie>(bibliotheek.functie("zkmLeesHeaderGecomprimeerd", reden));
    if (!leesKop)
        return std::nullopt;
    // The loader reads the bytes it is told to from the file's start: the header, the extra
    // bytes and a few KB of the stream.
    std::ifstream bestand(pad, std::ios::binary);
    std::array<unsigned char, kKopLengte> kop{};
    const long long begin = streamBegin(bestand, kop).value_or(static_cast<long long>(kKopLengte));
    const int bytes = static_cast<int>(std::min<long long>(begin + kVoorbeeldBytes, INT_MAX));
    const char* tekst = leesKop(pad.c_str(), bytes);
    return std::string(tekst ? tekst : "");
}

} // namespace kpw
