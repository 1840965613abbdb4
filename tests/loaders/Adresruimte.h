// Address-space limits for the tests that show how a load or the window copes with little
// memory: the space the test process uses now, and whether AddressSanitizer (which reserves far
// more than any such limit allows) is built in.
#pragma once

#include <fstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMetAsan = true;
#else
inline constexpr bool kMetAsan = false;
#endif

inline long huidigAdresruimte()
{
    long paginas = 0;
    std::ifstream("/proc/self/statm") >> paginas;
    return paginas * ::sysconf(_SC_PAGESIZE);
}
