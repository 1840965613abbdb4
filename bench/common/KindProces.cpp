// A step in a forked child; see KindProces.h. The child sends its time through a pipe and
// ends without running the parent's exit handlers.
#include "KindProces.h"

#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace meting {

std::optional<KindPiek> inKind(const std::function<double()>& stap)
{
    int pijp[2];
    if (::pipe(pijp) != 0)
        return std::nullopt;
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(pijp[0]);
        double tijd = -1;
        try {
            tijd = stap();
        } catch (...) {
        }
        const bool geschreven = ::write(pijp[1], &tijd, sizeof tijd) == static_cast<ssize_t>(sizeof tijd);
        std::_Exit(geschreven && tijd >= 0 ? 0 : 1);
    }
    ::close(pijp[1]);
    double tijd = -1;
    if (kind < 0 || ::read(pijp[0], &tijd, sizeof tijd) != static_cast<ssize_t>(sizeof tijd))
        tijd = -1;
    ::close(pijp[0]);
    int status = 0;
    rusage gebruik{};
    if (kind < 0 || ::wait4(kind, &status, 0, &gebruik) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || tijd < 0)
        return std::nullopt;
    return KindPiek{tijd, static_cast<double>(gebruik.ru_maxrss) / 1024.0};
}

} // namespace meting
