// Fuzz target of the ledger XML reading: file buffer, decoding, normalisation and the tag
// scanner's document parse. The first byte picks the read block size, so block edges fall
// anywhere in the text.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"

#include "CLaadResultaat.h"
#include "CXafDocument.h"
#include "CXafTekst.h"

namespace fuzz {

int fuzzXafDocument(const std::uint8_t* data, std::size_t grootte)
{
    std::string_view invoer = alsTekst(data, grootte);
    const std::uint8_t blok = neemByte(invoer);
    const std::string pad = schrijfInvoer("document.xaf", invoer);

    CLaadResultaat resultaat;
    CXafTekst tekst(blok == 0 ? CXafTekst::kBlokGrootte : blok);
    if (tekst.Lees(pad, resultaat) != 0)
        return 0;
    CXafDocument document;
    (void)document.Parse(tekst.Begin(), resultaat);
    return 0;
}

} // namespace fuzz
