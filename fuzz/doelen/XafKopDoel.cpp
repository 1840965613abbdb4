// Fuzz target of the ledger XML header preview: the loader's header read, then every item
// through the import dialog's preview values, as the dialog asks for them.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"

#include "CFinvorix.h"
#include "KopVoorbeeld.h"

namespace fuzz {

int fuzzXafKop(const std::uint8_t* data, std::size_t grootte)
{
    const std::string pad = schrijfInvoer("kop.xaf", alsTekst(data, grootte));
    static CFinvorix bibliotheek;
    (void)bibliotheek.LeesVonkelierHeader(pad.c_str());
    (void)kpw::KopVoorbeeld::xaf([](const char* naam) { return QString::fromUtf8(bibliotheek.HeaderItem(naam)); });
    return 0;
}

} // namespace fuzz
