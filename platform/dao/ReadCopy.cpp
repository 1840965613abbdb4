// Taking a private copy of a log-mode database under SQLite's own lock; see ReadCopy.h.
#include "ReadCopy.h"

#include "ErrorState.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao::detail {
namespace {

constexpr auto lockWait = std::chrono::seconds(10);
constexpr int chunk = 1 << 20;
constexpr sqlite3_int64 headerSize = 100;

bool exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::uintmax_t sizeOf(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// What a writer in log mode keeps beside the file while it works, and leaves while our shared
// lock keeps it from tidying up.
struct WriterTrace {
    bool shm = false;
    std::uintmax_t wal = 0;
    bool operator==(const WriterTrace&) const = default;
};

WriterTrace traceOf(const std::string& path)
{
    return {exists(path + "-shm"), sizeOf(path + "-wal")};
}

// The file as stat sees it: a writer that changed it changed one of these.
struct Stamp {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size,
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// The copies still held, by file, with the file's stamp when it was copied.
struct KnownCopy {
    std::weak_ptr<HeldCopy> copy;
    Stamp stamp;
};
std::mutex g_copiesMutex;
std::map<std::string, KnownCopy> g_copies;

bool failFile(int error, const std::string& path, const char* source)
{
    const long number = (error == ENOSPC || error == EFBIG || error == EDQUOT) ? errDiskFull
                      : (error == EACCES || error == EPERM || error == EROFS) ? errNoWriteAccess
                                                                              : errSql;
    return fail(number, "Cannot write the copy '" + path + "' to read from: " + std::strerror(error) + ".", source);
}

bool writerAtWork(const std::string& path, const char* source)
{
    return fail(errFileInUse, "Could not use '" + path + "'; another program is writing it.", source);
}

// SQLite's shared lock on the file, or its exclusive one, waited for as a busy connection waits.
bool lock(sqlite3_file* file, int level)
{
    const auto until = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        int rc = file->pMethods->xLock(file, SQLITE_LOCK_SHARED);
        if (rc == SQLITE_OK && level == SQLITE_LOCK_EXCLUSIVE)
            rc = file->pMethods->xLock(file, SQLITE_LOCK_EXCLUSIVE);
        if (rc == SQLITE_OK)
            return true;
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
        if (rc != SQLITE_BUSY || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Under the shared lock: the file's bytes into fd. Nothing is copied of a file not in log mode.
ReadCopy copyLocked(sqlite3_file* file, const std::string& path, int fd, const std::string& copy, const char* source)
{
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        fail(errSql, "Cannot read '" + path + "'.", source);
        return ReadCopy::Failed;
    }
    std::vector<char> buffer(chunk);
    if (size < headerSize || file->pMethods->xRead(file, buffer.data(), headerSize, 0) != SQLITE_OK)
        return ReadCopy::NotNeeded;
    if (buffer[18] != 2 && buffer[19] != 2)
        return ReadCopy::NotNeeded;
    for (sqlite3_int64 at = 0; at < size; at += chunk) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(chunk, size - at));
        if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK) {
            fail(errSql, "Cannot read '" + path + "'.", source);
            return ReadCopy::Failed;
        }
        errno = 0;
        if (!writeAll(fd, buffer.data(), static_cast<size_t>(n))) {
            failFile(errno ? errno : ENOSPC, copy, source);
            return ReadCopy::Failed;
        }
    }
    return ReadCopy::Taken;
}

// alone: under the exclusive lock, which only a process that may write the file can take; every
// connection in log mode holds the shared lock while it is open, so none is then at work, and a
// shared-memory file beside the file is one left behind.
ReadCopy copyUnderLock(const std::string& path, int fd, const std::string& copy, Stamp& stamp, bool alone,
                       const char* source)
{
    sqlite3* db = nullptr;
    const int flags = (alone ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        failSql(db, source);
        sqlite3_close_v2(db);
        return ReadCopy::Failed;
    }
    sqlite3_file* file = nullptr;
    ReadCopy outcome = ReadCopy::Failed;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods) {
        fail(errSql, "Cannot read '" + path + "'.", source);
    } else if (!lock(file, alone ? SQLITE_LOCK_EXCLUSIVE : SQLITE_LOCK_SHARED)) {
        writerAtWork(path, source);
    } else {
        const WriterTrace before = traceOf(path);
        stamp = stampOf(path);
        if (before.wal > 0 || (before.shm && !alone))
            writerAtWork(path, source);
        else
            outcome = copyLocked(file, path, fd, copy, source);
        if (outcome == ReadCopy::Taken && !(traceOf(path) == before)) {
            writerAtWork(path, source);
            outcome = ReadCopy::Failed;
        }
        if (!(stampOf(path) == stamp))
            stamp = {};
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
    }
    sqlite3_close_v2(db);
    return outcome;
}

} // namespace

std::string scratchFolder()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && fs::is_directory(runtime, ec))
        return fs::path(runtime).lexically_normal().string();
    const fs::path temp = fs::temp_directory_path(ec);
    return ec ? std::string("/tmp") : temp.string();
}

HeldCopy::~HeldCopy()
{
    ::unlink(m_path.c_str());
}

ReadCopy takeReadCopy(const std::string& path, bool alone, std::shared_ptr<HeldCopy>& copy, const char* source)
{
    const std::string key = std::filesystem::absolute(path).lexically_normal().string();
    const Stamp before = stampOf(path);
    const std::lock_guard lock(g_copiesMutex);
    if (const auto held = g_copies.find(key); held != g_copies.end()) {
        if (auto same = held->second.copy.lock(); same && before.known && held->second.stamp == before
            && traceOf(path) == WriterTrace{}) {
            copy = std::move(same);
            return ReadCopy::Taken;
        }
        g_copies.erase(held);
    }
    std::string name = scratchFolder() + "/kpw-lezen-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        failFile(errno, name, source);
        return ReadCopy::Failed;
    }
    auto held = std::make_shared<HeldCopy>(name);
    Stamp copied;
    const ReadCopy outcome = copyUnderLock(path, fd, name, copied, alone, source);
    const bool closed = ::close(fd) == 0;
    if (outcome == ReadCopy::Taken && !closed) {
        failFile(errno, name, source);
        return ReadCopy::Failed;
    }
    if (outcome != ReadCopy::Taken)
        return outcome;
    if (copied.known)
        g_copies[key] = {held, copied};
    copy = std::move(held);
    return ReadCopy::Taken;
}

} // namespace dao::detail
