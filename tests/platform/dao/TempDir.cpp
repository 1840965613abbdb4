// Temporary folders and the common fixture of the database-layer tests.
#include "TempDir.h"

#include <random>

TempDir::TempDir()
{
    std::random_device rd;
    // Two random_device draws go into the name, so each fixture gets its own folder under the
    // system temp path.
    m_path = std::filesystem::temp_directory_path() / ("kpwdao-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void DaoTest::SetUp()
{
    // Every test gets a new workspace and a new test.mdb in its own folder. ASSERT stops the test
    // if the database could not be created.
    ws = engine.CreateWorkspace("Algemeen", "admin", "", dao::dbUseJet);
    path = dir.file("test.mdb");
    db = ws->CreateDatabase(path, dao::dbLangGeneral);
    ASSERT_TRUE(db) << dao::LastError().Description;
}

void DaoTest::TearDown()
{
    // The workspace is closed only if SetUp created one.
    if (ws)
        ws->Close();
}

void DaoTest::exec(const std::string& sql)
{
    // dbFailOnError makes a failing statement return false, so the test stops with the SQL text
    // and the error.
    ASSERT_TRUE(db->Execute(sql, dao::dbFailOnError)) << sql << ": " << dao::LastError().Description;
}

std::vector<std::string> DaoTest::column(const std::string& sql)
{
    std::vector<std::string> out;
    auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    EXPECT_TRUE(rs) << sql << ": " << dao::LastError().Description;
    if (!rs)
        return out;
    // Relies on EOF being set at once for an empty result, so no rows give an empty vector. Only
    // column 0 is read, as text.
    while (!rs->IsEOF()) {
        out.push_back(rs->GetValue(0)->AsText());
        EXPECT_TRUE(rs->MoveNext());
    }
    return out;
}
