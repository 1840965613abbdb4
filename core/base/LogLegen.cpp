// Emptying a database's log after a refused write; see LogLegen.h.
#include "LogLegen.h"

#include "ZonderEigenFout.h"

namespace kpw {

void LegLogLeeg(dao::Database& db)
{
    (void)ZonderEigenFout([&] { return db.Execute("PRAGMA wal_checkpoint(TRUNCATE)"); });
}

} // namespace kpw
