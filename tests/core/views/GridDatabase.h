// A database file per test with a ledger mutation table of as many rows as asked: row i has
// nr i, debet i + 0.5, koers 1.25, periode "p<i % 12>", a date, a text and an XAF-style
// text column "period".
#pragma once

#include <dao/Dao.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GridDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the table `naam` with `rijen` rows.
    void maakMutaties(const std::string& naam, long rijen);

    QTemporaryDir m_map;
    dao::DBEngine m_engine;
    std::shared_ptr<dao::Workspace> m_ws;
    std::shared_ptr<dao::Database> m_db;
};
