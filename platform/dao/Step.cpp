/*
 * Steps a prepared statement after clearing the upper AVX halves with vzeroupper. The AVX check
 * runs once per process; builds for other processors just call sqlite3_step.
 */
#include "Step.h"

#include <sqlite3.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace dao::detail {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// The target attribute allows this one function to use an AVX instruction without building the
// whole file for AVX.
__attribute__((target("avx"))) void clearUpperHalves()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}
#endif

} // namespace

int step(sqlite3_stmt* stmt)
{
#if defined(__x86_64__) || defined(__i386__)
    if (hasAvx())
        clearUpperHalves();
#endif
    return sqlite3_step(stmt);
}

} // namespace dao::detail
