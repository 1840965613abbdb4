// The main window's check for another running copy; see VorigeInstantie.h.
#include "VorigeInstantie.h"

#include "OpenTabDatabase.h"

#include <ui/LockHolder.h>
#include <ui/UserFolders.h>

#include <QCoreApplication>


namespace kpw {
namespace {

constexpr const char* kSlotNaam = "Kalpawerk.lock";

// Takes the lock at pad into slot when nobody holds it; true when another live process does.
bool andereHoudtSlot(std::unique_ptr<QLockFile>& slot, const QString& pad)
{
    if (slot)
        return false;
    auto nieuw = std::make_unique<QLockFile>(pad);
    nieuw->setStaleLockTime(0);     // a lock is stale only when its process is gone
    if (nieuw->tryLock(0)) {
        slot = std::move(nieuw);
        return false;
    }
    // The launcher's lock is this process's own.
    qint64 pid = 0;
    QString host;
    QString app;
    if (nieuw->getLockInfo(&pid, &host, &app) && pid == QCoreApplication::applicationPid())
        return false;
    return ui::heldByLiveProcess(*nieuw);
}

} // namespace

bool VorigeInstantie::andereActief()
{
    return andereHoudtSlot(m_slot, QString::fromStdString(ui::instanceLockFile()));
}

bool VorigeInstantie::andereActiefInDataMap()
{
    return andereHoudtSlot(m_mapSlot, QString::fromStdString(DatabasePad(kSlotNaam)));
}

} // namespace kpw
