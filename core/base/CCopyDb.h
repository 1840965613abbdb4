// CCopyDb: copies the structure, and optionally the rows, of one database into another:
// stored queries, tables with their fields and indexes, relations, single tables and single
// columns; it can also rename a column. Holds no state; both databases belong to the caller
// (a null pointer means "not given"). Failures give false; some show the engine's text.
#pragma once

#include <dao/Dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kpw {

class CCopyDb {
public:
    // Adds the source's stored queries the target lacks (names ignore case); with
    // bReplaceExisting an existing one gets the source's SQL.
    bool CopyQueryDefs(dao::Database* dbSrc, dao::Database* dbTRg, bool bReplaceExisting);
    // Copies every table whose name starts with TblPrefix (ignoring case), with its rows when
    // bCopyData. A table the target has (same spelling) ends the copy with false unless
    // bReplaceExisting, which first removes every relation of the target.
    bool CopyTables(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& TblPrefix,
                    bool bReplaceExisting, bool bCopyData);
    bool CopyRelations(dao::Database* dbSrc, dao::Database* dbTRg, bool bReplaceExisting);
    bool TableExists(dao::Database* dbTRg, const std::string& sName);
    // Structure and rows of the named tables; the number of tables for which both succeeded.
    std::int16_t CopySpecificTables(dao::Database* dbSrc, dao::Database* dbTRg, bool bReplaceExisting,
                                    const std::vector<std::string>& sTables);
    bool AddColumnToTable(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& sTableName,
                          const std::string& sColName);
    bool CopyColumnAttributes(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& sTableName,
                              const std::string& sColName);
    // False when the table or column is missing or the engine refuses (dao::LastError() says why).
    bool RenameColumnInTable(dao::Database* dbSrc, const std::string& sTableName, const std::string& sColNameOld,
                             const std::string& sColNameNew);

    // The template with "%1", "%2"... replaced by the values, the highest position first so
    // that "%10" is not read as "%1" followed by "0".
    static std::string FormatSql(std::string sTemplate, const std::vector<std::string>& waarden);

private:
    bool QueryDefExists(dao::Database* db, const std::string& sName);
    std::shared_ptr<dao::QueryDef> FindQueryDef(dao::Database* db, const std::string& sName);
    bool CopyTableDef(dao::TableDef& tdSrc, dao::Database* dbTRg, bool bReplaceExisting);
    bool CopyRelation(const dao::Relation& relSrc, dao::Database* dbTRg, bool bReplaceExisting);
    bool DeleteRelations(dao::Database* db);
    bool CopyTableData(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& sTableName);
    std::shared_ptr<dao::TableDef> FindTableDef(dao::Database* db, const std::string& sName);
    bool CopyColumn(dao::TableDef* tdSrc, dao::TableDef* tdTrg, const std::string& sColName);
    bool CopyColumnProperties(dao::TableDef* tdSrc, dao::TableDef* tdTrg, const std::string& sColName);
};

} // namespace kpw
