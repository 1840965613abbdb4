// The ledger XML import's writes around the loader call; see GrootboekImport.h.
#include "GrootboekImport.h"

#include "DataSetTabellen.h"
#include "GrootboekLader.h"

namespace kpw {

GrootboekImport::GrootboekImport(std::string naam, std::string soort, std::string pad)
    : m_naam(std::move(naam)), m_soort(std::move(soort)), m_pad(std::move(pad))
{
}

Fout GrootboekImport::bereidVoor(dao::Workspace& workspace, dao::Database& db) const
{
    // Without a transaction nothing is attempted, and the engine's last error is returned.
    if (!workspace.BeginTrans())
        return Fout(dao::LastError());
    Fout f = MaakDataSetTabellen(db, m_naam, m_soort);
    // The commit is tried only when the tables were made; a failed commit becomes the error
    // returned.
    if (!f.pending() && !workspace.CommitTrans())
        f = Fout(dao::LastError());
    // Either failure rolls back; the rollback's own result is ignored, so the caller sees the
    // first error.
    if (f.pending())
        (void)workspace.Rollback();
    return f;
}

std::optional<int> GrootboekImport::laad(const std::string& databasePad, std::string& reden) const
{
    return GrootboekLader::leesViewer(m_pad, databasePad, m_naam, reden);
}

Fout GrootboekImport::rondAf(dao::Workspace& workspace, const std::string& databasePad) const
{
    auto db = workspace.OpenDatabase(databasePad);
    if (!db)
        return Fout(dao::LastError());
    // The database is closed whatever the write returned, and that result is passed on.
    const Fout f = SchrijfVonkelierRij(*db, m_naam, m_soort, m_pad);
    db->Close();
    return f;
}

} // namespace kpw
