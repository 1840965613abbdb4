// Giving back the room that refused writes took in a database's log.
#pragma once

#include <dao/Dao.h>

namespace kpw {

// A write the disk refused leaves what it had written so far, undone, in the database's log,
// taking the room the auditor is asked to free: the log is emptied now rather than at the next
// start. Does nothing while another reader holds the log; never fails, and the refusal recorded
// before it stays the one dao::LastError() reports.
void LegLogLeeg(dao::Database& db);

} // namespace kpw
