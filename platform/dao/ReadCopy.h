// A private copy of a database in log (WAL) mode, for reading where its log files cannot be made:
// in a folder or from a file that may not be written, or on a disk without room. SQLite reads
// such a file only through a shared-memory file beside it; without one it would have to read
// it as unchanging, blind to a writer that has the rights this process lacks.
#pragma once

#include <memory>
#include <string>

namespace dao::detail {

// A copy of a database, read as long as a connection holds it, and removed when the last one
// lets go.
class HeldCopy {
public:
    explicit HeldCopy(std::string path) : m_path(std::move(path)) {}
    ~HeldCopy();
    HeldCopy(const HeldCopy&) = delete;
    HeldCopy& operator=(const HeldCopy&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

enum class ReadCopy {
    NotNeeded,   // not in log mode: a plain reader reads it through SQLite's locks, making no file
    Taken,       // copy holds the file as it was, to be read as unchanging
    Failed,      // recorded: no room for the copy (errDiskFull), a writer at work (errFileInUse)
};

// Copies the file at path into a new file of the user's runtime folder (the temporary folder
// when there is none). The bytes are read through SQLite's own handle of the file under its
// shared lock, which keeps a writer in rollback-journal mode out, and a writer in log mode is
// known by its shared-memory file: there must be none, nor a log with rows, before and after
// the copy (while the shared lock is held, such a writer cannot remove them). A process that may
// write the file (alone) takes SQLite's exclusive lock instead, which no connection in log mode
// leaves it while open: a shared-memory file beside it is then one left behind. A copy of the
// same file still held by another connection is shared while the file, as stat sees it, is
// unchanged: the file is copied once, not at every open.
ReadCopy takeReadCopy(const std::string& path, bool alone, std::shared_ptr<HeldCopy>& copy, const char* source);

// The user's runtime folder, else the temporary folder; without a trailing "/".
std::string scratchFolder();

} // namespace dao::detail
