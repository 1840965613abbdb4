// Opening, running SQL on and closing one SQLite connection of the database layer.
#include "Connection.h"

#include "ErrorState.h"
#include "FileRegistry.h"
#include "ReadCopy.h"
#include "SqlFunctions.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include <sys/statvfs.h>

namespace dao::detail {

namespace {
constexpr int busyTimeoutMs = 10000;

bool tooFewParameters(int missing, const char* source)
{
    return fail(errTooFewParameters, "Too few parameters. Expected " + std::to_string(missing) + ".",
                source);
}

// The connections lent by joined transactions, by registry key, with those served by them.
// Guarded like the file registry: a loader may open the file on a thread of its own.
struct Loan {
    std::shared_ptr<Connection> lender;
    std::vector<std::weak_ptr<Connection>> borrowers;
};
std::mutex g_loansMutex;
std::map<std::string, Loan> g_loans;

std::shared_ptr<Connection> borrow(Loan& loan)
{
    auto c = std::make_shared<Connection>();
    c->db = loan.lender->db;
    c->name = loan.lender->name;
    c->key = loan.lender->key;
    c->borrowed = true;
    std::erase_if(loan.borrowers, [](const auto& b) { return b.expired(); });
    loan.borrowers.push_back(c);
    return c;
}

bool notEmpty(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? ec != std::errc::no_such_file_or_directory : size > 0;
}

bool exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A log beside the database that may hold rows the file itself lacks, or the journal of a
// commit that was cut off, which only a writer can undo. An empty one holds none.
bool logWithRows(const std::string& path)
{
    return notEmpty(path + "-wal") || notEmpty(path + "-journal");
}

// A file on a read-only mount: nobody can change it, so it may be read without SQLite's locks
// and change detection, making no file beside it.
bool onReadOnlyMount(const std::string& path)
{
    const std::string folder = std::filesystem::absolute(path).parent_path().string();
    struct statvfs fs {};
    return ::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

// The log files of a writer in log mode at work (or left by one): a reader reads through its
// shared memory, read-only where it may not write, making nothing.
bool writerFilesBeside(const std::string& path)
{
    return exists(path + "-wal") && exists(path + "-shm");
}

// The log files beside a database before an open, so that those a failed open made go again:
// a reader refused for want of room leaves an empty log and a shared-memory file of a few
// bytes, which hold nothing and were not there before.
struct LogFiles {
    explicit LogFiles(std::string path) : m_path(std::move(path)), m_wal(exists(m_path + "-wal")), m_shm(exists(m_path + "-shm")) {}
    void removeMade() const
    {
        std::error_code ec;
        if (!m_wal && !notEmpty(m_path + "-wal"))
            std::filesystem::remove(m_path + "-wal", ec);
        if (!m_shm)
            std::filesystem::remove(m_path + "-shm", ec);
    }

private:
    std::string m_path;
    bool m_wal;
    bool m_shm;
};

// How a connection for reading only reads its file.
enum class ReadWay {
    Plain,        // through SQLite's locks (rollback journal, or a log writer's shared memory)
    Unchanging,   // without locks: a file nobody can change (read-only mount, private copy)
};

// The file as an SQLite URI, with the characters a URI gives a meaning escaped.
std::string unchangingUri(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(path).lexically_normal().string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// Opens the handle of the connection and reads the schema, which turns a file that is no
// database into a failure at open; false with the failure recorded and no handle.
bool openHandle(Connection& connection, const std::string& path, int flags, ReadWay way, const char* source)
{
    sqlite3* db = nullptr;
    const int mutex = flags & (SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOMUTEX);
    const int rc = way == ReadWay::Unchanging ? sqlite3_open_v2(unchangingUri(path).c_str(), &db,
                                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | mutex, nullptr)
                              : sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        failSql(db, source);
        if ((flags & SQLITE_OPEN_READWRITE) && LastError().Number == errSql && refusesWrites(path.c_str()))
            fail(errNoWriteAccess, LastError().Description, source);
        sqlite3_close_v2(db);
        return false;
    }
    // SQLite opens a file it may not write for reading only; every later write would fail. Told
    // before the schema is read: a reader of a log-mode file makes files beside it.
    if ((flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        return fail(errNoWriteAccess, "Cannot write to '" + path + "': the file is read-only.", source);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    connection.db = db;
    if (connection.executeSimple("SELECT count(*) FROM sqlite_schema", source))
        return true;
    connection.db = nullptr;
    sqlite3_close_v2(db);
    return false;
}

bool checkPath(const std::string& path, bool mustExist, const char* source)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    if (path.empty() || ec || !fs::is_directory(p.parent_path(), ec))
        return fail(errInvalidPath, "'" + path + "' is not a valid path.", source);
    const bool exists = fs::exists(p, ec);
    if (mustExist && !exists)
        return fail(errFileNotFound, "Could not find file '" + path + "'.", source);
    if (!mustExist && exists)
        return fail(errObjectExists, "Database '" + path + "' already exists.", source);
    if (exists && fs::is_directory(p, ec))
        return fail(errInvalidPath, "'" + path + "' is not a valid path.", source);
    return true;
}
}

void StatementFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

Connection::~Connection() { close(); }

void Connection::close()
{
    if (!db)
        return;
    for (sqlite3_stmt* stmt : heldStatements)
        sqlite3_finalize(stmt);
    heldStatements.clear();
    cursorStatements.clear();
    if (borrowed) {
        // The handle and whatever else runs on it belong to the lender.
        db = nullptr;
        transactionDepth = 0;
        return;
    }
    // Statements owned elsewhere (a grid's cursor) stay allocated until their owner lets go,
    // but must not keep reading the file behind the registry's back.
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt))
        sqlite3_reset(stmt);
    sqlite3_close_v2(db);
    db = nullptr;
    readCopy.reset();
    transactionDepth = 0;
    FileRegistry::instance().release(key);
}

bool Connection::checkJoinGoesOn(const char* source) const
{
    if (!borrowed || !db || !sqlite3_get_autocommit(db))
        return true;
    return failJoinEnded(source);
}

void Connection::finalizeHeld(sqlite3_stmt* stmt)
{
    if (heldStatements.erase(stmt) != 0)
        sqlite3_finalize(stmt);
}

bool Connection::checkOpen(const char* source) const
{
    return db ? true : fail(errNotOpen, "Object invalid or no longer set.", source);
}

bool Connection::prepare(const std::string& sql, size_t offset, StatementPtr& out, size_t* tail,
                         const char* source)
{
    out.reset();
    if (!checkOpen(source))
        return false;
    sqlite3_stmt* stmt = nullptr;
    const char* start = sql.c_str() + offset;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(db, start, static_cast<int>(sql.size() - offset), &stmt, &rest) != SQLITE_OK)
        return failSql(db, source);
    if (tail)
        *tail = rest ? static_cast<size_t>(rest - sql.c_str()) : sql.size();
    out.reset(stmt);
    return true;
}

StatementPtr Connection::prepareOne(const std::string& sql, const char* source)
{
    StatementPtr stmt;
    if (!prepare(sql, 0, stmt, nullptr, source))
        return nullptr;
    if (!stmt)
        fail(errSql, "Invalid SQL statement: the text is empty.", source);
    return stmt;
}

bool Connection::execute(const std::string& sql, const Binder& binder, long& affected, const char* source)
{
    affected = 0;
    if (!checkOpen(source))
        return false;
    size_t offset = 0;
    while (offset < sql.size()) {
        size_t tail = sql.size();
        StatementPtr stmt;
        if (!prepare(sql, offset, stmt, &tail, source))
            return false;
        if (!stmt)
            break;   // nothing but blanks left
        offset = tail;
        if (binder) {
            if (!binder(stmt.get()))
                return false;
        } else if (const int n = sqlite3_bind_parameter_count(stmt.get()); n > 0) {
            return tooFewParameters(n, source);
        }
        const auto totalBefore = sqlite3_total_changes64(db);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            return failSql(db, source);
        // sqlite3_changes keeps the count of the last DML statement across DDL, so only
        // count a statement that changed something.
        if (sqlite3_total_changes64(db) != totalBefore)
            affected += static_cast<long>(sqlite3_changes64(db));
    }
    return true;
}

bool Connection::executeSimple(const std::string& sql, const char* source)
{
    long affected = 0;
    return execute(sql, nullptr, affected, source);
}

bool Connection::rollbackTo(const std::string& savepoint, const char* source)
{
    if (isOpen() && sqlite3_get_autocommit(db))
        return true;
    return executeSimple("ROLLBACK TO " + savepoint + "; RELEASE " + savepoint, source);
}

namespace {
// A file that a joined run took out of its log goes back into it when it could not itself
// (JoinedTransaction): the log's index needs room, and the file to itself for a moment. Without
// room, or while another process reads it, the file is used as it is; the switch waits for
// nobody, so such a reader does not hold up the open for the busy time.
bool intoLog(Connection& connection, const char* source)
{
    FirstFailure stap;
    sqlite3_busy_timeout(connection.db, 0);
    const bool switched = connection.executeSimple("PRAGMA journal_mode=WAL", source);
    sqlite3_busy_timeout(connection.db, busyTimeoutMs);
    if (switched)
        return true;
    if (stap.Failure().Number != errDiskFull && stap.Failure().Number != errFileLocked)
        return false;
    stap.Forget();
    return true;
}

// A private copy of a file in log mode, read as unchanging; the connection holds it.
bool openCopy(Connection& connection, const std::string& path, bool mayWrite, int flags, const char* source)
{
    std::shared_ptr<HeldCopy> copy;
    switch (takeReadCopy(path, mayWrite, copy, source)) {
    case ReadCopy::NotNeeded:
        return openHandle(connection, path, flags, ReadWay::Plain, source);
    case ReadCopy::Failed:
        return false;
    case ReadCopy::Taken:
        break;
    }
    if (!openHandle(connection, copy->path(), flags, ReadWay::Unchanging, source))
        return false;
    connection.readCopy = std::move(copy);
    return true;
}

// Opens for reading only, through the writers' locks wherever a writer can exist, and making no
// file beside the database where this process may not write or the disk has no room. Only a
// file on a read-only mount is read without locks. A file in log mode needs a shared-memory
// file beside it to be read through its locks: where a writer at work has none there and this
// process cannot make one, it is read from a copy taken under SQLite's lock.
bool openReader(Connection& connection, const std::string& path, int flags, const char* source)
{
    if (onReadOnlyMount(path) && !logWithRows(path))
        return openHandle(connection, path, flags, ReadWay::Unchanging, source);
    const bool mayWrite = !refusesWrites(path.c_str());
    if (mayWrite || writerFilesBeside(path)) {
        const LogFiles before(path);
        FirstFailure plain;
        if (openHandle(connection, path, flags, ReadWay::Plain, source))
            return true;
        before.removeMade();
        if (!mayWrite || plain.Failure().Number != errDiskFull)
            return false;
        plain.Forget();
    }
    return openCopy(connection, path, mayWrite, flags, source);
}

// serialized: the handle may serve openers on other threads (a lent one).
std::shared_ptr<Connection> openFile(const std::string& path, const std::string& key, bool create,
                                     bool exclusive, bool readOnly, bool serialized, const char* source)
{
    auto connection = std::make_shared<Connection>();
    connection->key = key;
    connection->name = std::filesystem::absolute(path).lexically_normal().string();
    if (!FileRegistry::instance().acquire(connection->key, exclusive, source))
        return nullptr;

    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    flags |= serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX;
    const LogFiles before(path);
    if (!(readOnly ? openReader(*connection, path, flags, source)
                   : openHandle(*connection, path, flags, ReadWay::Plain, source))) {
        before.removeMade();
        FileRegistry::instance().release(connection->key);
        return nullptr;
    }
    sqlite3* db = connection->db;
    if (!readOnly && !intoLog(*connection, source)) {
        connection->close();
        return nullptr;
    }
    if (!registerSqlFunctions(db)) {
        failSql(db, source);
        connection->close();
        return nullptr;
    }
    return connection;
}

bool lentElsewhere(const std::string& path, const char* source)
{
    return fail(errFileInUse, "Could not use '" + path + "'; a joined transaction already holds it.", source);
}
}

std::shared_ptr<Connection> openConnection(const std::string& path, bool create, bool exclusive,
                                           bool readOnly, const char* source)
{
    if (!checkPath(path, !create, source))
        return nullptr;
    const std::string key = FileRegistry::canonicalKey(path);
    if (!create && !exclusive && !readOnly) {
        const std::lock_guard lock(g_loansMutex);
        if (const auto lent = g_loans.find(key); lent != g_loans.end() && lent->second.lender->isOpen())
            return borrow(lent->second);
    }
    return openFile(path, key, create, exclusive, readOnly, false, source);
}

std::shared_ptr<Connection> openToLend(const std::string& path, const char* source)
{
    if (!checkPath(path, true, source))
        return nullptr;
    const std::string key = FileRegistry::canonicalKey(path);
    {
        const std::lock_guard lock(g_loansMutex);
        if (g_loans.count(key) != 0) {
            lentElsewhere(path, source);
            return nullptr;
        }
    }
    return openFile(path, key, false, false, false, true, source);
}

bool lendConnection(const std::shared_ptr<Connection>& lender, const char* source)
{
    const std::lock_guard lock(g_loansMutex);
    if (!g_loans.try_emplace(lender->key, Loan{lender, {}}).second)
        return lentElsewhere(lender->name, source);
    return true;
}

void endLoan(const Connection& lender)
{
    Loan loan;
    {
        const std::lock_guard lock(g_loansMutex);
        const auto lent = g_loans.find(lender.key);
        if (lent == g_loans.end() || lent->second.lender.get() != &lender)
            return;
        loan = std::move(lent->second);
        g_loans.erase(lent);
    }
    for (const auto& b : loan.borrowers) {
        if (const auto borrower = b.lock())
            borrower->close();
    }
}

} // namespace dao::detail
