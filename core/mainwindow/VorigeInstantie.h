// Whether another copy of the program is running: the program's single-instance lock file
// ("Kalpawerk.lock" in the user's runtime folder, the file the launcher takes) is held by
// another live process. A lock held by this process (the launcher's) does not count; when
// nobody holds it, this object takes it for as long as it lives.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kpw {

class VorigeInstantie {
public:
    // True when another live process holds the lock.
    [[nodiscard]] bool andereActief();

private:
    std::unique_ptr<QLockFile> m_slot;
};

} // namespace kpw
