// Single-instance lock through QLockFile in the runtime folder.
#include "InstantieSlot.h"

#include <QDir>
#include <QStandardPaths>

QString InstantieSlot::pad()
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (map.isEmpty())
        map = QDir::tempPath();
    return map + QStringLiteral("/Kalpawerk.lock");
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
