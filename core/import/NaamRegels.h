// The rules for the name under which an import is stored ("Opslaan als"): the characters a
// data-set name may hold, the beginnings a ledger data set's tables may not have, and whether
// a ledger data set of that name exists already.
#pragma once

#include "dao/Dao.h"

#include <QString>

#include <string>
#include <vector>

namespace kpw {

class NaamRegels {
public:
    // The message of the first rule the name breaks, in the order digits only, underscore,
    // invalid characters, empty; an empty text when the name passes.
    static QString ControleerOpslaanAls(const QString& naam);

    // The message for a ledger data-set name whose tables the database layer would hide as
    // system tables ("MSys...") or SQLite reserves ("sqlite_..."), in any case; such a data set
    // could never be seen or deleted. An empty text when the name passes.
    static QString ControleerTabelVoorvoegsel(const QString& naam);

    // True when one of the tables' names, up to its first "_", equals the name without regard
    // to case, whichever ledger type made that table.
    static bool naamInGebruik(const std::vector<std::string>& tabellen, const QString& naam);
    // The same over the tables of a database; a database that cannot be read counts as in use.
    static bool naamInGebruik(dao::Database& db, const QString& naam);
};

} // namespace kpw
