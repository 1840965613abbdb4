// The writes of a ledger XML import around the ledger loader's call, in an order that an import
// cut off at any moment (a failure, a kill, a power cut) cannot turn into a data set that looks
// imported: the tables first, in one transaction; then the loader, which commits its rows in
// one transaction of its own; the file-type row last, which is what makes the data set show.
// What a cut-off import leaves has no file-type row; a new import under its name drops it.
#pragma once

#include "Fout.h"

#include <dao/Dao.h>

#include <optional>
#include <string>

namespace kpw {

class GrootboekImport {
public:
    // The data-set name, the type code ("XAF") and the full path of the file.
    GrootboekImport(std::string naam, std::string soort, std::string pad);

    // In one transaction of the workspace on the open ledger database: what an unfinished
    // import of the name left behind is dropped and the data set's tables are created from the
    // structure database. On failure nothing of it stays.
    [[nodiscard]] Fout bereidVoor(dao::Workspace& workspace, dao::Database& db) const;

    // The ledger loader reads the file into the tables of the database file, which the caller
    // has closed. Its result code (0: loaded); nothing, with the reason, when the loader cannot
    // be reached.
    std::optional<int> laad(const std::string& databasePad, std::string& reden) const;

    // The file-type row, on a connection of its own to the database file: from then on the
    // data set is imported.
    [[nodiscard]] Fout rondAf(dao::Workspace& workspace, const std::string& databasePad) const;

private:
    std::string m_naam;
    std::string m_soort;
    std::string m_pad;
};

} // namespace kpw
