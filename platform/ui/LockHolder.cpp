// Whether the holder of a lock file lives; see LockHolder.h.
#include "ui/LockHolder.h"

#include <QLockFile>
#include <QSysInfo>

#include <signal.h>

#include <cerrno>

namespace ui {
namespace {

bool processLives(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

bool heldByLiveProcess(const QLockFile& lock)
{
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return false;               // no readable lock: nobody to yield to
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;                // another machine's process cannot be asked
    return processLives(pid);
}

} // namespace ui
