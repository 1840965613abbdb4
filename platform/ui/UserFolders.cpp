// Program, user and shared folders, with fallbacks for variables that are not set.
#include "ui/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace ui {
namespace {

// An unset variable and an empty one both come back as an empty string, so callers treat them the
// same.
std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

const passwd* passwordEntry()
{
    // Can return null, so every caller checks the pointer before using it.
    return getpwuid(geteuid());
}

// Keeps a lone "/", so the root stays the root. "/home/x//" becomes "/home/x".
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string programFolder()
{
    std::error_code ec;
    // The executable's folder comes from /proc/self/exe. If that cannot be read, the current
    // working directory is used instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return withoutTrailingSlash(std::filesystem::current_path(ec).string());
    return withoutTrailingSlash(exe.parent_path().string());
}

std::string homeFolder()
{
    // HOME comes first, then the password entry's folder, and "/" is the last resort.
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* pw = passwordEntry(); pw && pw->pw_dir)
            home = pw->pw_dir;
    }
    return home.empty() ? std::string("/") : withoutTrailingSlash(home);
}

std::string userName()
{
    // USER wins over LOGNAME. If both are empty, the password entry's name is used, and the result
    // is empty when that is missing too.
    for (const char* name : {"USER", "LOGNAME"}) {
        if (std::string v = environment(name); !v.empty())
            return v;
    }
    if (const passwd* pw = passwordEntry(); pw && pw->pw_name)
        return pw->pw_name;
    return {};
}

std::string sharedDataFolder()
{
    std::error_code ec;
    // The fixed folder is used whenever it exists. Otherwise the first entry of XDG_DATA_DIRS is
    // used: "/usr/share:/opt/x" gives "/usr/share", and an unset variable gives
    // "/usr/local/share".
    if (std::filesystem::is_directory("/var/lib/kalpawerk", ec))
        return "/var/lib/kalpawerk";
    const std::string dirs = environment("XDG_DATA_DIRS");
    const std::string first = dirs.substr(0, dirs.find(':'));
    return first.empty() ? std::string("/usr/local/share") : withoutTrailingSlash(first);
}

std::string runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // When the platform reports no runtime folder, the temporary folder holds the lock file
    // instead.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return withoutTrailingSlash(folder.toStdString());
}

std::string instanceLockFile()
{
    return runtimeFolder() + "/Kalpawerk.lock";
}

} // namespace ui
