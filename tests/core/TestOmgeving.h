// Shared fixtures of the core tests: a temporary folder per test, small files in it, and
// SQLite fixture databases written straight through the engine (so the layer under test
// does not build its own fixtures).
#pragma once

#include <QTemporaryDir>

#include <string>

namespace kpwtest {

class TijdelijkeMap {
public:
    TijdelijkeMap();
    // Path of an entry in the folder (not created).
    std::string pad(const std::string& naam) const;
    const std::string& map() const { return m_map; }

private:
    QTemporaryDir m_dir;
    std::string m_map;
};

// Writes the bytes into a file; returns its path.
std::string schrijfBestand(const std::string& pad, const std::string& inhoud);

// Creates a database file and runs the SQL script in it; fails the test on an error.
void maakDatabase(const std::string& pad, const std::string& sql);

// The system table of stored queries, and one stored query as an SQL statement.
std::string queryTabelSql();
std::string querySql(const std::string& naam, const std::string& sql);

// A payroll database as the template makes it: the six tables and qs_Beheer with the given
// product name and version; tweedeNaam replaces "qs_InkomstenverhoudingVar" when not empty.
void maakLoonDatabase(const std::string& pad, const std::string& product, const std::string& versie,
                      const std::string& varNaam = "qs_InkomstenverhoudingVar");

} // namespace kpwtest
