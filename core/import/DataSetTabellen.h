// The tables of one ledger data set as a whole: its file-type row, removing and making every
// table whose name up to the first "_" is the data-set name (compared without regard to case),
// and telling such tables from what an import that did not finish left behind.
#pragma once

#include "Fout.h"

#include <dao/Dao.h>

#include <string>
#include <vector>

namespace kpw {

// Adds the one row of <naam>_vonkelier: the type code and the full path of the file.
[[nodiscard]] Fout SchrijfVonkelierRij(dao::Database& db, const std::string& naam,
                                       const std::string& type, const std::string& pad);

// The names of the data set's tables as stored.
std::vector<std::string> DataSetTabellen(dao::Database& db, const std::string& naam);

// Drops the data set's tables; the first failure is returned, the other tables still go.
[[nodiscard]] Fout VerwijderDataSetTabellen(dao::Database& db, const std::string& naam);

// True when the name's tables are only what an import that did not finish left behind: there
// are some, each has a "_" in its name, and no file-type table among them holds a row (an
// import writes that row last). False when the tables cannot be read.
bool IsOnvoltooideImport(dao::Database& db, const std::string& naam);

// Drops, in one transaction of the workspace on the open ledger database, the tables of every
// name that IsOnvoltooideImport finds left behind; whole data sets stay as they are. On a
// failure nothing is dropped and the failure is returned.
[[nodiscard]] Fout VerwijderOnvoltooideImports(dao::Workspace& workspace, dao::Database& db);

// True when a new ledger data set cannot take the name: a table carries it as prefix, of either
// ledger type (the two share table suffixes, and a failed import removes every table of its
// prefix), unless those tables are only what an unfinished import left behind. A database
// that cannot be read counts as taken.
bool NaamBezet(dao::Database& db, const std::string& naam);

// Makes the data set's tables of that file type, after dropping what an unfinished import of
// the name left behind; the first failure is returned.
[[nodiscard]] Fout MaakDataSetTabellen(dao::Database& db, const std::string& naam, const std::string& soort);

} // namespace kpw
