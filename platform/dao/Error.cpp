// The error object of the database layer: the last failure of this thread, with a DAO-like
// number, the engine's text and the object that reported it.
#include "ErrorState.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace dao {

namespace {
thread_local Error t_lastError;
// The innermost step of this thread that keeps its first failure.
thread_local FirstFailure* t_step = nullptr;

// The operating system's reason counts only for the failures that come from it; SQLite keeps
// the last one and does not clear it.
bool fromOperatingSystem(int primary)
{
    return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
}

// A failure for want of room or of write access gets a number of its own, so the caller can
// tell the user what stands in the way instead of suspecting the file.
// The reason the main file or its log last failed. A write refused at a commit leaves SQLite's
// own record of the reason empty: only the file that failed keeps it.
int reasonOfFiles(sqlite3* db)
{
    for (const int pointer : {SQLITE_FCNTL_FILE_POINTER, SQLITE_FCNTL_JOURNAL_POINTER}) {
        sqlite3_file* file = nullptr;
        int reason = 0;
        if (sqlite3_file_control(db, "main", pointer, &file) == SQLITE_OK && file && file->pMethods
            && file->pMethods->xFileControl(file, SQLITE_FCNTL_LAST_ERRNO, &reason) == SQLITE_OK && reason != 0)
            return reason;
    }
    return 0;
}

// A file that another process held past the busy time is sound, only busy: a number of its own too.
long numberOfSqlFailure(sqlite3* db)
{
    const int primary = sqlite3_extended_errcode(db) & 0xFF;
    if (primary == SQLITE_BUSY)
        return errFileLocked;
    int reason = fromOperatingSystem(primary) ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_IOERR && reason == 0)
        reason = reasonOfFiles(db);
    if (primary == SQLITE_FULL || reason == ENOSPC || reason == EFBIG || reason == EDQUOT)
        return errDiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || reason == EACCES || reason == EPERM
        || reason == EROFS)
        return errNoWriteAccess;
    // A read-only file system is not always named: SQLite falls back to reading and then fails
    // on a log file it cannot make, with the reason of its last try (no such file).
    if (fromOperatingSystem(primary) && detail::refusesWrites(sqlite3_db_filename(db, "main")))
        return errNoWriteAccess;
    return errSql;
}
}

const Error& LastError() { return t_lastError; }

void ClearError() { t_lastError = Error{}; }

void RestoreError(const Error& earlier) { t_lastError = earlier; }

namespace detail {
struct FailureRecord {
    static void keep(FirstFailure* step, const Error& failure)
    {
        if (step && !step->Failed())
            step->m_first = failure;
    }
};
}

void RecordFailure(const Error& failure)
{
    t_lastError = failure;
    detail::FailureRecord::keep(t_step, failure);
}

FirstFailure::FirstFailure() : m_earlier(t_lastError), m_outer(t_step) { t_step = this; }

FirstFailure::~FirstFailure()
{
    t_step = m_outer;
    if (!Failed()) {
        t_lastError = m_earlier;
        return;
    }
    t_lastError = m_first;
    detail::FailureRecord::keep(m_outer, m_first);
}

namespace detail {

// Whether the folder of the file at path, or the file itself, refuses this process's writes: a
// read-only file system or missing write permission. Asked with the effective rights, as the
// opens were made.
bool refusesWrites(const char* path)
{
    if (!path || !*path)
        return false;
    const std::filesystem::path file(path);
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
        return true;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return true;
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

bool fail(long number, std::string description, const char* source)
{
    t_lastError.Number = number;
    t_lastError.Description = std::move(description);
    t_lastError.Source = source ? source : "";
    FailureRecord::keep(t_step, t_lastError);
    return false;
}

bool failJoinEnded(const char* source)
{
    return fail(errNoTransaction, "The transaction this work joined has ended; nothing of it is kept.", source);
}

bool failSql(sqlite3* db, const char* source)
{
    // Only a joined transaction's own end commits on its handle (JoinedTransaction).
    if (db && sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_COMMITHOOK)
        return failJoinEnded(source);
    return fail(db ? numberOfSqlFailure(db) : errSql, db ? sqlite3_errmsg(db) : "no database connection", source);
}

} // namespace detail
} // namespace dao
