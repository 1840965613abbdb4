// A transaction that other openers of the same file join: the lender opens the file, begins
// and lends its connection until it commits or rolls back.
#include "Connection.h"
#include "ErrorState.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <atomic>

namespace dao {

namespace {
constexpr const char* source = "DAO.JoinedTransaction";

// The file's journal mode as the connection reports it, after asking for mode.
std::string setJournalMode(detail::Connection& c, const char* mode)
{
    const detail::StatementPtr stmt = c.prepareOne(std::string("PRAGMA journal_mode=") + mode, source);
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return text ? text : "";
}
}

struct JoinedTransaction::Impl {
    std::shared_ptr<detail::Connection> connection;
    bool active = false;
    bool leftLog = false;
    // Only the join's own end may commit on the lent handle. A refused write (a full disk)
    // makes SQLite end the whole transaction; an opener's write after it would otherwise
    // commit on its own, out of reach of the rollback.
    std::atomic<bool> committing = false;

    static int refuseOtherCommits(void* self)
    {
        return static_cast<Impl*>(self)->committing ? 0 : 1;
    }

    // The file leaves its log for the transaction when no other connection has it open. Its
    // pages stay in memory until the commit, so that the transaction holds no more than the
    // reserved lock until then and readers of the file go on reading.
    void leaveLog()
    {
        FirstFailure stil;
        leftLog = setJournalMode(*connection, "DELETE") == "delete";
        if (leftLog)
            (void)connection->executeSimple("PRAGMA cache_spill = OFF", source);
        stil.Forget();
    }

    // fileHeld: the commit could not get the file from another process's read. The switch back
    // would wait for that read as long again; the next opener puts the file back instead.
    void end(bool fileHeld = false)
    {
        active = false;
        detail::endLoan(*connection);
        sqlite3_commit_hook(connection->db, nullptr, nullptr);
        if (leftLog && !fileHeld) {
            // Where that fails (no room for the log's index), the next opener puts it back.
            FirstFailure stil;
            (void)setJournalMode(*connection, "WAL");
            stil.Forget();
        }
        connection->close();
    }

    void rollback()
    {
        if (connection->isOpen() && !sqlite3_get_autocommit(connection->db))
            (void)connection->executeSimple("ROLLBACK", source);
    }
};

JoinedTransaction::JoinedTransaction(const std::string& path, JournalKind journal)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->connection = detail::openToLend(path, source);
    if (!m_impl->connection)
        return;
    // Leaving the log commits a change of the file's header: before the hook.
    if (journal == RollbackJournal)
        m_impl->leaveLog();
    sqlite3_commit_hook(m_impl->connection->db, &Impl::refuseOtherCommits, m_impl.get());
    // Taken at once: the write lock keeps other processes' opens from turning the file
    // back to its log meanwhile.
    if (!m_impl->connection->executeSimple("BEGIN IMMEDIATE", source)
        || !detail::lendConnection(m_impl->connection, source)) {
        FirstFailure undo;
        m_impl->rollback();
        m_impl->end();
        undo.Forget();
        return;
    }
    m_impl->active = true;
}

JoinedTransaction::~JoinedTransaction() { Rollback(); }

bool JoinedTransaction::IsActive() const { return m_impl->active; }

bool JoinedTransaction::LeftLog() const { return m_impl->leftLog; }

bool JoinedTransaction::Commit()
{
    if (!m_impl->active)
        return detail::fail(errNoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.",
                            source);
    // Savepoints that an opener left open are committed with it: their work was done inside.
    m_impl->committing = true;
    const bool committed = m_impl->connection->executeSimple("COMMIT", source);
    m_impl->committing = false;
    if (committed) {
        m_impl->end();
        return true;
    }
    FirstFailure undo;
    const bool fileHeld = LastError().Number == errFileLocked;
    m_impl->rollback();
    m_impl->end(fileHeld);
    undo.Forget();
    return false;
}

void JoinedTransaction::Rollback()
{
    if (!m_impl->active)
        return;
    FirstFailure undo;
    m_impl->rollback();
    m_impl->end();
    undo.Forget();
}

} // namespace dao
