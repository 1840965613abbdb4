// Header checks of compressed payroll files and the header preview.
#include "GecomprimeerdeKop.h"

#include "InvoerHulp.h"
#include "LaadStatus.h"
#include "TextDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <vector>

std::int32_t kopGetal(const unsigned char* kop, std::size_t offset)
{
    const std::uint32_t waarde = std::uint32_t(kop[offset]) | std::uint32_t(kop[offset + 1]) << 8
        | std::uint32_t(kop[offset + 2]) << 16 | std::uint32_t(kop[offset + 3]) << 24;
    return static_cast<std::int32_t>(waarde);
}

bool kopCodeGeweigerd(const unsigned char* kop)
{
    return std::memcmp(kop, "ADC001", 6) == 0 || std::memcmp(kop, "AXC002", 6) == 0;
}

bool kopKlopt(const unsigned char* kop, long long bestandsGrootte)
{
    // Bit 3 of the flags word keeps the sign of the word (0 or -1 when it is negative), and
    // the flag byte is compared as a signed byte, as the files were written.
    const std::int32_t vlaggen = kopGetal(kop, 68);
    const int bit3 = (vlaggen >> 3) % 2;
    const auto vlagByte = static_cast<signed char>(kop[13]);
    if (vlagByte != bit3 || kop[14] != 2)
        return false;
    if (kopGetal(kop, 24) < 0)
        return false;
    return kopStreamBegin(kop) <= bestandsGrootte;
}

long long kopStreamBegin(const unsigned char* kop)
{
    const std::int32_t extra = kopGetal(kop, 48);
    return static_cast<long long>(kKopLengte) + (extra > 0 ? extra : 0);
}

bool isZlibKop(const unsigned char* p)
{
    return (p[0] & 0x0F) == 8 && (p[0] >> 4) <= 7 && ((p[0] << 8) | p[1]) % 31 == 0;
}

namespace {

struct Bestand {
    std::FILE* f = nullptr;
    ~Bestand()
    {
        if (f)
            std::fclose(f);
    }
};

// The output grows with what is inflated, up to uitMax bytes, so a small file costs little
// whatever byte count the caller names; the result is that of one inflate call into uitMax.
int inflateerKop(const std::vector<unsigned char>& invoer, std::size_t begin, std::size_t uitMax)
{
    constexpr std::size_t kStuk = 64 * 1024;
    std::string uit;
    z_stream zlib{};
    if (inflateInit(&zlib) != Z_OK)
        return -3;
    zlib.next_in = const_cast<unsigned char*>(invoer.data() + begin);
    zlib.avail_in = static_cast<uInt>(invoer.size() - begin);
    int resultaat = Z_OK;
    try {
        while (resultaat == Z_OK && uit.size() < uitMax) {
            const std::size_t oud = uit.size();
            uit.resize(oud + std::min(kStuk, uitMax - oud));
            zlib.next_out = reinterpret_cast<Bytef*>(uit.data() + oud);
            zlib.avail_out = static_cast<uInt>(uit.size() - oud);
            resultaat = inflate(&zlib, Z_NO_FLUSH);
            uit.resize(uit.size() - zlib.avail_out);
            if (zlib.avail_out > 0)
                break;      // input used up, stream ended or failed
        }
    } catch (const std::bad_alloc&) {
        inflateEnd(&zlib);
        return -1;
    }
    inflateEnd(&zlib);
    if (resultaat != Z_OK && resultaat != Z_STREAM_END && !(resultaat == Z_BUF_ERROR && !uit.empty()))
        return -4;
    // The last inflated byte is left out, as the preview always did.
    if (!uit.empty())
        uit.pop_back();
    TextDecoder decoder;
    std::string tekst;
    decoder.decode(uit, tekst);
    decoder.finish(tekst, false);
    gKoptekst = std::move(tekst);
    return 0;
}

// Appends the bytes of the file at pad to invoer until it holds max; -2 when the file cannot
// be opened, -1 no memory. No more room than the file can fill, however many bytes are asked.
int voegToe(const std::string& pad, std::size_t max, std::vector<unsigned char>& invoer)
{
    Bestand bestand;
    bestand.f = OpenGewoonBestand(pad);
    if (!bestand.f)
        return -2;
    struct stat info {};
    const long long grootte = ::fstat(fileno(bestand.f), &info) == 0 ? info.st_size : 0;
    const std::size_t oud = invoer.size();
    const std::size_t erbij = std::min<std::size_t>(max - oud, static_cast<std::size_t>(std::max(grootte, 0LL)));
    try {
        invoer.resize(oud + erbij);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    invoer.resize(oud + std::fread(invoer.data() + oud, 1, erbij, bestand.f));
    return 0;
}

int leesKop(const std::string& pad, int n)
{
    if (!BestaatBestand(pad))
        return -1;
    const std::size_t max = static_cast<std::size_t>(std::max(n, 0));
    std::vector<unsigned char> invoer;
    if (const int resultaat = voegToe(pad, max, invoer); resultaat != 0)
        return resultaat;
    // The first part of a split set may hold less than the start asked for: the stream goes on
    // in the parts numbered from 1, as far as they are there.
    if (pad.back() == '0') {
        for (int deel = 1; invoer.size() < max; ++deel) {
            const std::string volgend = pad.substr(0, pad.size() - 1) + std::to_string(deel);
            if (!BestaatBestand(volgend) || voegToe(volgend, max, invoer) != 0)
                break;
        }
    }
    if (invoer.size() < kKopLengte)
        return -2;
    const long long begin = kopStreamBegin(invoer.data());
    if (!kopKlopt(invoer.data(), static_cast<long long>(invoer.size())) || begin > static_cast<long long>(invoer.size()))
        return -2;
    return inflateerKop(invoer, static_cast<std::size_t>(begin), 2 * max);
}

} // namespace

int LeesGecomprimeerdeKop(const std::string& pad, int n)
{
    const int resultaat = leesKop(pad, n);
    // A caller that shows the text whatever the result must not get an earlier file's start.
    if (resultaat != 0)
        gKoptekst.clear();
    return resultaat;
}
