// The payroll explorer's test database; see VerkennerDatabase.h.
#include "VerkennerDatabase.h"

#include <Algemeen.h>
#include <VerwerkLoonGegevens.h>

#include <fstream>
#include <sstream>

namespace {

// The fixture is read whole and in binary mode, so the SQL reaches voerUit with its line endings
// as stored.
std::string leesFixture(const std::string& naam)
{
    std::ifstream in(kpwtest::fixture(naam), std::ios::binary);
    std::stringstream tekst;
    tekst << in.rdbuf();
    return tekst.str();
}

} // namespace

// The fixtures load in order, and the post-import pipeline runs on them before the workspace opens
// the database.
void VerkennerDatabase::SetUp()
{
    LoonDatabaseOmgeving::SetUp();
    voerUit(leesFixture("werkgever_twee_werknemers.sql"));
    voerUit(leesFixture("werknemer_twee_dienstverbanden.sql"));
    ASSERT_TRUE(kpw::VerwerkLoonGegevens(m_database, "loon.xas", "Controle", 0, 1));
    m_ws = m_engine.CreateWorkspace("Verkenner", "admin", "");
    m_db = m_ws->OpenDatabase(m_database);
    ASSERT_TRUE(m_db);
    // Employer 1, the one the fixtures fill, becomes the current employer for the code under test.
    kpw::gInhoudingsplichtigeId = 1;
}

void VerkennerDatabase::TearDown()
{
    // Reset first, so the current employer does not carry over into later tests.
    kpw::gInhoudingsplichtigeId = 0;
    // m_db can be null when an assertion stopped SetUp before the database was opened.
    if (m_db)
        m_db->Close();
    LoonDatabaseOmgeving::TearDown();
}
