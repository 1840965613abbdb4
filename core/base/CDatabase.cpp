// CDatabase: a workspace of its own and one open database, with the engine's error text
// shown where the callers expect it.
#include "CDatabase.h"

#include "CData.h"
#include "Melding.h"
#include "OpenFoutMelding.h"
#include "SqlTekst.h"
#include "TekstHulp.h"
#include "ZonderEigenFout.h"

#include <array>
#include <string_view>

namespace kpw {
namespace {

// The engine from which every instance creates its workspace, made on first use.
dao::DBEngine& engine()
{
    static dao::DBEngine e;
    return e;
}

void toonLaatsteFout()
{
    ToonDatabaseFout(dao::LastError().Description);
}

// The tables a payroll database of this product holds, spelled exactly.
constexpr std::array<std::string_view, 6> kLoonTabellen = {
    "qs_InkomstenVerhoudingVast", "qs_InkomstenverhoudingVar", "qs_InhoudingsPlichtige",
    "qs_LoonTijdvak",             "qs_Werknemer",              "qs_LoonComponent",
};

} // namespace

CDatabase::~CDatabase()
{
    CloseWorkspace();
}

bool CDatabase::Init(const std::string& sdbName, bool bExclusive, bool bReadOnly)
{
    if (!m_workspace)
        m_workspace = engine().CreateWorkspace("Algemeen", "admin", "", dao::dbUseJet);
    if (m_workspace) {
        CloseDatabase();
        m_database = m_workspace->OpenDatabase(sdbName, bExclusive, bReadOnly, "");
        if (m_database) {
            m_open = true;
            return true;
        }
    }
    toonLaatsteFout();
    CloseWorkspace();
    return false;
}

void CDatabase::closeDb()
{
    CloseDatabase();
}

void CDatabase::CloseDatabase()
{
    if (m_database) {
        if (m_open)
            m_database->Close();
        m_database.reset();
    }
    m_open = false;
}

void CDatabase::CloseWorkspace()
{
    CloseDatabase();
    if (m_workspace) {
        m_workspace->Close();
        m_workspace.reset();
    }
}

bool CDatabase::BeginTran()
{
    if (!m_workspace || !m_database || !m_database->Transactions())
        return false;
    return ZonderEigenFout([&] { return m_workspace->BeginTrans(); });
}

bool CDatabase::CommitTran()
{
    if (!m_workspace)
        return false;
    dao::FirstFailure commit;
    if (m_workspace->CommitTrans(0))
        return true;
    // A commit the disk refused stays in LastError(): the post-import pipeline names its cause.
    if (!SchrijfGeweigerd())
        commit.Forget();
    return false;
}

bool CDatabase::RollbackTran()
{
    return m_workspace && ZonderEigenFout([&] { return m_workspace->Rollback(); });
}

std::unique_ptr<dao::Recordset> CDatabase::OpenRecordset(const std::string& sQuery, int rsType, int rsOption,
                                                         int rsLock, bool bSuppressError)
{
    if (!m_database)
        return {};
    auto rs = m_database->OpenRecordset(sQuery, rsType, rsOption, rsLock);
    if (!rs && !bSuppressError)
        toonLaatsteFout();
    return rs;
}

std::shared_ptr<dao::TableDef> CDatabase::GetTableDef(const std::string& sNaam)
{
    return m_database ? zoekOpNaam(m_database->TableDefs().All(), sNaam) : nullptr;
}

std::shared_ptr<dao::QueryDef> CDatabase::GetQueryDef(const std::string& sNaam)
{
    return m_database ? zoekOpNaam(m_database->QueryDefs().All(), sNaam) : nullptr;
}

bool CDatabase::AddTableDef(dao::TableDef& oTd)
{
    return m_database && ZonderEigenFout([&] { return m_database->TableDefs().Append(oTd); });
}

bool CDatabase::AddQueryDef(dao::QueryDef& oQd)
{
    return m_database && ZonderEigenFout([&] { return m_database->QueryDefs().Append(oQd); });
}

std::int32_t CDatabase::Execute(const std::string& sQuery, int dbOpties)
{
    if (!m_database)
        return -1;
    dao::FirstFailure uitvoering;
    if (m_database->Execute(sQuery, dbOpties))
        return static_cast<std::int32_t>(m_database->RecordsAffected());
    // Only the exact "fail on error" option asks for the message; other options fail silently.
    // Either way the failure counts for nothing after it.
    if (dbOpties == dao::dbFailOnError)
        toonLaatsteFout();
    uitvoering.Forget();
    return -1;
}

std::int16_t CDatabase::TestDatabase(const std::string& /*sVersie*/)
{
    if (!m_database)
        return -1;
    int gevonden = 0;
    for (const auto& td : m_database->TableDefs().All()) {
        for (std::string_view naam : kLoonTabellen)
            gevonden += td && td->Name() == naam;
    }
    if (gevonden != static_cast<int>(kLoonTabellen.size()))
        return -1;

    CData data;
    data.SetDatabase(this);
    auto rs = data.OpenRecordset("qs_Beheer", dao::dbOpenTable, dao::dbFailOnError, dao::dbOptimistic);
    if (!rs)
        return -1;
    // A value that cannot be read names no version of this program; nothing more.
    dao::FirstFailure lezen;
    std::int16_t resultaat = -1;
    if (!rs->IsEOF()) {
        const auto naam = rs->GetValue("NaamApplicatie");
        if (naam && NullNaarTekst(*naam) == "Kalpawerk") {
            if (const auto versie = rs->GetValue("VersieApplicatie")) {
                const std::string v = NullNaarTekst(*versie);
                if (v == "2.0")
                    resultaat = 0;
                else if (v == "2.1")
                    resultaat = 1;
                else if (v == "2.2")
                    resultaat = 2;
            }
        }
    }
    rs->Close();
    lezen.Forget();
    return resultaat;
}

} // namespace kpw
