// Test helpers of the ledger loader: folders, target databases and rows.
#include "LedgerTestDb.h"

#include "CasusTabellenSql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

// Builds a unique folder under the system temporary directory: mkdtemp replaces the six trailing X
// characters of the template in place and creates the folder, and the text it returns becomes
// m_map.
TijdelijkeMap::TijdelijkeMap()
{
    std::string sjabloon = (std::filesystem::temp_directory_path() / "finvorix-XXXXXX").string();
    m_map = ::mkdtemp(sjabloon.data());
}

TijdelijkeMap::~TijdelijkeMap()
{
    // The error_code overload keeps remove_all from throwing out of the destructor; the folder
    // goes together with every file the test wrote in it.
    std::error_code genegeerd;
    std::filesystem::remove_all(m_map, genegeerd);
}

std::string TijdelijkeMap::schrijf(const std::string& naam, const std::string& inhoud) const
{
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned; binary mode writes the bytes unchanged.
    std::ofstream(m_map / naam, std::ios::binary) << inhoud;
    return pad(naam);
}

void voerUit(const std::string& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    // An ASSERT in this helper only leaves the helper; the failure is still recorded for the
    // calling test.
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    char* fout = nullptr;
    // sqlite3_exec runs the semicolon-separated statements in order and stops at the first one
    // refused, putting its message in fout.
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fout);
    EXPECT_EQ(rc, SQLITE_OK) << (fout ? fout : "") << "\n" << sql;
    sqlite3_free(fout);
    sqlite3_close(db);
}

void maakCasusTabellen(const std::string& database, const std::string& prefix)
{
    voerUit(database, "PRAGMA journal_mode=WAL;" + casusTabellenSql(prefix));
}

void maakFinTabellen(const std::string& database)
{
    // Declared types follow SQLite's affinity rules: DOUBLE gives REAL, TEXT(15) gives TEXT with
    // the length not enforced, and LONG and DATETIME give NUMERIC.
    voerUit(database, "PRAGMA journal_mode=WAL;"
        "CREATE TABLE FIN_CEND(ADM_CODE TEXT(15), JAAR TEXT(4), \"Deb/Cred\" TEXT(15), NAAM TEXT(30),"
        " ADRES TEXT(30), POSTCODE TEXT(10), PLAATS TEXT(30));"
        "CREATE TABLE FIN_DGBK(ADM_CODE TEXT(15), JAAR TEXT(4), DAGBKCODE TEXT(20), OMSCHR TEXT(30));"
        "CREATE TABLE FIN_MUTA(ADM_CODE TEXT(15), JAAR TEXT(4), DAGBKCODE TEXT(20), PERIODE LONG,"
        " VOLGNUMMER TEXT(20), REGLNUMMER LONG, VERW_DATUM DATETIME, GROOTBOEK TEXT(15),"
        " MUTA_DATUM DATETIME, BOEKNUMMER TEXT(15), OMSCHR TEXT(30), DEBET DOUBLE, CREDIT DOUBLE,"
        " BTWCODE TEXT(5), VALUTA TEXT(10), KOERS DOUBLE, \"Deb/Cred\" TEXT(15), IDJOURNAALPOST TEXT(20));"
        "CREATE TABLE FIN_GRTB(ADM_CODE TEXT(15), JAAR TEXT(4), GROOTBOEK TEXT(15), OMSCHR TEXT(30),"
        " \"TOTAAL DEBET\" DOUBLE, \"TOTAAL CREDIT\" DOUBLE, \"SALDO DEBET\" DOUBLE, \"SALDO CREDIT\" DOUBLE,"
        " LOONCOMPONENT_TYPE TEXT(10));");
}

std::vector<Rij> rijen(const std::string& database, const std::string& sql)
{
    std::vector<Rij> uit;
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << sql;
        sqlite3_close(db);
        return uit;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Rij rij;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // Each value is classified by its stored type, not its declared one: in a REAL column
            // 5 reads back as 5.0, and in a NUMERIC column the text '12' reads back as integer 12.
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: rij.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, i))); break;
            case SQLITE_FLOAT: rij.emplace_back(sqlite3_column_double(stmt, i)); break;
            case SQLITE_TEXT:
                rij.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
                break;
            default: rij.emplace_back(Null); break;
            }
        }
        uit.push_back(std::move(rij));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return uit;
}

namespace {

// Renders a cell for failure messages: 3 gives "3 (int)", 2.5 gives "2.500000 (real)" because
// std::to_string prints six decimals, and text is put in quotes.
std::string alsTekst(const Cel& cel)
{
    if (std::holds_alternative<std::monostate>(cel)) return "Null";
    if (auto* i = std::get_if<long long>(&cel)) return std::to_string(*i) + " (int)";
    if (auto* d = std::get_if<double>(&cel)) return std::to_string(*d) + " (real)";
    return "'" + std::get<std::string>(cel) + "'";
}

// Numbers are compared as doubles within 1e-9, so integer 5 equals real 5.0; anything else must
// hold the same alternative and value, so text '5' differs from integer 5 and Null equals only
// Null.
bool gelijk(const Cel& a, const Cel& b)
{
    // A whole real and an integer of the same value are the same amount.
    auto getal = [](const Cel& c, double& uit) {
        if (auto* i = std::get_if<long long>(&c)) { uit = static_cast<double>(*i); return true; }
        if (auto* d = std::get_if<double>(&c)) { uit = *d; return true; }
        return false;
    };
    double x = 0, y = 0;
    if (getal(a, x) && getal(b, y))
        return std::fabs(x - y) < 1e-9;
    return a == b;
}

} // namespace

void verwachtRijen(const std::vector<Rij>& gekregen, const std::vector<Rij>& verwacht)
{
    // The counts are asserted first so the indexing below stays in range; rows are compared in the
    // order given.
    ASSERT_EQ(gekregen.size(), verwacht.size());
    for (std::size_t r = 0; r < verwacht.size(); ++r) {
        ASSERT_EQ(gekregen[r].size(), verwacht[r].size()) << "row " << r;
        // EXPECT rather than ASSERT, so every differing cell of a row is reported.
        for (std::size_t k = 0; k < verwacht[r].size(); ++k)
            EXPECT_TRUE(gelijk(gekregen[r][k], verwacht[r][k]))
                << "row " << r << " column " << k << ": got " << alsTekst(gekregen[r][k])
                << ", expected " << alsTekst(verwacht[r][k]);
    }
}

std::string fixture(const std::string& naam)
{
    return std::string(FINVORIX_FIXTURES) + "/" + naam;
}
