// An employer (inhoudingsplichtige) of the payroll database as a whole: deleting every row of
// one employer from the payroll tables, and finding an employer with its display text.
#pragma once

#include "Fout.h"

#include <dao/Dao.h>

#include <cstdint>
#include <string>

namespace kpw {

// Deletes the employer's rows from every payroll table, dependent rows first, in one
// transaction of the given connection: all of them or, after a failure, none. A failure
// shows "Verwijderen van deze inhoudingsplichtige is mislukt!", followed, when the disk had
// no room, the file may not be written or another program held it, by that cause and its
// remedy (for a full disk with about how much room the deletion needs), and gives false. An
// id of 0 or less deletes nothing and gives true.
bool VerwijderInhoudingsplichtige(dao::Database* db, std::int32_t lInhoudingsplichtigeId);
// The same without a message: a failure stays in dao::LastError() for the caller. After a
// refusal the log is emptied (LegLogLeeg).
bool VerwijderInhoudingsplichtigeStil(dao::Database* db, std::int32_t lInhoudingsplichtigeId);

// Looks up the employer lInhoudingsplichtigeId, or with bNieuwste the one with the highest
// id. Found: 1, the id and the display text "name[, second name] ([tax number, ]year)".
// Not found: 0, the id unchanged and an empty text. A failure gives 0 and fills *fout.
std::int16_t GeefInhoudingsplichtige(dao::Database* db, std::int32_t& lInhoudingsplichtigeId,
                                     std::string& sTekst, bool bNieuwste, Fout* fout = nullptr);

} // namespace kpw
