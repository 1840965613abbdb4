// Fuzz target of a whole ledger XML load: the loader's driver reads, parses and writes the
// file into a data set of a fresh copy of a scratch ledger database, as the import runs it.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"
#include "ScratchKopie.h"

#include "CFinvorix.h"
#include "TestStructuurDatabase.h"

namespace fuzz {

namespace {

std::string maakLedgerDatabase(const std::string& pad)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Fuzz", "admin", "");
    auto db = ws ? ws->CreateDatabase(pad) : nullptr;
    if (!db)
        return "cannot create: " + dao::LastError().Description;
    const kpw::Fout fout = kpw::TestStructuurDatabase(db.get(), "XAF", "F");
    db->Close();
    return fout.pending() ? fout.Description : std::string();
}

} // namespace

int fuzzXafLaden(const std::uint8_t* data, std::size_t grootte)
{
    static const ScratchKopie database("ledger.mdb", maakLedgerDatabase);
    const std::string pad = schrijfInvoer("laden.xaf", alsTekst(data, grootte));
    const std::string doel = database.verse();
    static CFinvorix bibliotheek;
    (void)bibliotheek.VerwerkVonkelierXml(pad.c_str(), doel.c_str(), "F");
    return 0;
}

} // namespace fuzz
