// Single-instance lock through QLockFile in the runtime folder.
#include "InstantieSlot.h"

#include <ui/LockHolder.h>
#include <ui/UserFolders.h>

QString InstantieSlot::pad()
{
    return QString::fromStdString(ui::instanceLockFile());
}

bool InstantieSlot::neem()
{
    auto slot = std::make_unique<QLockFile>(pad());
    slot->setStaleLockTime(0);          // a lock is stale only when its process is gone
    if (slot->tryLock(0))
        m_slot = std::move(slot);
    // A lock that could not be made here (no room, no write access) or that a process left
    // behind is no reason to refuse; the main window says what stands in the way.
    return m_slot || !ui::heldByLiveProcess(*slot);
}
