// The payroll post-import pipeline: after the payroll loader has written one employer, runs the
// payroll database's stored queries that resolve the file's codes, flag the codes the reference
// tables lack (into gWaarschuwing) and derive the wage statements, then records the file and
// investigation name on the employer row. Called by the payroll import run after a good load.
#pragma once

#include "Melding.h"

#include <dao/Dao.h>

#include <cstdint>
#include <string>

namespace kpw {

// Works on the payroll database sDatabasePad through a connection of its own; only the file
// name of sXmlPad is stored. iStap and iAantalStappen number the two progress texts shown on
// weergave ("Initialiseren database stap 3*iStap+2 van 3*iAantalStappen", then +3).
//
// True only when every step has run; a failing query after the flags shows the engine's text
// and the run goes on. False when the database cannot be opened, when no employer id can be
// read, when a mapping, the placeholder insert or a flag query fails or is missing, or when the
// names cannot be recorded or the run's transaction not committed; once the employer id is
// known, a False run deletes that employer's rows again so no half-processed employer stays
// behind. The run is one transaction whose last step records the investigation name: an
// employer without one was never whole. A write the database refused (no room, no write
// access) is not shown: the run stops, what it wrote goes back, the failure stays in
// dao::LastError() for the caller to tell; the loaded employer goes with the transaction of
// the import run that the load joined (dao::JoinedTransaction). Without one it stays without
// investigation name until the next open of the payroll database removes it.
bool VerwerkLoonGegevens(const std::string& sDatabasePad, const std::string& sXmlPad,
                         const std::string& sNaamBeoordeling, std::int16_t iStap, std::int16_t iAantalStappen,
                         const VoortgangsMelder& weergave = {});

// Deletes every employer without an investigation name: one the loader wrote whose run was
// killed before it ended. The payroll database's open calls it before anything reads the
// employers. False, showing nothing, when they cannot be read or one cannot be deleted: the
// failure stays in dao::LastError().
bool VerwijderOnvoltooideWerkgevers(dao::Database& db);

} // namespace kpw
