// Creating a ledger data set's tables and fields from the structure database KPW.001 of the
// program folder, which describes them per file type: StructuurXML for "XAF", structuur for
// every other type. Missing tables and fields are added; existing ones are left as they are.
#pragma once

#include "Fout.h"

#include <dao/Dao.h>

#include <string>

namespace kpw {

// Walks the description of sTypeBestand and creates in dbTeTesten whatever is missing, each
// table named sVoorvoegsel, "_" and the described name (the name alone for an empty prefix).
// Returns no pending failure on success. A failure (structure database unreadable, a value
// that is not a number or mark, a table or field that cannot be made) ends the walk and is
// returned with the source "dlg_ImportExport.TestStructuurDatabase"; what was made stays.
[[nodiscard]] Fout TestStructuurDatabase(dao::Database* dbTeTesten, const std::string& sTypeBestand,
                                         const std::string& sVoorvoegsel = {});

// The structure database: by default KPW.001 in the program folder. Tests point it at a file
// of their own; an empty path restores the default.
std::string StructuurPad();
void ZetStructuurPad(std::string sPad);

} // namespace kpw
