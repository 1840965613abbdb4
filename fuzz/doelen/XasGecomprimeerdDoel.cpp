// Fuzz target of compressed payroll input. Settings bytes in front of the file:
//   0  bits 0-1: number of further part files (0-3); bit 2: the rest is plain XML that the
//      target compresses behind a valid header (else the rest is the whole file, header and
//      stream as they come); bits 4-7: compression level in that case
//   1  read block size of the reader (0: its default)
//   2  bytes the header preview reads: 76 + 8 * this
//   3  two bytes per further part: where it starts, as a share of the file
// The file is cut into a first part ending in "0" and its numbered parts, or written whole
// under a name that ends otherwise.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"
#include "XasBerichtLezen.h"

#include "CXmlLezer.h"
#include "GecomprimeerdeKop.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fuzz {

namespace {

void zetGetal(std::string& kop, std::size_t offset, std::uint32_t waarde)
{
    for (int i = 0; i < 4; ++i)
        kop[offset + i] = static_cast<char>((waarde >> (8 * i)) & 0xFF);
}

// A header that every check accepts, and the text as one zlib stream.
std::string comprimeer(std::string_view tekst, int niveau)
{
    std::string kop(kKopLengte, '\0');
    kop.replace(0, 6, "ASC003");
    kop[14] = 2;
    zetGetal(kop, 24, static_cast<std::uint32_t>(tekst.size()));
    uLongf lengte = compressBound(tekst.size());
    std::string stroom(lengte, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stroom.data()), &lengte, reinterpret_cast<const Bytef*>(tekst.data()),
                  tekst.size(), std::min(niveau, 9)) != Z_OK)
        return kop;
    stroom.resize(lengte);
    return kop + stroom;
}

} // namespace

int fuzzXasGecomprimeerd(const std::uint8_t* data, std::size_t grootte)
{
    std::string_view invoer = alsTekst(data, grootte);
    const std::uint8_t vorm = neemByte(invoer);
    const std::uint8_t blok = neemByte(invoer);
    const int kopBytes = 76 + 8 * neemByte(invoer);
    const int delen = vorm & 3;
    std::vector<std::size_t> knippen;
    for (int i = 0; i < delen; ++i) {
        const unsigned deel = neemByte(invoer) << 8;
        knippen.push_back(deel | neemByte(invoer));
    }
    const std::string bestand = (vorm & 4) ? comprimeer(invoer, vorm >> 4) : std::string(invoer);
    for (std::size_t& k : knippen)
        k = k * bestand.size() / 65536;
    std::sort(knippen.begin(), knippen.end());

    // Parts of an earlier input must not continue this one.
    for (int i = 1; i <= 3; ++i)
        verwijderInvoer("loon.xs" + std::to_string(i));
    const std::string naam = delen > 0 ? "loon.xs0" : "loon.xsc";
    std::size_t begin = 0;
    std::string pad;
    for (int i = 0; i <= delen; ++i) {
        const std::size_t eind = i < delen ? knippen[i] : bestand.size();
        const std::string deelPad = schrijfInvoer(i == 0 ? naam : "loon.xs" + std::to_string(i),
                                                  std::string_view(bestand).substr(begin, eind - begin));
        if (i == 0)
            pad = deelPad;
        begin = eind;
    }

    CXmlLezer lezer(blok == 0 ? CXmlLezer::kBlokGrootte : blok);
    try {
        if (lezer.OpenGecomprimeerd(pad) == 0)
            leesEnValideer(lezer);
    } catch (const std::runtime_error&) {
        // The reader's own refusal of an unreadable file; the load turns it into a code.
    }
    (void)LeesGecomprimeerdeKop(pad, kopBytes);
    return 0;
}

} // namespace fuzz
