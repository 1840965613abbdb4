// CData: runs the stored queries of the database of a CDatabase by name, with parameters
// given as name/value pairs that are bound as they are (an empty text or Null binds Null).
// Failures give an empty pointer or -1; unexpected ones show the engine's text first, a
// missing stored query shows nothing.
#pragma once

#include <dao/Dao.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kpw {

class CDatabase;

using ParameterLijst = std::vector<std::pair<std::string, dao::Value>>;

class CData {
public:
    // The CDatabase to work through; not owned, it must outlive its use here.
    void SetDatabase(CDatabase* database) { m_database = database; }
    CDatabase* Database() const { return m_database; }
    // From now on a write the database refuses (no room, no write access) is not shown: Execute
    // leaves it in dao::LastError() for the caller, which tells it once.
    void LaatSchrijfFoutenAanAanroeper() { m_schrijfFoutenAanAanroeper = true; }

    bool BeginTran();
    bool CommitTran();
    bool RollbackTran();

    // Type dbOpenTable opens the table sNaam directly (parameters ignored); any other type
    // opens the stored query sNaam.
    std::unique_ptr<dao::Recordset> OpenRecordset(const std::string& sNaam, int rsType, int rsOption, int rsLock,
                                                  const ParameterLijst& sArgs = {});
    // Rows affected by the stored action query sNaam, or -1.
    std::int32_t Execute(const std::string& sNaam, int dbOpties, const ParameterLijst& sArgs = {});
    // The column sColumn of the first row of the stored query sNaamQd (possibly Null), or -1
    // when there is no row or the query is missing or fails.
    dao::Value SelectScalarValue(const std::string& sNaamQd, const std::string& sColumn,
                                 const ParameterLijst& sArgs = {});

private:
    std::unique_ptr<dao::Recordset> OpenQueryRecordset(const std::string& sNaam, int rsType, int rsOption,
                                                       int rsLock, const ParameterLijst& sArgs);
    static bool SetQueryParameters(dao::QueryDef* qd, const ParameterLijst& sArgs);

    CDatabase* m_database = nullptr;
    bool m_schrijfFoutenAanAanroeper = false;
};

} // namespace kpw
