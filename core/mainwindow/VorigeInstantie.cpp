// The main window's check for another running copy; see VorigeInstantie.h.
#include "VorigeInstantie.h"

#include <ui/UserFolders.h>

#include <QCoreApplication>

namespace kpw {

bool VorigeInstantie::andereActief()
{
    if (m_slot)
        return false;
    auto slot = std::make_unique<QLockFile>(QString::fromStdString(ui::instanceLockFile()));
    slot->setStaleLockTime(0);
    if (slot->tryLock(0)) {
        m_slot = std::move(slot);
        return false;
    }
    qint64 pid = 0;
    QString host;
    QString app;
    if (!slot->getLockInfo(&pid, &host, &app))
        return false;       // no readable lock: nobody to yield to
    return pid != QCoreApplication::applicationPid();
}

} // namespace kpw
