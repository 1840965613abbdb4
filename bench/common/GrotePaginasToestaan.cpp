// Large pages allowed or refused for the process; see GrotePaginasToestaan.h.
#include "GrotePaginasToestaan.h"

#include <sys/prctl.h>

namespace meting {

bool staGrotePaginasToe(bool toe)
{
    return ::prctl(PR_SET_THP_DISABLE, toe ? 0 : 1, 0, 0, 0) == 0;
}

} // namespace meting
