// Scratch folder and files of the fuzz targets.
#include "InvoerBestand.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

namespace {

// Keeps one scratch folder per process, named after the process id, under /dev/shm or else the
// system's temporary folder. scratch() makes it on first use, and all its files are removed when
// statics are destroyed at normal exit. The free functions place, write and remove files by name
// in it.
class ScratchMap {
public:
    ScratchMap()
    {
        std::error_code ec;
        std::filesystem::path basis = "/dev/shm";
        if (!std::filesystem::is_directory(basis, ec))
            basis = std::filesystem::temp_directory_path(ec);
        m_pad = basis / ("kpw-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_pad, ec);
        // The process aborts if the folder cannot be made, since every target writes its input
        // there.
        if (ec) {
            std::fprintf(stderr, "scratch folder %s cannot be made\n", m_pad.c_str());
            std::abort();
        }
    }
    ~ScratchMap()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_pad, ec);
    }
    const std::filesystem::path& pad() const { return m_pad; }

private:
    std::filesystem::path m_pad;
};

const ScratchMap& scratch()
{
    static const ScratchMap map;
    return map;
}

} // namespace

std::string scratchPad(const std::string& naam)
{
    return (scratch().pad() / naam).string();
}

std::string schrijfInvoer(const std::string& naam, std::string_view bytes)
{
    const std::string pad = scratchPad(naam);
    std::FILE* f = std::fopen(pad.c_str(), "wb");
    // A short write or a failed close also aborts, so a partly written input never reaches a
    // reader.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "scratch file %s cannot be written\n", pad.c_str());
        std::abort();
    }
    return pad;
}

void verwijderInvoer(const std::string& naam)
{
    std::error_code ec;
    std::filesystem::remove(scratchPad(naam), ec);
}

} // namespace fuzz
