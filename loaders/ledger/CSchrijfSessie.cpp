// The ledger loader's database session: open, one transaction, prepared inserts, commit.
#include "CSchrijfSessie.h"

#include "CDatabaseFout.h"

namespace {

std::string gequoteerd(std::string_view naam)
{
    std::string uit = "\"";
    for (char c : naam) {
        if (c == '"')
            uit += '"';
        uit += c;
    }
    return uit + '"';
}

} // namespace

CSchrijfSessie::CSchrijfSessie(const std::string& pad)
    : m_engine(std::make_unique<dao::DBEngine>())
{
    dao::ClearError();
    m_workspace = m_engine->CreateWorkspace("finvorix", "admin", "");
    if (!m_workspace)
        meldFout();
    m_database = m_workspace->OpenDatabase(pad);
    if (!m_database)
        meldFout();
    if (!m_workspace->BeginTrans())
        meldFout();
    m_inTransactie = true;
}

CSchrijfSessie::~CSchrijfSessie()
{
    if (m_inTransactie && m_workspace)
        (void)m_workspace->Rollback();
    if (m_database)
        m_database->Close();
    m_database.reset();
    if (m_workspace)
        m_workspace->Close();
    m_workspace.reset();
    m_engine.reset();
}

CRijSchrijver CSchrijfSessie::Invoeging(const std::string& tabel,
                                        std::initializer_list<std::string_view> kolommen)
{
    std::string sql = "INSERT INTO " + gequoteerd(tabel) + " (";
    std::string waarden;
    for (const auto kolom : kolommen) {
        if (!waarden.empty()) {
            sql += ", ";
            waarden += ", ";
        }
        sql += gequoteerd(kolom);
        waarden += '?';
    }
    sql += ") VALUES (" + waarden + ")";
    dao::ClearError();
    auto statement = m_database->Prepare(sql);
    if (!statement)
        meldFout();
    return CRijSchrijver(std::move(statement));
}

void CSchrijfSessie::Bevestig()
{
    dao::ClearError();
    if (!m_workspace->CommitTrans())
        meldFout();
    m_inTransactie = false;
}

void CSchrijfSessie::meldFout()
{
    const auto& fout = dao::LastError();
    throw CDatabaseFout(fout.Description.empty() ? "onbekende fout" : fout.Description);
}
