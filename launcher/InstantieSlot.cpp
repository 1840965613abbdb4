// Single-instance lock through QLockFile in the runtime folder.
#include "InstantieSlot.h"

#include <ui/UserFolders.h>

QString InstantieSlot::pad()
{
    return QString::fromStdString(ui::instanceLockFile());
}

bool InstantieSlot::neem()
{
    auto slot = std::make_unique<QLockFile>(pad());
    slot->setStaleLockTime(0);          // a lock is stale only when its process is gone
    if (!slot->tryLock(0))
        return false;
    m_slot = std::move(slot);
    return true;
}
