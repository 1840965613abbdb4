// The ledger loader's one connection to the target database for one load: opened shared
// read-write, one transaction around every row, prepared INSERTs per table. What is not
// committed is rolled back when the session ends; the engine is shut down with it, so no
// file stays open after a load.
#pragma once

#include "RijSchrijver.h"

#include <dao/Dao.h>

#include <initializer_list>
#include <memory>
#include <string>

class CSchrijfSessie {
public:
    // Throws CDatabaseFout when the file cannot be opened or the transaction not begun.
    explicit CSchrijfSessie(const std::string& pad);
    ~CSchrijfSessie();
    CSchrijfSessie(const CSchrijfSessie&) = delete;
    CSchrijfSessie& operator=(const CSchrijfSessie&) = delete;

    // A prepared INSERT into the table with these columns, names quoted; throws CDatabaseFout
    // when the table or a column is missing.
    RijSchrijver Invoeging(const std::string& tabel, std::initializer_list<std::string_view> kolommen);
    // Commits every row; throws CDatabaseFout when the engine refuses.
    void Bevestig();

private:
    // The failure that ends the load (no room, say) is the one the caller reports: an undo or
    // close that fails after it does not take its place.
    const dao::FirstFailure m_eersteFout;
    std::unique_ptr<dao::DBEngine> m_engine;
    std::shared_ptr<dao::Workspace> m_workspace;
    std::shared_ptr<dao::Database> m_database;
    bool m_inTransactie = false;
};
