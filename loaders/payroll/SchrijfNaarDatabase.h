// The payroll database writer: appends a validated message to the payroll tables of an
// existing payroll database, numbering every row on from the database's "Max..." stored
// queries, inside one transaction that is undone when any step fails.
#pragma once

#include "VerwerkLoonXml.h"

#include <string>

class CXasBericht;

// True when every row was written and committed. False when the database cannot be opened
// (gFoutcode -2) or a step fails (-3 .. -15); gFouttekst and gWaarschuwingentekst then say
// why, and the database holds what it held before. Sets gBerichtVersie. Engine failures
// outside the steps (a missing stored query or table, a transaction that cannot commit)
// throw std::runtime_error with the engine's message, also after undoing the write.
bool SchrijfNaarDatabase(const CXasBericht& bericht, const std::string& doel, VoortgangCallback voortgang);
