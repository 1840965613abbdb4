// Forking, watching and killing an import process.
#include "KindProces.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

off_t grootte(const std::string& pad)
{
    struct stat info {};
    return ::stat(pad.c_str(), &info) == 0 ? info.st_size : 0;
}

std::string beschrijf(int status)
{
    if (WIFEXITED(status))
        return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "ended with status " + std::to_string(status);
}

} // namespace

Onderbreking onderbreekTijdensSchrijven(const std::function<int()>& werk, const std::string& waakPad,
                                        off_t drempel, std::chrono::seconds limiet)
{
    const pid_t kind = ::fork();
    if (kind < 0)
        return {false, "fork failed"};
    if (kind == 0)
        ::_exit(werk());

    const auto begin = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        if (::waitpid(kind, &status, WNOHANG) == kind)
            return {false, "the import " + beschrijf(status) + " before it could be interrupted"};
        const off_t nu = grootte(waakPad);
        const auto verstreken = std::chrono::steady_clock::now() - begin;
        if (nu >= drempel || verstreken > limiet) {
            ::kill(kind, SIGKILL);
            ::waitpid(kind, &status, 0);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(verstreken).count();
            const bool gedood = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && nu >= drempel;
            return {gedood, "killed after " + std::to_string(ms) + " ms with " + std::to_string(nu) + " bytes in "
                                + waakPad + "; the child " + beschrijf(status)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
