// Emptying a database's log after a refused write; see LogLegen.h.
#include "LogLegen.h"

namespace kpw {

void LegLogLeeg(dao::Database& db)
{
    (void)db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    dao::ClearError();
}

} // namespace kpw
