// The shared connection and its owner; see GedeeldeVerbinding.h.
//
// gDatabase is a read-only name for the connection held here, so that code elsewhere reads it
// but cannot assign, reset or replace it: every change goes through the owner, which announces
// a close before it happens.
#include "GedeeldeVerbinding.h"

#include "Algemeen.h"
#include "OpenFoutMelding.h"

#include <QDir>

namespace kpw {
namespace {

std::shared_ptr<dao::Database> tVerbinding;

} // namespace

const std::shared_ptr<dao::Database>& gDatabase = tVerbinding;

bool zelfdeDatabaseBestand(const std::string& a, const QString& b)
{
    return !b.isEmpty() && QDir::cleanPath(QString::fromStdString(a)) == QDir::cleanPath(b);
}

GedeeldeVerbinding& GedeeldeVerbinding::instantie()
{
    static GedeeldeVerbinding eigenaar;
    return eigenaar;
}

void GedeeldeVerbinding::zetWorkspace(std::shared_ptr<dao::Workspace> ws)
{
    // Releasing a workspace closes its connections: the readers hear of it first.
    if (ws != m_workspace)
        sluit();
    m_workspace = std::move(ws);
}

void GedeeldeVerbinding::sluitWorkspace()
{
    sluit();
    if (m_workspace)
        m_workspace->Close();
    m_workspace.reset();
}

const std::shared_ptr<dao::Database>& GedeeldeVerbinding::database() const
{
    return tVerbinding;
}

bool GedeeldeVerbinding::isOpenOp(const std::string& pad) const
{
    return tVerbinding && tVerbinding->IsOpen() && zelfdeDatabaseBestand(tVerbinding->Name(), QString::fromStdString(pad));
}

bool GedeeldeVerbinding::open(const std::string& pad)
{
    return open(pad, false);
}

bool GedeeldeVerbinding::openOmTeLezen(const std::string& pad, const dao::Error& weigering)
{
    if (!open(pad, true))
        return false;
    m_weigering = weigering;
    return true;
}

bool GedeeldeVerbinding::open(const std::string& pad, bool omTeLezen)
{
    std::string bestand = pad;
    sluit();
    m_bestand = std::move(bestand);
    m_weigering = {};
    m_alleenLezen = false;
    if (!m_workspace)
        return false;
    dao::FirstFailure openen;
    tVerbinding = m_workspace->OpenDatabase(m_bestand, false, omTeLezen);
    m_alleenLezen = tVerbinding && omTeLezen;
    if (tVerbinding || omTeLezen || !SchrijfGeweigerd(openen.Failure().Number))
        return tVerbinding != nullptr;
    // What may not be written can still be read.
    const dao::Error weigering = openen.Failure();
    openen.Forget();
    tVerbinding = m_workspace->OpenDatabase(m_bestand, false, true);
    if (!tVerbinding) {
        openen.Forget();
        dao::RecordFailure(weigering);
        return false;
    }
    m_weigering = weigering;
    m_alleenLezen = true;
    return true;
}

bool GedeeldeVerbinding::alleenLezen() const
{
    return tVerbinding && m_alleenLezen;
}

bool GedeeldeVerbinding::maakNieuw(const std::string& pad)
{
    std::string bestand = pad;
    sluit();
    m_bestand = std::move(bestand);
    m_weigering = {};
    m_alleenLezen = false;
    if (!m_workspace)
        return false;
    tVerbinding = m_workspace->CreateDatabase(m_bestand, dao::dbLangGeneral);
    return tVerbinding != nullptr;
}

void GedeeldeVerbinding::sluit()
{
    if (!tVerbinding)
        return;
    // Whoever reads from the file lets go now; a close under a reader's feet would leave it
    // stepping a statement on a closed handle.
    if (tVerbinding->IsOpen())
        emit sluitWeldra(QString::fromStdString(tVerbinding->Name()));
    tVerbinding->Close();
    tVerbinding.reset();
}

void GedeeldeVerbinding::laatLezersLos()
{
    if (tVerbinding && tVerbinding->IsOpen())
        emit sluitWeldra(QString::fromStdString(tVerbinding->Name()));
}

void GedeeldeVerbinding::gebruik(std::shared_ptr<dao::Database> db)
{
    tVerbinding = std::move(db);
    m_bestand = tVerbinding ? tVerbinding->Name() : std::string();
    m_weigering = {};
    m_alleenLezen = false;
}

} // namespace kpw
