// Deleting and copying database files, refused while this process has the file open: Linux
// would let it happen and the open connection would go on writing into a lost or replaced file.
#include "DatabaseFile.h"

#include "ErrorState.h"
#include "FileRegistry.h"

#include <dao/Dao.h>

#include <unistd.h>

#include <filesystem>

namespace dao {

namespace {
constexpr const char* source = "DAO.DBEngine";
namespace fs = std::filesystem;
}

namespace detail {

void removeSidecars(const std::string& path)
{
    std::error_code ec;
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
}

bool moveOver(const std::string& temporary, const std::string& destination, const char* src)
{
    // A journal left beside the old file would be replayed into the new one.
    removeSidecars(destination);
    std::error_code ec;
    fs::rename(temporary, destination, ec);
    if (!ec)
        return true;
    const std::string reason = ec.message();
    fs::remove(temporary, ec);
    return fail(errInvalidPath, "Could not replace '" + destination + "': " + reason, src);
}

} // namespace detail

bool DeleteDatabaseFile(const std::string& path)
{
    const auto& registry = detail::FileRegistry::instance();
    if (!registry.refuseIfOpen(path, source))
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return detail::fail(errFileNotFound, "Could not find file '" + path + "'.", source);
    if (!fs::remove(path, ec) || ec)
        return detail::fail(errInvalidPath, "Could not delete '" + path + "': " + ec.message(), source);
    detail::removeSidecars(path);
    return true;
}

bool CopyDatabaseFile(const std::string& sourcePath, const std::string& destination)
{
    const auto& registry = detail::FileRegistry::instance();
    if (!registry.refuseIfOpen(sourcePath, source) || !registry.refuseIfOpen(destination, source))
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(sourcePath, ec))
        return detail::fail(errFileNotFound, "Could not find file '" + sourcePath + "'.", source);
    // Copied beside the destination first, so a failed copy leaves the old file whole.
    const std::string temporary = destination + ".copy-" + std::to_string(::getpid());
    if (!fs::copy_file(sourcePath, temporary, fs::copy_options::overwrite_existing, ec) || ec) {
        fs::remove(temporary, ec);
        return detail::fail(errInvalidPath, "Could not copy '" + sourcePath + "' to '" + destination + "'.", source);
    }
    return detail::moveOver(temporary, destination, source);
}

bool IsDatabaseFileOpen(const std::string& path)
{
    const auto& registry = detail::FileRegistry::instance();
    return registry.isOpen(detail::FileRegistry::canonicalKey(path));
}

} // namespace dao
