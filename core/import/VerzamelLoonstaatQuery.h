// The stored query q_tempverzamelloonstaat of the payroll database: every wage-statement total
// of one employer's employees, rebuilt for the employer shown after a payroll import or a
// selection in the payroll tree.
#pragma once

#include <dao/Dao.h>

#include <cstdint>
#include <string>

namespace kpw {

// The query text for the employer (every "@IhPId@" of the template replaced by the id).
std::string VerzamelLoonstaatSql(std::int32_t lInhoudingsplichtigeId);

// Sets gInhoudingsplichtigeId and stores the query for the employer, replacing the definition
// in one step (a refused write leaves the old one). No database or an id of 0 or less: false,
// nothing done. A failure to store it gives false and shows "Initialiseren van de
// inhoudingsplichtige is mislukt!", or, when the database refused the write for want of room
// or write access, what stands in the way: that once per cause, until a write into the payroll
// database succeeds again (GemeldeWeigeringen).
bool MaakVerzamelLoonstaatQuery(dao::Database* db, std::int32_t lInhoudingsplichtigeId);
// The same replacement for a run that tells its own failures: shows nothing and leaves
// gInhoudingsplichtigeId alone; false with the failure in dao::LastError().
bool SchrijfVerzamelLoonstaatQuery(dao::Database& db, std::int32_t lInhoudingsplichtigeId);

} // namespace kpw
