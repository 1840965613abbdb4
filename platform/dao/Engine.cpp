// The database engine object: one per process for the core, one per loader call. It makes
// workspaces, and repairs and compacts database files that nobody in this process has open.
#include "Connection.h"
#include "DatabaseFile.h"
#include "ErrorState.h"
#include "FileRegistry.h"
#include "SqlText.h"
#include "WorkspaceImpl.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace dao {

namespace {
constexpr const char* source = "DAO.DBEngine";
namespace fs = std::filesystem;

bool syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Opens a file that nobody else in this process may touch while the operation runs.
std::shared_ptr<detail::Connection> openAlone(const std::string& path)
{
    if (!detail::FileRegistry::instance().refuseIfOpen(path, source))
        return nullptr;
    return detail::openConnection(path, false, true, false, source);
}
}

DBEngine::DBEngine() = default;
DBEngine::~DBEngine() = default;

std::shared_ptr<Workspace> DBEngine::CreateWorkspace(const std::string& name, const std::string& /*user*/,
                                                     const std::string& /*password*/, int /*type*/)
{
    auto impl = std::make_unique<Workspace::Impl>();
    impl->name = name;
    return std::make_shared<Workspace>(std::move(impl));
}

bool DBEngine::RepairDatabase(const std::string& path)
{
    auto c = openAlone(path);
    if (!c)
        return false;
    auto stmt = c->prepareOne("PRAGMA integrity_check(1)", source);
    if (!stmt)
        return false;
    const int rc = sqlite3_step(stmt.get());
    const auto* result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)) : nullptr;
    if (!result)
        return detail::failSql(c->db, source);
    if (std::string_view(result) != "ok")
        return detail::fail(errDatabaseDamaged, "Database '" + path + "' is damaged: " + result, source);
    return true;
}

bool DBEngine::CompactDatabase(const std::string& sourcePath, const std::string& destination)
{
    const std::string sourceKey = detail::FileRegistry::canonicalKey(sourcePath);
    const bool inPlace = sourceKey == detail::FileRegistry::canonicalKey(destination);
    if (!detail::FileRegistry::instance().refuseIfOpen(destination, source))
        return false;
    std::error_code ec;
    if (!inPlace && fs::exists(destination, ec))
        return detail::fail(errObjectExists, "Database '" + destination + "' already exists.", source);
    auto c = openAlone(sourcePath);
    if (!c)
        return false;
    // Written beside the destination and renamed over it only when complete.
    const std::string temporary = detail::compactCopyPath(destination, ::getpid());
    detail::removeWithJournal(temporary);
    if (!c->executeSimple("VACUUM INTO " + detail::quoteLiteral(temporary), source)) {
        detail::removeWithJournal(temporary);
        return false;
    }
    c->close();
    if (!syncFile(temporary)) {
        fs::remove(temporary, ec);
        return detail::fail(errInvalidPath, "Could not write '" + temporary + "'.", source);
    }
    return detail::moveOver(temporary, destination, source);
}

} // namespace dao
