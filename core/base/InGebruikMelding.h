// Telling a database file that another program held while it was to be written: the file is
// sound and nothing was changed, so the auditor only waits or closes that program.
#pragma once

#include <dao/Dao.h>

#include <QString>

#include <string>

namespace kpw {

// Whether the database layer's failure (by default its last) is another process holding the
// file longer than the busy time.
bool DoorAnderInGebruik(long nummer = dao::LastError().Number);

// "De database <naam> is in gebruik door een ander programma." and the remedy, which ends with
// daarna, what the auditor does once that program let go ("importeer het bestand opnieuw").
QString InGebruikMelding(const std::string& naam, const QString& daarna);

} // namespace kpw
