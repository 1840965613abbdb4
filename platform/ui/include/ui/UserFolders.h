// Where the program, the user and the shared data live: the folder of the running executable,
// the user's home folder and name, and a folder shared by all users. Each has a fallback, so
// none returns an empty text on a sane system. Paths come without a trailing "/".
#pragma once

#include <string>

namespace ui {

// Folder of the running executable (the program folder).
std::string programFolder();
// $HOME, else the home folder of the password entry, else "/".
std::string homeFolder();
// $USER, else $LOGNAME, else the name of the password entry, else empty.
std::string userName();
// "/var/lib/kalpawerk" when it exists, else the first folder of $XDG_DATA_DIRS, else
// "/usr/local/share".
std::string sharedDataFolder();
// The user's runtime folder, the temporary folder when there is none: for the program's lock
// and for scratch files, which never go into the data folder.
std::string runtimeFolder();
// The program's single-instance lock file, "Kalpawerk.lock" in runtimeFolder(). Launcher and
// main window must agree on it.
std::string instanceLockFile();

} // namespace ui
