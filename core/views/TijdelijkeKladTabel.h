// The explorer's scratch tables as temporary tables of the connection: SQLite keeps them in the
// user's temporary folder, not in the payroll database, and drops them when the connection
// closes. Named as the database's own, they stand in for them in every statement of the
// connection, so that a selection works on a database that is read as it is.
#pragma once

#include <dao/Dao.h>

#include <string>

namespace kpw {

// Makes the temporary table naam, with the columns of the database's table of that name, unless
// the connection has it already. False with the failure in dao::LastError().
bool ZorgVoorTijdelijkeKladTabel(dao::Database& db, const std::string& naam);

// The folder in which SQLite keeps the temporary tables of a connection, as SQLite picks it:
// $SQLITE_TMPDIR, $TMPDIR, /var/tmp, /usr/tmp or /tmp, the first one that may be written.
std::string TijdelijkeMap();

} // namespace kpw
