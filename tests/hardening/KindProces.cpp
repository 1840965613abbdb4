// Forking, watching and killing an import process.
#include "KindProces.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives 0 when stat fails, so a log that does not exist yet counts as empty.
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

bool doorSigkill(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The read position of the child's open descriptor on the file, or -1 while it has none.
long long leesPositie(pid_t kind, const fs::path& bestand)
{
    // Walks the child's /proc fd links for one that resolves to the file and reads the "pos:" line
    // of its fdinfo; if the child is gone the iteration fails quietly and -1 comes back.
    const std::string map = "/proc/" + std::to_string(kind);
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator(map + "/fd", ec)) {
        if (fs::read_symlink(fd.path(), ec) != bestand || ec)
            continue;
        std::ifstream info(map + "/fdinfo/" + fd.path().filename().string());
        std::string sleutel;
        long long positie = -1;
        if (info >> sleutel >> positie && sleutel == "pos:")
            return positie;
    }
    return -1;
}

} // namespace

Onderbreking onderbreek(const std::function<int()>& werk, const Moment& moment, std::chrono::seconds limiet)
{
    const pid_t kind = ::fork();
    if (kind < 0)
        return {false, "fork failed"};
    // _exit ends the child with werk's result without running the exit handlers or static
    // destructors it inherited from the parent.
    if (kind == 0)
        ::_exit(werk());

    const auto begin = std::chrono::steady_clock::now();
    auto ms = [&] {
        const auto verstreken = std::chrono::steady_clock::now() - begin;
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(verstreken).count()) + " ms";
    };
    int status = 0;
    for (;;) {
        if (::waitpid(kind, &status, WNOHANG) == kind) {
            // A child that ended on its own counts as interrupted only when no moment was given
            // and it died by SIGKILL, i.e. killed itself.
            if (!moment && doorSigkill(status))
                return {true, "the child killed itself at its moment after " + ms()};
            return {false, "the import " + beschrijf(status) + " after " + ms() + " before it could be interrupted"};
        }
        // Checks the moment, then the time limit; passing the limit kills the child too, but
        // reports it as not interrupted because nu stays false.
        const bool nu = moment && moment(kind);
        if (nu || std::chrono::steady_clock::now() - begin > limiet) {
            ::kill(kind, SIGKILL);
            ::waitpid(kind, &status, 0);
            return {nu && doorSigkill(status),
                    (nu ? "killed at its moment after " : "given up after ") + ms() + "; the child " + beschrijf(status)};
        }
        // Polls about once a millisecond, so a watched moment is caught within a few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int voerUitInKind(const std::function<int()>& werk)
{
    const pid_t kind = ::fork();
    if (kind < 0)
        return -1;
    if (kind == 0)
        ::_exit(werk());
    int status = 0;
    ::waitpid(kind, &status, 0);
    // A child ended by a signal, such as one that called sterf, gives -1, as does a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Moment zodraGroter(std::string pad, off_t drempel)
{
    // The process id is ignored; only the file's size matters.
    return [pad = std::move(pad), drempel](pid_t) { return grootte(pad) >= drempel; };
}

Moment zodraGelezen(std::string pad, double deel)
{
    // canonical makes the path match the resolved targets of the /proc fd links. The threshold is
    // fixed now: a 10,000,000-byte file with deel 0.5 gives 5,000,000.
    const fs::path bestand = fs::canonical(pad);
    const auto drempel = static_cast<long long>(static_cast<double>(grootte(pad)) * deel);
    return [bestand, drempel](pid_t kind) { return leesPositie(kind, bestand) >= drempel; };
}
