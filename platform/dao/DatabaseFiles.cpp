// Deleting and copying database files, refused while this process has the file open: Linux
// would let it happen and the open connection would go on writing into a lost or replaced file.
#include "DatabaseFile.h"

#include "ErrorState.h"
#include "FileRegistry.h"

#include <dao/Dao.h>

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <filesystem>
#include <string_view>
#include <vector>

namespace dao {

namespace {
constexpr const char* source = "DAO.DBEngine";
constexpr std::string_view kCompactCopy = ".compact-";
constexpr std::string_view kPlainCopy = ".copy-";
namespace fs = std::filesystem;

// The process id and what follows it, when name is base followed by marker and digits.
std::optional<std::string_view> afterProcessId(std::string_view name, std::string_view base, std::string_view marker)
{
    if (!name.starts_with(base) || !name.substr(base.size()).starts_with(marker))
        return std::nullopt;
    std::string_view rest = name.substr(base.size() + marker.size());
    const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (digits == 0)
        return std::nullopt;
    rest.remove_prefix(digits);
    return rest;
}

// A compaction copy of the file named base, or one of its journals (base, ".compact-", a process
// id, and nothing or a journal's suffix), or an unfinished plain copy (base, ".copy-", a process
// id).
bool isCompactLeftover(std::string_view name, std::string_view base)
{
    auto rest = afterProcessId(name, base, kCompactCopy);
    if (!rest)
        rest = afterProcessId(name, base, kPlainCopy);
    return rest && (rest->empty() || *rest == "-journal" || *rest == "-wal" || *rest == "-shm");
}
}

namespace detail {

void removeSidecars(const std::string& path)
{
    std::error_code ec;
    fs::remove(path + "-journal", ec);
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
}

void removeWithJournal(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    removeSidecars(path);
}

std::string compactCopyPath(const std::string& destination, long pid)
{
    return destination + std::string(kCompactCopy) + std::to_string(pid);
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

bool DeleteCompactLeftovers(const std::string& destination)
{
    std::error_code ec;
    const fs::path target = fs::absolute(destination, ec);
    if (ec)
        return detail::fail(errInvalidPath, "'" + destination + "' is not a valid path.", source);
    const std::string base = target.filename().string();
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (isCompactLeftover(it->path().filename().string(), base))
            leftovers.push_back(it->path());
    }
    if (ec)
        return detail::fail(errInvalidPath, "Could not read '" + target.parent_path().string() + "': " + ec.message(),
                            source);
    for (const fs::path& leftover : leftovers) {
        if (!fs::remove(leftover, ec) && ec)
            return detail::fail(errInvalidPath, "Could not delete '" + leftover.string() + "': " + ec.message(), source);
    }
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
    const std::string temporary = destination + std::string(kPlainCopy) + std::to_string(::getpid());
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
