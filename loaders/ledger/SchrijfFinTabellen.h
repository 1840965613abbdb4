// Writer of a ledger document into the four financial tables of a payroll-audit (VESPO)
// database: FIN_CEND (customers/suppliers), FIN_DGBK (journals), FIN_MUTA (lines) and FIN_GRTB
// (accounts with totals). Every row carries the administration code and the year.
#pragma once

#include "CLaadResultaat.h"
#include "CXafDocument.h"

#include <string>

// Writes every row and commits. Lines whose account the ledger lacks are counted in resultaat
// and written all the same. Throws CDatabaseFout on any database failure (nothing committed).
void SchrijfFinTabellen(CXafDocument& document, const std::string& databasePad, CLaadResultaat& resultaat);

// The exchange rate of a line: currency amount over base amount, debit side first; 0 when
// neither side has both amounts.
double wisselkoers(const CXafLine& regel);
