// Fuzz target of the ledger XML reading: file buffer, decoding, normalisation and the tag
// scanner's document parse, whole and through a small window. The first byte picks the read
// block size, so block and window edges fall anywhere in the text; both parses must agree.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"

#include "CLaadResultaat.h"
#include "CXafDocument.h"
#include "CXafSchrijver.h"
#include "CXafStroom.h"
#include "CXafTekst.h"
#include "CXafVenster.h"

#include <cstdlib>
#include <optional>

namespace fuzz {
namespace {

// Counts what the parse hands over.
class Teller : public CXafSchrijver {
public:
    std::size_t regels = 0;
    std::size_t dagboeken = 0;

protected:
    void schrijfBegin(CXafDocument&) override {}
    void schrijfRegel(const CXafJournal&, const CXafTransaction&, CXafLine&) override { ++regels; }
    void schrijfDagboek(std::size_t) override { ++dagboeken; }
    void schrijfSlot(CXafDocument&) override {}
    void stop() override {}
};

struct Uitkomst {
    bool gevonden = false;
    std::size_t regels = 0;
    std::size_t dagboeken = 0;
    std::string waarschuwingen;

    bool operator==(const Uitkomst&) const = default;
};

// None for a file whose parts come in an order that leaves it to the whole parse.
std::optional<Uitkomst> perVenster(const std::string& pad, std::size_t blok)
{
    Uitkomst u;
    CXafVenster venster(0, blok);
    if (venster.Open(pad) != 0)
        std::abort();
    CXafDocument document;
    Teller teller;
    CLaadResultaat resultaat;
    CXafStroom stroom(venster, document, teller, resultaat);
    try {
        u.gevonden = stroom.Parse();
    } catch (const CXafStroom::NietPerVenster&) {
        return std::nullopt;
    }
    // What a parse that fails hands over is rolled back.
    if (u.gevonden) {
        u.regels = teller.regels;
        u.dagboeken = teller.dagboeken;
    }
    u.waarschuwingen = resultaat.m_waarschuwingentekst;
    return u;
}

} // namespace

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
    Uitkomst heel;
    heel.gevonden = document.Parse(tekst.Begin(), resultaat);
    heel.waarschuwingen = resultaat.m_waarschuwingentekst;
    for (const auto& dagboek : document.transactions.journal) {
        if (!heel.gevonden)
            break;
        ++heel.dagboeken;
        for (const auto& transactie : dagboek.transaction)
            heel.regels += transactie.line.size();
    }
    const auto venster = perVenster(pad, blok == 0 ? 16 : blok);
    if (venster && *venster != heel)
        std::abort();
    return 0;
}

} // namespace fuzz
