// Fixture of the working-database tests.
#include "WerkDatabaseOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "OpenTabDatabase.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace kpwtest {

// Points the global data path at the temporary folder and puts a new engine and workspace into the
// shared connection, so code that uses these globals works inside the folder.
void WerkDatabaseOmgeving::SetUp()
{
    kpw::gDataPad = m_map.map();
    kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    kpw::GedeeldeVerbinding::instantie().zetWorkspace(kpw::gDBEngine->CreateWorkspace("Algemeen", "admin", ""));
    ASSERT_TRUE(kpw::GedeeldeVerbinding::instantie().workspace());
}

void WerkDatabaseOmgeving::TearDown()
{
    // Undoes SetUp in reverse order: the workspace is closed and the shared connection given
    // nullptr before the engine is dropped, and the globals are emptied for the next test.
    kpw::GedeeldeVerbinding::instantie().sluitWorkspace();
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    kpw::gDBEngine.reset();
    kpw::gDataPad.clear();
    kpw::ZetSjabloonPad({});
}

std::string leesWaarde(const std::string& pad, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string waarde = "<geen rij>";
    // A failed open leaves the answer at "<geen rij>".
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // A prepare error comes back as "<fout: …>" text instead of failing the test.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            waarde = std::string("<fout: ") + sqlite3_errmsg(db) + ">";
        else if (sqlite3_step(stmt) == SQLITE_ROW)
            waarde = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                ? "<null>"
                : reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    // Called even after a failed open, since sqlite3_open_v2 can still return a handle that must
    // be closed.
    sqlite3_close(db);
    return waarde;
}

long telRijen(const std::string& pad, const std::string& tabel, const std::string& voorwaarde)
{
    const std::string aantal = leesWaarde(pad, "SELECT count(*) FROM \"" + tabel + "\" WHERE " + voorwaarde);
    // Text starting with '<' is one of leesWaarde's markers, so -1 means no count was read;
    // otherwise text such as "3" becomes 3.
    return aantal.empty() || aantal[0] == '<' ? -1 : std::stol(aantal);
}

std::string bestandsInhoud(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::stringstream tekst;
    tekst << in.rdbuf();
    return tekst.str();
}

} // namespace kpwtest
