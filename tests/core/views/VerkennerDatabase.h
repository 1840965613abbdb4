// A copy of the payroll template with the hand-computed employer (two employees, and a third
// with two fixed employment relations), run through the post-import pipeline; the employer is
// the current one and the database is open for the explorer.
#pragma once

#include "LoonDatabaseOmgeving.h"

#include <dao/Dao.h>

#include <memory>

class VerkennerDatabase : public kpwtest::LoonDatabaseOmgeving {
protected:
    void SetUp() override;
    void TearDown() override;

    dao::DBEngine m_engine;
    std::shared_ptr<dao::Workspace> m_ws;
    std::shared_ptr<dao::Database> m_db;
};
