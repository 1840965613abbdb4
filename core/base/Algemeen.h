// The component library's process-wide state: the folders and settings read at start-up, the
// read-only name of the shared connection, the current employer, the command line,
// the query builder's selection and the last payroll warning. Used only from the user-interface
// thread. Including this header also brings in the shared routines.
#pragma once

#include "FilterToets.h"
#include "Instellingen.h"
#include "Melding.h"
#include "ModConstanten.h"
#include "Paden.h"
#include "SelectieCriteriaCollectie.h"
#include "SqlTekst.h"

#include <dao/Dao.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kpw {

class aPPLICATIE;

// Folder the import dialog opens in; saved as "Dossierpad" when the main window closes.
extern std::string gDossierPad;
// Folder of the two working databases and of the export scratch file.
extern std::string gDataPad;
// The database engine.
extern std::shared_ptr<dao::DBEngine> gDBEngine;
// The one global connection, read-only: GedeeldeVerbinding owns it, its workspace and the
// name of its file, and alone changes them.
extern const std::shared_ptr<dao::Database>& gDatabase;
// The employer shown now; 0 for a ledger node.
extern std::int32_t gInhoudingsplichtigeId;
// The entry object, set when it opens the main window; nobody reads it.
extern aPPLICATIE* gApplicatie;
// The process's arguments after the program name, joined by blanks.
extern std::string gOpdrachtRegel;
// Full path of the settings file KPWOPTS.INI.
extern std::string gIniPad;
// The query builder's fields of the table last selected on.
extern SelectieCriteriaCollectie gSelectieCriteria;
// Lines of the last payroll import that name codes missing from the reference tables.
extern std::string gWaarschuwing;
// Empties gSelectieCriteria.
void WisSelectieCriteria();

} // namespace kpw
