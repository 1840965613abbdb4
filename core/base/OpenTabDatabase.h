// The two working databases in the data folder: the ledger database KPW.mdb, which carries
// its program version in the table Versie, and the payroll database KPWXAS.mdb, a copy of the
// template kpwqs_sjabloon.022 of the program folder. Makes either one the global connection,
// creating a missing one and replacing one of another version without asking.
#pragma once

#include <dao/Dao.h>

#include <cstdint>
#include <string>

namespace kpw {

inline constexpr const char* kGrootboekDatabase = "KPW.mdb";
inline constexpr const char* kLoonDatabase = "KPWXAS.mdb";
inline constexpr const char* kLoonSjabloon = "kpwqs_sjabloon.022";

// Tab 0 (ADF) and 1 (XAF) make the ledger database the global connection, tab 2 (XAS) the
// payroll database (TabDatabasePad); the owner's bestand() becomes its path once it is
// opened or created. The previous global connection is closed first. A file of another
// version is deleted and made anew; a file whose version cannot be read is reported and left
// alone (false). A payroll database made by an earlier version gets what the template gained
// since (WerkLoonDatabaseBij), and an employer whose import was killed before its end is
// deleted, both on opening; where they cannot be written the database is still opened, the
// want of room or write access told once. A database whose writes are refused at the open is
// opened for reading only (GedeeldeVerbinding::alleenLezen) and read as it is: nothing is added
// or deleted then, and a file of another version, which would be replaced, is not opened. Any
// other tab: nothing happens, true.
bool OpenTabDatabase(std::int16_t iTab);

// The same, except that a connection already open on the tab's database for writing is kept
// as it is, so that nothing reading from it has to let go.
bool ZorgVoorTabDatabase(std::int16_t iTab);

// The path of the tab's working database: tab 2 the payroll database, any other the ledger one.
std::string TabDatabasePad(std::int16_t iTab);

// Creates a new ledger database at pad in the shared connection's workspace, with its table
// Versie and the program's version, and makes it the global connection. A failure is shown;
// false. False without a message when there is no workspace.
bool MaakOnderzoekDatabase(const std::string& pad);

// The version stored in the ledger database's table Versie (spelled exactly so); "0" when the
// table is missing. A failure to read it is shown and gives "0" as well.
std::string GeefDbVersie(dao::Database* db);

// True when the file is a payroll database of this product with structure version 2.2. A file
// that cannot be opened or read is reported and gives false.
bool TestLoonDatabase(std::string sPad);

// A plain table (no system or linked table) of that name, compared without regard to case.
bool TabelBestaat(dao::Database* db, const std::string& sNaam);
// The table collection knows a table of that name; false on any failure.
bool TabelGevonden(dao::Database* db, const std::string& sNaam);

// The path of a working database: the data folder (surrounding blanks removed) and the name.
std::string DatabasePad(const std::string& sBestand);

// The payroll template the payroll database is copied from: by default the program folder's.
// Tests point it at a template of their own; an empty path restores the default.
std::string SjabloonPad();
void ZetSjabloonPad(std::string sPad);

} // namespace kpw
