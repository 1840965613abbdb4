// Running an import in a child process and killing it at a chosen moment: the child is forked,
// runs its work and ends; the parent watches it and sends SIGKILL once the moment has come. A
// moment only the child can see (inside the database engine, between two steps of its own) the
// child marks by killing itself.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

struct Onderbreking {
    bool gedood = false;        // the child ended by SIGKILL at its moment, not on its own
    std::string verloop;        // how it went, for failure messages
};

// Polled by the parent every millisecond with the child's process id.
using Moment = std::function<bool(pid_t kind)>;

// Forks; the child runs werk and ends with its result. The parent kills the child once moment
// holds (an empty moment: the child kills itself), or gives up after limiet.
Onderbreking onderbreek(const std::function<int()>& werk, const Moment& moment, std::chrono::seconds limiet);

// Runs werk in a child process to its end; its exit code, or -1 when it did not exit.
int voerUitInKind(const std::function<int()>& werk);

// The moment the file (a database's write-ahead log, which fills with an import's uncommitted
// pages) holds at least drempel bytes.
Moment zodraGroter(std::string pad, off_t drempel);

// The moment the child has read the file up to at least the given part of its size.
Moment zodraGelezen(std::string pad, double deel);
