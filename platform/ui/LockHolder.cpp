// Whether the holder of a lock file lives; see LockHolder.h.
#include "ui/LockHolder.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace ui {
namespace {

// What a lock file records, line by line: process id, program name, host name and, where the
// platform knows them, the machine's id and the id of its boot.
struct LockRecord {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machine;
    QByteArray boot;
};

std::optional<LockRecord> readRecord(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArrayList lines = file.read(4096).split('\n');
    LockRecord record;
    bool number = false;
    record.pid = lines.value(0).toLongLong(&number);
    if (!number || record.pid <= 0)
        return std::nullopt;
    record.program = QString::fromUtf8(lines.value(1));
    record.host = QString::fromUtf8(lines.value(2));
    record.machine = lines.value(3);
    record.boot = lines.value(4);
    return record;
}

bool sameMachine(const LockRecord& record)
{
    if (!record.machine.isEmpty())
        return record.machine == QSysInfo::machineUniqueId();
    return record.host.isEmpty() || record.host == QSysInfo::machineHostName();
}

bool processLives(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// File name of the program a process runs; empty when it cannot be asked (another user's
// process).
QString programOf(qint64 pid)
{
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0)
        return {};
    QByteArray path(target, static_cast<qsizetype>(length));
    // A program file replaced while it runs (a new build) is still that program.
    const QByteArray deleted = " (deleted)";
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return QFileInfo(QString::fromLocal8Bit(path)).fileName();
}

} // namespace

bool heldByLiveProcess(const QLockFile& lock)
{
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    const std::optional<LockRecord> record = readRecord(lock.fileName());
    if (!record)
        return false;               // no readable lock: nobody to yield to
    if (!sameMachine(*record))
        return true;                // another machine's process cannot be asked
    // Process ids start afresh with every boot, and a live process may since have been given
    // the id: the lock counts only for the program it names, in this boot.
    if (!record->boot.isEmpty() && record->boot != QSysInfo::bootUniqueId())
        return false;
    if (!processLives(record->pid))
        return false;
    const QString running = programOf(record->pid);
    return running.isEmpty() || record->program.isEmpty() || running == QFileInfo(record->program).fileName();
}

} // namespace ui
