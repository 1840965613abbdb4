// A call whose own failure counts for nothing: told already, undone by what failed before it,
// or an answer ("not there") rather than a failure.
#pragma once

#include <dao/Dao.h>

namespace kpw {

// Runs stap; its failure is dropped and what dao::LastError() held before it stays, so an
// earlier refusal is still the one reported. The result tells whether it succeeded.
template <typename Stap>
bool ZonderEigenFout(Stap&& stap)
{
    dao::FirstFailure eigen;
    if (stap())
        return true;
    eigen.Forget();
    return false;
}

} // namespace kpw
