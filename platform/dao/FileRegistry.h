// The process-wide registry of open database files, keyed by canonical path. The core and
// both loaders share it because kpwdao is one shared library: it refuses exclusive opens of
// files in use, and deleting, replacing, compacting or repairing a file that is still open.
#pragma once

#include <string>

namespace dao::detail {

class FileRegistry {
public:
    static FileRegistry& instance();

    // The key of a path: absolute, normalised, symbolic links resolved where the file exists.
    static std::string canonicalKey(const std::string& path);

    // Registers one more connection; false (3045 recorded) when an exclusive holder exists or
    // when exclusive is asked and the file is open.
    bool acquire(const std::string& key, bool exclusive, const char* source);
    void release(const std::string& key);
    bool isOpen(const std::string& key) const;
    // Records 3045 for the path and returns false when it is open, else true.
    bool refuseIfOpen(const std::string& path, const char* source) const;

private:
    FileRegistry() = default;
};

} // namespace dao::detail
