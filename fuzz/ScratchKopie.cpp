// Fresh copies of a scratch database for the load targets.
#include "ScratchKopie.h"

#include "InvoerBestand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

ScratchKopie::ScratchKopie(const std::string& naam, const std::function<std::string(const std::string& pad)>& maak)
    : m_origineel(scratchPad("origineel-" + naam)), m_kopie(scratchPad(naam))
{
    if (const std::string fout = maak(m_origineel); !fout.empty()) {
        std::fprintf(stderr, "scratch database %s: %s\n", naam.c_str(), fout.c_str());
        std::abort();
    }
}

std::string ScratchKopie::verse() const
{
    std::error_code ec;
    std::filesystem::remove(m_kopie + "-wal", ec);
    std::filesystem::remove(m_kopie + "-shm", ec);
    // libFuzzer's timer signal can interrupt the copy; it is simply tried again.
    do {
        ec.clear();
        std::filesystem::copy_file(m_origineel, m_kopie, std::filesystem::copy_options::overwrite_existing, ec);
    } while (ec == std::errc::interrupted);
    if (ec) {
        std::fprintf(stderr, "scratch database cannot be copied: %s\n", ec.message().c_str());
        std::abort();
    }
    return m_kopie;
}

} // namespace fuzz
