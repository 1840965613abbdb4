// What the three data-set trees list, read from the working databases: the ledger data sets
// of one file type (from their "<name>_vonkelier" tables) and the employers of the payroll
// database. No widgets here; the trees add the nodes.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace dao { class Database; }

namespace kpw {

struct Werkgever {
    std::int32_t id = 0;
    QString naam;           // NaamBeoordeling
};

class BoomInhoud {
public:
    // Names of the data sets whose "<name>_vonkelier" table (suffix in lower case exactly)
    // holds sType in the Type column of its first row, in the order the database lists its
    // tables. A data set whose vonkelier table is empty is left out. nullopt when the
    // database cannot be read.
    static std::optional<QStringList> dataSets(dao::Database& db, const QString& sType);

    // Employers of qs_InhoudingsPlichtige in table order, those without investigation name
    // left out; nullopt when it cannot be read.
    static std::optional<std::vector<Werkgever>> werkgevers(dao::Database& db);

    // The data-set name a table name stands for, or empty when it is no vonkelier table.
    static QString dataSetVanTabel(const QString& tabelNaam);
};

} // namespace kpw
