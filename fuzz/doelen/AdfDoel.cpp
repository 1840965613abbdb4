// Fuzz target of the flat ledger file reader: every line of the input read into the tables of
// one data set in a scratch ledger database, inside a transaction that is rolled back after
// each input, so every input meets the same empty tables.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"

#include "AdfLezer.h"
#include "TestStructuurDatabase.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

struct ScratchDatabase {
    ScratchDatabase()
    {
        const std::string pad = scratchPad("KPW.mdb");
        std::remove(pad.c_str());
        workspace = engine.CreateWorkspace("Fuzz", "admin", "");
        database = workspace ? workspace->CreateDatabase(pad) : nullptr;
        if (!database) {
            std::fprintf(stderr, "scratch database cannot be made: %s\n", dao::LastError().Description.c_str());
            std::abort();
        }
        const kpw::Fout fout = kpw::TestStructuurDatabase(database.get(), "ADF", "F");
        if (fout.pending()) {
            std::fprintf(stderr, "data-set tables cannot be made: %s\n", fout.Description.c_str());
            std::abort();
        }
    }

    dao::DBEngine engine;
    std::shared_ptr<dao::Workspace> workspace;
    std::shared_ptr<dao::Database> database;
};

} // namespace

int fuzzAdf(const std::uint8_t* data, std::size_t grootte)
{
    static ScratchDatabase scratch;
    const std::string pad = schrijfInvoer("grootboek.adf", alsTekst(data, grootte));
    if (!scratch.workspace->BeginTrans())
        std::abort();
    kpw::AdfLezer lezer(*scratch.database, "F");
    (void)lezer.lees(pad);
    if (!scratch.workspace->Rollback())
        std::abort();
    return 0;
}

} // namespace fuzz
