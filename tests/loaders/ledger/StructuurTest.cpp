// The data-set tables the tests and the benchmark create must be the ones the structure
// database KPW.001 describes for a ledger XML file: same columns, order, types and sizes.
#include "LedgerTestDb.h"
#include "../../ProgrammaMap.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// (name, DAO type, size) of a declared column type as the tables carry it.
Rij alsStructuur(const Rij& kolom)
{
    const std::string naam = std::get<std::string>(kolom[0]);
    const std::string type = std::get<std::string>(kolom[1]);
    if (type.rfind("TEXT(", 0) == 0)
        return {naam, 10LL, std::stoll(type.substr(5))};
    const long long code = type == "SHORT" ? 3 : type == "DOUBLE" ? 7 : type == "DATETIME" ? 8 : -1;
    return {naam, code, 0LL};
}

TEST(Structuur, testtabellenVolgenDeStructuurdatabase)
{
    const std::string structuur =
        (programmaMap() / "KPW.001").string();
    if (!std::filesystem::exists(structuur))
        GTEST_SKIP() << "KPW.001 is not built";
    TijdelijkeMap map;
    const std::string database = map.pad("KPW.mdb");
    maakCasusTabellen(database, "S");
    for (const char* tabel : {"header", "dagboeken", "mutaties", "grootboekrekeningen", "relaties"}) {
        SCOPED_TRACE(tabel);
        const auto verwacht = rijen(structuur,
            std::string("SELECT VeldNaam, VeldType, veldlengte FROM StructuurXML WHERE TabelNaam = '") + tabel
                + "' ORDER BY volgorde");
        std::vector<Rij> gekregen;
        for (const Rij& kolom : rijen(database, std::string("SELECT name, type FROM pragma_table_info('S_") + tabel + "')"))
            gekregen.push_back(alsStructuur(kolom));
        ASSERT_FALSE(verwacht.empty());
        verwachtRijen(gekregen, verwacht);
    }
}

} // namespace
