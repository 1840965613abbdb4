// Whether another copy of the program is running. Two locks tell: the program's single-instance
// lock file ("Kalpawerk.lock" in the user's runtime folder, the file the launcher takes), and a
// lock file of the same name in the data folder, so that one data folder has one program also
// when a second copy runs with another runtime folder. A lock held by this process (the
// launcher's) does not count, nor does one whose process is gone or whose id now belongs to
// another program or came from an earlier boot, also when it cannot be removed; a lock that
// nobody holds is taken for as long as this object lives.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kpw {

class VorigeInstantie {
public:
    // True when another live process holds the runtime folder's lock.
    [[nodiscard]] bool andereActief();
    // True when another live process holds the lock in the data folder (beside the working
    // databases, gDataPad). A folder where no lock can be made (not writable, no room) tells
    // nothing: false, and opening its databases will say what is wrong.
    [[nodiscard]] bool andereActiefInDataMap();

private:
    std::unique_ptr<QLockFile> m_slot;
    std::unique_ptr<QLockFile> m_mapSlot;
};

} // namespace kpw
