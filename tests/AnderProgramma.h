// Another program on a database file, run as the helper anderprogramma in a process of its own
// (a forked child would share this process's SQLite bookkeeping of its locks): a writer that
// waits a short while for the file, and one that holds a read or the write lock of it.
#pragma once

#include "ProgrammaMap.h"

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kpwtest {

// How another program's write went.
enum class AndereSchrijver { Geschreven = 0, Geweigerd = 1, Mislukt = 2 };

inline pid_t startAnderProgramma(std::vector<std::string> argumenten, posix_spawn_file_actions_t* acties)
{
    argumenten.insert(argumenten.begin(), (programmaMap() / "anderprogramma").string());
    std::vector<char*> argv;
    for (std::string& a : argumenten)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], acties, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

inline int wachtOpAnderProgramma(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another program that waits at most wachtMs for the file and writes sql into it, committed.
inline AndereSchrijver schrijfAlsAnderProgramma(const std::string& pad, int wachtMs, const std::string& sql)
{
    const int code = wachtOpAnderProgramma(startAnderProgramma({"schrijf", pad, std::to_string(wachtMs), sql}, nullptr));
    return code == 0 ? AndereSchrijver::Geschreven : code == 1 ? AndereSchrijver::Geweigerd : AndereSchrijver::Mislukt;
}

// Another program holding a read (or the write lock) of the file from its construction: for
// houdMs, or (a negative houdMs) until laatLos(). holdt() is false when it could not take it.
class AnderProgramma {
public:
    enum Greep { Lezen, Schrijfslot };

    AnderProgramma(const std::string& pad, Greep greep, int houdMs)
    {
        int naarKind[2];
        int vanKind[2];
        if (::pipe2(naarKind, O_CLOEXEC) != 0)
            return;
        if (::pipe2(vanKind, O_CLOEXEC) != 0) {
            ::close(naarKind[0]);
            ::close(naarKind[1]);
            return;
        }
        posix_spawn_file_actions_t acties;
        posix_spawn_file_actions_init(&acties);
        posix_spawn_file_actions_adddup2(&acties, naarKind[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&acties, vanKind[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&acties, naarKind[1]);
        posix_spawn_file_actions_addclose(&acties, vanKind[0]);
        std::vector<std::string> argumenten{greep == Lezen ? "lees" : "schrijfslot", pad};
        if (houdMs >= 0)
            argumenten.push_back(std::to_string(houdMs));
        m_pid = startAnderProgramma(argumenten, &acties);
        posix_spawn_file_actions_destroy(&acties);
        ::close(naarKind[0]);
        ::close(vanKind[1]);
        m_schrijf = naarKind[1];
        // "klaar" once the read holds the file; nothing when it could not begin.
        char gelezen[6] = {};
        std::size_t n = 0;
        for (ssize_t r; n < sizeof gelezen && (r = ::read(vanKind[0], gelezen + n, sizeof gelezen - n)) > 0;)
            n += static_cast<std::size_t>(r);
        ::close(vanKind[0]);
        m_holdt = n == sizeof gelezen && std::string(gelezen, n) == "klaar\n";
    }
    ~AnderProgramma() { (void)laatLos(); }
    AnderProgramma(const AnderProgramma&) = delete;
    AnderProgramma& operator=(const AnderProgramma&) = delete;

    bool holdt() const { return m_holdt; }

    // Lets go of the file (at once, or when its time is up) and ends the program; its exit code.
    int laatLos()
    {
        if (m_schrijf >= 0) {
            ::close(m_schrijf);
            m_schrijf = -1;
        }
        const int code = wachtOpAnderProgramma(m_pid);
        m_pid = -1;
        return code;
    }

private:
    pid_t m_pid = -1;
    int m_schrijf = -1;
    bool m_holdt = false;
};

} // namespace kpwtest
