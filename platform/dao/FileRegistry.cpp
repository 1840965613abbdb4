// The open-file registry: one map from canonical path to its open connections, guarded by a
// mutex because loaders may run on another thread than the core.
#include "FileRegistry.h"

#include "ErrorState.h"

#include <dao/Dao.h>

#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace dao::detail {

namespace {
// One entry per key that is held. It is erased when its count reaches zero, so the presence of a
// key alone means the file is open.
struct Entry {
    int connections = 0;
    bool exclusive = false;
};

std::mutex g_mutex;
std::unordered_map<std::string, Entry> g_files;

bool inUse(const std::string& path, const char* source)
{
    return fail(errFileInUse, "Could not use '" + path + "'; file already in use.", source);
}
}

FileRegistry& FileRegistry::instance()
{
    static FileRegistry registry;
    return registry;
}

std::string FileRegistry::canonicalKey(const std::string& path)
{
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    if (ec)
        return path;
    // weakly_canonical resolves symbolic links over the part of the path that exists and
    // normalises the rest lexically; if it fails, the key is the lexically normalised absolute
    // path, and if even absolute fails, the path as given.
    auto canonical = std::filesystem::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : canonical).string();
}

bool FileRegistry::acquire(const std::string& key, bool exclusive, const char* source)
{
    std::lock_guard lock(g_mutex);
    // operator[] inserts a zeroed entry for a key that nobody holds yet.
    Entry& entry = g_files[key];
    // A file held exclusively refuses every new connection, and an exclusive request is refused
    // while any connection holds the file. For example, after two shared acquires an exclusive one
    // records 3045 and returns false.
    if (entry.exclusive || (exclusive && entry.connections > 0)) {
        if (entry.connections == 0)
            g_files.erase(key);
        return inUse(key, source);
    }
    ++entry.connections;
    // Reaching this line, the entry was either empty or held only shared connections, so
    // overwriting the flag never clears an exclusive hold.
    entry.exclusive = exclusive;
    return true;
}

void FileRegistry::release(const std::string& key)
{
    std::lock_guard lock(g_mutex);
    auto it = g_files.find(key);
    if (it == g_files.end())
        return;
    // Releasing a key that is not held does nothing.
    if (--it->second.connections <= 0)
        g_files.erase(it);
}

bool FileRegistry::isOpen(const std::string& key) const
{
    std::lock_guard lock(g_mutex);
    return g_files.count(key) != 0;
}

bool FileRegistry::refuseIfOpen(const std::string& path, const char* source) const
{
    // The path is canonicalised first so that different spellings of one file find the same entry,
    // while the message names the path as the caller gave it.
    return isOpen(canonicalKey(path)) ? inUse(path, source) : true;
}

} // namespace dao::detail
