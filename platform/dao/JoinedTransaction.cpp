// A transaction that other openers of the same file join: the lender opens the file, begins
// and lends its connection until it commits or rolls back.
#include "Connection.h"
#include "ErrorState.h"

#include <dao/Dao.h>
#include <sqlite3.h>

namespace dao {

namespace {
constexpr const char* source = "DAO.JoinedTransaction";
constexpr const char* savepoint = "kpw_joined";
}

struct JoinedTransaction::Impl {
    std::shared_ptr<detail::Connection> connection;
    bool active = false;

    void end()
    {
        active = false;
        detail::endLoan(*connection);
        connection->close();
    }
};

JoinedTransaction::JoinedTransaction(const std::string& path) : m_impl(std::make_unique<Impl>())
{
    m_impl->connection = detail::openConnection(path, false, false, false, source);
    if (!m_impl->connection)
        return;
    if (!m_impl->connection->executeSimple(std::string("SAVEPOINT ") + savepoint, source)) {
        m_impl->connection->close();
        return;
    }
    m_impl->active = true;
    detail::lendConnection(m_impl->connection);
}

JoinedTransaction::~JoinedTransaction() { Rollback(); }

bool JoinedTransaction::IsActive() const { return m_impl->active; }

bool JoinedTransaction::Commit()
{
    if (!m_impl->active)
        return detail::fail(errNoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.",
                            source);
    // An opener that left a savepoint open is released with it: its work was done inside.
    if (m_impl->connection->executeSimple(std::string("RELEASE ") + savepoint, source)) {
        m_impl->end();
        return true;
    }
    FirstFailure undo;
    (void)m_impl->connection->rollbackTo(savepoint, source);
    m_impl->end();
    undo.Forget();
    return false;
}

void JoinedTransaction::Rollback()
{
    if (!m_impl->active)
        return;
    FirstFailure undo;
    (void)m_impl->connection->rollbackTo(savepoint, source);
    m_impl->end();
    undo.Forget();
}

} // namespace dao
