// A payroll database made by an earlier version of the program keeps the structure version of
// the template it was copied from, so it is taken as current; what later templates added is
// added to it here, when it is opened, before anything uses it.
#pragma once

#include <dao/Dao.h>

#include <string>

namespace kpw {

// Adds to the payroll database what the template at sjabloon holds and the database lacks:
// tables (with the template's rows), indexes and stored queries. A stored query whose text
// differs from the template's gets the template's text, except "q_tempverzamelloonstaat", which
// the program writes anew for the employer shown; a scratch table emptied before each fill
// (_qs_tempvls and the explorer's two) whose columns differ is made anew. No other row is
// touched, and the structure version stays as it is. All of it in one transaction: everything,
// or after a failure nothing (false, the reason in dao::LastError()). A database that lacks
// nothing is not written to; geschreven, when given, says whether it was. The connection must
// have no transaction open.
bool WerkLoonDatabaseBij(dao::Database& db, const std::string& sjabloon, bool* geschreven = nullptr);

} // namespace kpw
