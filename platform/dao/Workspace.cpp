// Workspace: a session that opens and creates databases and runs one transaction over all of
// its open databases (a savepoint on each connection, so transactions nest as in DAO).
#include "WorkspaceImpl.h"

#include "ErrorState.h"

#include <filesystem>

namespace dao {

namespace {
constexpr const char* source = "DAO.Workspace";
constexpr const char* savepoint = "kpw_workspace";
}


Workspace::Workspace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Workspace::~Workspace() { Close(); }

const std::string& Workspace::Name() const { return m_impl->name; }

std::shared_ptr<Database> Workspace::OpenDatabase(const std::string& path, bool exclusive, bool readOnly,
                                                  const std::string& /*connect*/)
{
    auto c = detail::openConnection(path, false, exclusive, readOnly, source);
    return c ? m_impl->adopt(std::move(c)) : nullptr;
}

std::shared_ptr<Database> Workspace::CreateDatabase(const std::string& path, const std::string& /*locale*/)
{
    auto c = detail::openConnection(path, true, false, false, source);
    if (!c)
        return nullptr;
    if (!c->executeSimple("CREATE TABLE MSysQueries(Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT)", source)) {
        FirstFailure undo;
        c->close();
        undo.Forget();
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return nullptr;
    }
    return m_impl->adopt(std::move(c));
}

bool Workspace::BeginTrans()
{
    m_impl->prune();
    std::vector<detail::Connection*> begun;
    for (auto& c : m_impl->connections) {
        if (c->transactionDepth != m_impl->depth)
            continue;   // opened while an outer transaction ran: not part of it
        if (!c->checkJoinGoesOn(source) || !c->executeSimple(std::string("SAVEPOINT ") + savepoint, source)) {
            FirstFailure undo;
            for (auto* b : begun) {
                b->rollbackTo(savepoint, source);
                --b->transactionDepth;
            }
            undo.Forget();
            return false;
        }
        ++c->transactionDepth;
        begun.push_back(c.get());
    }
    ++m_impl->depth;
    return true;
}

bool Workspace::CommitTrans(int /*options*/)
{
    if (m_impl->depth == 0)
        return detail::fail(errNoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.",
                            source);
    return m_impl->eachInTransaction([](detail::Connection& c) {
        if (c.executeSimple(std::string("RELEASE ") + savepoint, source))
            return true;
        // A release that fails (a deferred constraint, a full disk) leaves the savepoint open
        // behind the workspace's count, holding the file's write lock: undo it.
        FirstFailure undo;
        c.rollbackTo(savepoint, source);
        undo.Forget();
        return false;
    });
}

bool Workspace::Rollback()
{
    if (m_impl->depth == 0)
        return detail::fail(errNoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.",
                            source);
    return m_impl->eachInTransaction([](detail::Connection& c) {
        return c.rollbackTo(savepoint, source);
    });
}

bool Workspace::InTransaction() const { return m_impl->depth > 0; }

void Workspace::Close()
{
    for (auto& c : m_impl->connections)
        c->close();   // an open transaction is rolled back by SQLite
    m_impl->connections.clear();
    m_impl->depth = 0;
}

} // namespace dao
