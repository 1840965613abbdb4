// The single-instance lock of the program: a lock file in the user's runtime folder, held for
// the life of the process. A second copy finds it held by a live process and is refused.
// The main window checks the same file (it must not count this process's own lock).
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

class InstantieSlot {
public:
    // Path of the lock file: "<runtime folder>/Kalpawerk.lock".
    static QString pad();

    // Takes the lock when it can; false only when another live process holds it.
    [[nodiscard]] bool neem();

private:
    std::unique_ptr<QLockFile> m_slot;
};
