// Writer of a ledger document into the five prefixed tables of one data set in a ledger
// database: <prefix>_header, _dagboeken, _mutaties, _grootboekrekeningen and _relaties. The
// tables must exist; rows are only appended, all in one transaction.
#pragma once

#include "CLaadResultaat.h"
#include "CXafDocument.h"

#include <string>

// Writes every row and commits. Lines whose account the ledger lacks are counted in resultaat
// and written all the same. Throws CDatabaseFout on any database failure (nothing committed).
void SchrijfCasusTabellen(CXafDocument& document, const std::string& databasePad,
                          const std::string& prefix, CLaadResultaat& resultaat);

// The joined street or postal address of a relation as the relations table holds it.
std::string samengevoegdAdres(const CXafStreetAddress& adres);
std::string samengevoegdAdres(const CXafPostalAddress& adres);
