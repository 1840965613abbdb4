// Fuzz target of the loaders' shared text, date and number helpers. The decoder must give
// the same text whatever the chunks it is fed in, and that text must be UTF-8; dates read
// back from their own ISO text must be the same date. Settings bytes: the encoding, and the
// chunk size.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"

#include "CDatum.h"
#include "DatumUitDeeltekst.h"
#include "InvoerHulp.h"
#include "TextDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

bool isUtf8(std::string_view tekst)
{
    const auto* p = reinterpret_cast<const unsigned char*>(tekst.data());
    std::size_t i = 0;
    while (i < tekst.size()) {
        const unsigned char c = p[i];
        const std::size_t lengte = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                                 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (lengte == 0 || i + lengte > tekst.size())
            return false;
        for (std::size_t k = 1; k < lengte; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += lengte;
    }
    return true;
}

void faal(const char* wat)
{
    std::fprintf(stderr, "%s\n", wat);
    std::abort();
}

void decoder(std::string_view invoer, TextEncoding codering, std::size_t stuk)
{
    const std::string geheel = TextDecoder::decodeAll(invoer, codering);
    if (!isUtf8(geheel))
        faal("decoded text is no UTF-8");
    TextDecoder inStukken(codering);
    std::string uit;
    // An encoding named by the caller drops a byte-order mark only from the first chunk,
    // which the readers always make large; chunks of any size follow.
    std::size_t positie = codering == TextEncoding::Auto ? 0 : std::min<std::size_t>(invoer.size(), 4);
    if (positie > 0)
        inStukken.decode(invoer.substr(0, positie), uit);
    while (positie < invoer.size()) {
        inStukken.decode(invoer.substr(positie, stuk), uit);
        positie += stuk;
    }
    inStukken.finish(uit);
    // Automatic detection decides on the first window of bytes, however they arrive.
    if (uit != geheel)
        faal("decoding in chunks differs from decoding whole");

    std::string voorbeeld;
    TextDecoder begin(codering);
    begin.decode(invoer, voorbeeld);
    begin.finish(voorbeeld, false);
    if (!isUtf8(voorbeeld))
        faal("decoded preview is no UTF-8");

    const std::string links = utf8Links(geheel, stuk);
    if (!isUtf8(links) || geheel.compare(0, links.size(), links) != 0)
        faal("utf8Links gives no UTF-8 start of its text");
}

void datums(std::string_view invoer)
{
    CDatum datum;
    datum.LeesTekst(invoer);
    if (!datum.IsLeeg()) {
        CDatum terug;
        terug.LeesTekst(datum.AlsIso());
        if (!(terug == datum))
            faal("date read back from its ISO text differs");
        (void)datum.AlsTekst();
    }
    (void)DatumUitTekst(invoer).AlsIso();
    (void)DatumUitDeeltekst(invoer).AlsIso();
    (void)DatumMetStreepjes(invoer);
    (void)leesGeheel(invoer);
    (void)leesReeel(invoer);
    std::string getrimd(invoer);
    TrimSpaties(getrimd);
}

} // namespace

int fuzzTekstDecoder(const std::uint8_t* data, std::size_t grootte)
{
    std::string_view invoer = alsTekst(data, grootte);
    const auto codering = static_cast<TextEncoding>(neemByte(invoer) % 4);
    const std::size_t stuk = 1 + neemByte(invoer);
    decoder(invoer, codering, stuk);
    (void)encodingFromXmlDeclaration(invoer);
    datums(invoer);
    return 0;
}

} // namespace fuzz
