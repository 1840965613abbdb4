// Test helpers of the ledger loader: a temporary folder per test, target databases with the
// data-set tables or the financial tables, and reading rows back as plain values.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

using Cel = std::variant<std::monostate, long long, double, std::string>;
using Rij = std::vector<Cel>;
inline const Cel Null{};

class TijdelijkeMap {
public:
    TijdelijkeMap();
    ~TijdelijkeMap();
    std::string pad(const std::string& naam) const { return (m_map / naam).string(); }
    // Writes a file in the folder and returns its path.
    std::string schrijf(const std::string& naam, const std::string& inhoud) const;

private:
    std::filesystem::path m_map;
};

// Runs SQL on a new or existing SQLite file; fails the test when it is refused.
void voerUit(const std::string& database, const std::string& sql);
// A ledger database with the five data-set tables of the prefix, as the import creates them.
void maakCasusTabellen(const std::string& database, const std::string& prefix);
// A payroll-audit database with the four financial tables.
void maakFinTabellen(const std::string& database);
// The rows of a query, each column as Null, integer, real or text.
std::vector<Rij> rijen(const std::string& database, const std::string& sql);
// Compares rows; reals within 1e-9.
void verwachtRijen(const std::vector<Rij>& gekregen, const std::vector<Rij>& verwacht);

std::string fixture(const std::string& naam);
