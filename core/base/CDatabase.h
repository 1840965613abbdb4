// CDatabase: one workspace of its own ("Algemeen") and one open database, so that its
// transactions cover only the work done through it. Failures give False, an empty pointer or
// -1; Init, OpenRecordset and Execute (option dbFailOnError) show the engine's error text.
#pragma once

#include <dao/Dao.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kpw {

class CDatabase {
public:
    CDatabase() = default;
    ~CDatabase();                              // closes the database, then the workspace
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // The database opened by the last successful Init, or empty.
    std::shared_ptr<dao::Database> DatabaseObject() const { return m_database; }

    // Opens sdbName, closing the database of an earlier Init first. On failure shows the
    // engine's text, releases the workspace and returns false.
    bool Init(const std::string& sdbName, bool bExclusive = false, bool bReadOnly = false);
    void closeDb();

    // False when there is nothing to work on or the engine refuses; never shows a message. A
    // commit refused for want of room or write access leaves its failure in dao::LastError();
    // any other failure of these leaves there what was there before, so a refused write that a
    // rollback undoes stays the one reported. A rollback of a transaction that SQLite has
    // already undone itself succeeds.
    bool BeginTran();
    bool CommitTran();
    bool RollbackTran();

    // sQuery: SQL text, table or stored-query name. Empty (after showing the engine's text
    // unless bSuppressError) on failure.
    std::unique_ptr<dao::Recordset> OpenRecordset(const std::string& sQuery, int rsType = dao::dbOpenForwardOnly,
                                                  int rsOption = dao::dbConsistent, int rsLock = dao::dbOptimistic,
                                                  bool bSuppressError = false);

    // First definition whose name equals sNaam ignoring case, or empty.
    std::shared_ptr<dao::TableDef> GetTableDef(const std::string& sNaam);
    std::shared_ptr<dao::QueryDef> GetQueryDef(const std::string& sNaam);
    // Appends a definition; false without a message on any failure.
    bool AddTableDef(dao::TableDef& oTd);
    bool AddQueryDef(dao::QueryDef& oQd);

    // Rows affected, or -1. The engine's text is shown only when dbOpties is exactly
    // dbFailOnError.
    std::int32_t Execute(const std::string& sQuery, int dbOpties = dao::dbFailOnError);

    // Structure version of a payroll database: 0, 1 or 2 for "2.0", "2.1", "2.2"; -1 when the
    // database is no payroll database of this product. sVersie is not used.
    std::int16_t TestDatabase(const std::string& sVersie);

private:
    void CloseWorkspace();
    void CloseDatabase();

    std::shared_ptr<dao::Workspace> m_workspace;
    std::shared_ptr<dao::Database> m_database;
    bool m_open = false;
};

} // namespace kpw
