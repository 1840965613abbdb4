// Running an import in a child process and killing it while it writes: the child is forked,
// runs its work and ends; the parent watches a file grow (the database's write-ahead log,
// which fills with the import's uncommitted pages) and sends SIGKILL once it passes a size.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

struct Onderbreking {
    bool gedood = false;        // the child ended by our SIGKILL, not on its own
    std::string verloop;        // how it went, for failure messages
};

// Forks; the child runs werk and ends with its result. The parent kills the child once the
// file waakPad holds at least drempel bytes, or gives up after limiet.
Onderbreking onderbreekTijdensSchrijven(const std::function<int()>& werk, const std::string& waakPad,
                                        off_t drempel, std::chrono::seconds limiet);
