// Who holds a lock file that could not be taken. A lock whose process is gone (same host, no such
// process) is no lock, also where it cannot be removed (a folder that became read-only after the
// program was killed); nor is one written before the machine last started, or one whose process
// id now belongs to another program; a lock that could not be made at all (no room, no write
// access) tells nothing either. Only a live process of the program the lock names, on this host
// in this boot, or any process on another host, holds it.
#pragma once

class QLockFile;

namespace ui {

// After a tryLock of lock that failed: true when a live process (this one included) holds it.
bool heldByLiveProcess(const QLockFile& lock);

} // namespace ui
