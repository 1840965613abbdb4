// Fixture of the working-database tests: a temporary data folder, the process-wide engine and
// workspace set up as the main window does, every message box recorded, and values read back
// straight through SQLite.
#pragma once

#include "TestOmgeving.h"

#include <dao/Dao.h>
#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

#include <string>

namespace kpwtest {

class WerkDatabaseOmgeving : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TijdelijkeMap m_map;
    ui::MessageRecorder m_meldingen;
};

// The first column of the first row as text ("<null>" for Null, "<geen rij>" without a row).
std::string leesWaarde(const std::string& pad, const std::string& sql);
// Number of rows of a query.
long telRijen(const std::string& pad, const std::string& tabel, const std::string& voorwaarde = "1");
// Whole content of a file.
std::string bestandsInhoud(const std::string& pad);

} // namespace kpwtest
