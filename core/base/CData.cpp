// CData: stored queries of a CDatabase run by name, parameters bound by name.
#include "CData.h"

#include "CDatabase.h"
#include "Melding.h"
#include "OpenFoutMelding.h"

namespace kpw {
namespace {

// Shows the engine's last error, so it must follow the failing call directly.
void toonLaatsteFout()
{
    ToonDatabaseFout(dao::LastError().Description);
}

} // namespace

bool CData::BeginTran()
{
    // Each transaction call answers false when no database is set, without a message.
    return m_database && m_database->BeginTran();
}

bool CData::CommitTran()
{
    return m_database && m_database->CommitTran();
}

bool CData::RollbackTran()
{
    return m_database && m_database->RollbackTran();
}

bool CData::SetQueryParameters(dao::QueryDef* qd, const ParameterLijst& sArgs)
{
    if (!qd)
        return false;
    // Parameters are bound in list order; the first refusal shows the engine's text and stops,
    // leaving those before it bound.
    for (const auto& [naam, waarde] : sArgs) {
        // An empty text stands for "no value".
        const bool leeg = waarde.IsNull() || (waarde.IsText() && waarde.AsText().empty());
        if (!qd->SetParameter(naam, leeg ? dao::Value() : waarde)) {
            toonLaatsteFout();
            return false;
        }
    }
    return true;
}

std::unique_ptr<dao::Recordset> CData::OpenQueryRecordset(const std::string& sNaam, int rsType, int rsOption,
                                                          int rsLock, const ParameterLijst& sArgs)
{
    if (!m_database)
        return {};
    // A table-type recordset is opened by name directly; no query def is read and sArgs is
    // ignored.
    if (rsType == dao::dbOpenTable)
        return m_database->OpenRecordset(sNaam, rsType, rsOption, rsLock, false);
    auto qd = m_database->GetQueryDef(sNaam);
    if (!qd)
        return {};
    // Parameters are only bound when given; otherwise the query runs with whatever values it
    // already holds.
    if (!sArgs.empty() && !SetQueryParameters(qd.get(), sArgs))
        return {};
    auto rs = qd->OpenRecordset(rsType, rsOption, rsLock);
    if (!rs)
        toonLaatsteFout();
    return rs;
}

std::unique_ptr<dao::Recordset> CData::OpenRecordset(const std::string& sNaam, int rsType, int rsOption, int rsLock,
                                                     const ParameterLijst& sArgs)
{
    return OpenQueryRecordset(sNaam, rsType, rsOption, rsLock, sArgs);
}

std::int32_t CData::Execute(const std::string& sNaam, int dbOpties, const ParameterLijst& sArgs)
{
    if (!m_database)
        return -1;
    auto qd = m_database->GetQueryDef(sNaam);
    if (!qd)
        return -1;
    // A failure told here counts for nothing after it.
    dao::FirstFailure uitvoering;
    if (!sArgs.empty() && !SetQueryParameters(qd.get(), sArgs)) {
        uitvoering.Forget();
        return -1;
    }
    if (!qd->Execute(dbOpties)) {
        // When m_schrijfFoutenAanAanroeper is set and SchrijfGeweigerd() is true, -1 comes back
        // without a message, leaving the report to the caller.
        if (m_schrijfFoutenAanAanroeper && SchrijfGeweigerd())
            return -1;
        toonLaatsteFout();
        uitvoering.Forget();
        return -1;
    }
    // On success the number of affected rows; every failure above gives -1.
    const auto aantal = static_cast<std::int32_t>(qd->RecordsAffected());
    qd->Close();
    return aantal;
}

dao::Value CData::SelectScalarValue(const std::string& sNaamQd, const std::string& sColumn,
                                    const ParameterLijst& sArgs)
{
    // -1 is the answer when the query cannot be opened or yields no row; only the first row's
    // column is read.
    dao::Value resultaat(-1);
    auto rs = OpenQueryRecordset(sNaamQd, dao::dbOpenForwardOnly, dao::dbFailOnError, dao::dbOptimistic, sArgs);
    if (!rs)
        return resultaat;
    if (!rs->IsEOF()) {
        if (auto v = rs->GetValue(sColumn))
            resultaat = *v;
        else
            toonLaatsteFout();
    }
    rs->Close();
    return resultaat;
}

} // namespace kpw
