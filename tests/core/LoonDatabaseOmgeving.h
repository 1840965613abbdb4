// Fixture of the payroll import tests: a copy of the program folder's payroll template in a
// temporary folder, progress texts and message boxes recorded, and rows read back straight
// through SQLite.
#pragma once

#include "TestOmgeving.h"

#include <Melding.h>

#include <ui/MessageRecorder.h>

#include <dao/Dao.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& tekst, std::ostream* os)
{
    *os << '"' << tekst.toStdString() << '"';
}

namespace kpwtest {

class LoonDatabaseOmgeving : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A progress line that keeps its texts in m_voortgang.
    kpw::VoortgangsMelder voortgang();
    // Runs SQL on the working copy; fails the test on an error.
    void voerUit(const std::string& sql);
    // Rows of a query with its parameters bound, every value as text ("<null>" for Null).
    std::vector<std::vector<std::string>> rijen(const std::string& sql, const std::vector<dao::Value>& parameters = {}) const;
    // The first value of the first row ("<geen rij>" without a row).
    std::string waarde(const std::string& sql, const std::vector<dao::Value>& parameters = {}) const;

    TijdelijkeMap m_map;
    std::string m_database;                   // the working copy of the template
    ui::MessageRecorder m_meldingen;
    QStringList m_voortgang;                  // every text sent to voortgang()
};

// Path of a file under tests/core/fixtures.
std::string fixture(const std::string& naam);

} // namespace kpwtest
