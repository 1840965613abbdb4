// The ledger loader's database session: open, one transaction, prepared inserts, commit.
#include "CSchrijfSessie.h"

#include "CDatabaseFout.h"

CSchrijfSessie::CSchrijfSessie(const std::string& pad)
    : m_engine(std::make_unique<dao::DBEngine>())
{
    m_workspace = m_engine->CreateWorkspace("finvorix", "admin", "");
    if (!m_workspace)
        meldDatabaseFout();
    m_database = m_workspace->OpenDatabase(pad);
    if (!m_database)
        meldDatabaseFout();
    if (!m_workspace->BeginTrans())
        meldDatabaseFout();
    // Set only once BeginTrans has succeeded, so the destructor rolls back only a transaction that
    // this session began.
    m_inTransactie = true;
}

CSchrijfSessie::~CSchrijfSessie()
{
    // Rolls back whatever Bevestig did not commit. The result is ignored, so the destructor always
    // goes on to close the database, then the workspace, then the engine.
    if (m_inTransactie && m_workspace && m_workspace->InTransaction())
        (void)m_workspace->Rollback();
    if (m_database)
        m_database->Close();
    m_database.reset();
    if (m_workspace)
        m_workspace->Close();
    m_workspace.reset();
    m_engine.reset();
}

RijSchrijver CSchrijfSessie::Invoeging(const std::string& tabel,
                                       std::initializer_list<std::string_view> kolommen)
{
    return RijSchrijver(*m_database, tabel, kolommen);
}

void CSchrijfSessie::Bevestig()
{
    if (!m_workspace->CommitTrans())
        meldDatabaseFout();
    // Cleared only after a successful commit. When CommitTrans fails the flag stays set, and the
    // destructor rolls the rows back.
    m_inTransactie = false;
}
