// Shared aids of the import tests: the core tests' temporary folder, fixture paths,
// fixed-column lines, and reading single values back from a database.
#pragma once

#include "../TestOmgeving.h"

#include "dao/Dao.h"

#include <string>
#include <utility>
#include <vector>

using kpwtest::TijdelijkeMap;

// Full path of a file in the fixtures folder.
std::string fixture(const std::string& naam);

// The setting of the import runs in the folder: the four fixture files in its "dossier"
// folder (returned), its "data" folder as the data folder, and the engine and workspace as
// the main window makes them. importOmgevingWeg() closes and drops them again.
std::string maakImportOmgeving(const TijdelijkeMap& map);
void importOmgevingWeg();

// A line of lengte blanks with each text placed at its 1-based position (Windows-1252 bytes).
std::string adfRegel(int lengte, const std::vector<std::pair<int, std::string>>& velden);

// The first column of the first row of a query; Null counts as empty or 0.
std::string tekst(dao::Database& db, const std::string& sql);
double getal(dao::Database& db, const std::string& sql);
bool isNull(dao::Database& db, const std::string& sql);
bool tabelBestaat(dao::Database& db, const std::string& naam);

#include <QString>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& tekst, std::ostream* uit) { *uit << '"' << tekst.toStdString() << '"'; }
