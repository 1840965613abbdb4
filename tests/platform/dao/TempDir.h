// A temporary folder per test, removed afterwards, and a fixture with an engine, a workspace
// and one new database in it.
#pragma once

#include <dao/Dao.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class DaoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs SQL that the test relies on; fails the test with the layer's error text.
    void exec(const std::string& sql);
    // Every value of the first column of a query, as text.
    std::vector<std::string> column(const std::string& sql);

    TempDir dir;
    dao::DBEngine engine;
    std::shared_ptr<dao::Workspace> ws;
    std::shared_ptr<dao::Database> db;
    std::string path;
};
