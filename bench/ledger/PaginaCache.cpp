// Dropping a file from the page cache, and checking that it went.
#include "PaginaCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace meting {
namespace {

// The share of the file's pages that the page cache holds; 1 when it cannot be told.
double deelInCache(int fd, std::size_t lengte)
{
    if (lengte == 0)
        return 0;
    void* kaart = ::mmap(nullptr, lengte, PROT_READ, MAP_SHARED, fd, 0);
    if (kaart == MAP_FAILED)
        return 1;
    const long pagina = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> aanwezig((lengte + pagina - 1) / pagina);
    double deel = 1;
    if (::mincore(kaart, lengte, aanwezig.data()) == 0) {
        std::size_t inCache = 0;
        for (const unsigned char a : aanwezig)
            inCache += a & 1;
        deel = static_cast<double>(inCache) / static_cast<double>(aanwezig.size());
    }
    ::munmap(kaart, lengte);
    return deel;
}

} // namespace

bool haalUitPaginaCache(const std::string& pad)
{
    const int fd = ::open(pad.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    // Dirty pages cannot be dropped: they are written out first.
    const bool gedaan = ::fstat(fd, &info) == 0 && ::fdatasync(fd) == 0
        && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0
        && deelInCache(fd, static_cast<std::size_t>(info.st_size)) <= 0.01;
    ::close(fd);
    return gedaan;
}

} // namespace meting
