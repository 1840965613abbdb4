// Fuzz target of the payroll XML reading: the pull reader over a plain file, the message
// parse of every "Message" element and the validation of what was read, as a load does them
// before it writes. The first byte picks the read block size.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"
#include "XasBerichtLezen.h"

#include "CXmlLezer.h"

namespace fuzz {

int fuzzXasBericht(const std::uint8_t* data, std::size_t grootte)
{
    std::string_view invoer = alsTekst(data, grootte);
    const std::uint8_t blok = neemByte(invoer);
    const std::string pad = schrijfInvoer("bericht.xas", invoer);

    CXmlLezer lezer(blok == 0 ? CXmlLezer::kBlokGrootte : blok);
    try {
        if (lezer.Open(pad) == 0)
            leesEnValideer(lezer);
    } catch (const std::runtime_error&) {
        // The reader's own refusal of an unreadable file; the load turns it into a code.
    }
    return 0;
}

} // namespace fuzz
