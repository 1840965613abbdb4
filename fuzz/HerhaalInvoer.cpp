// kpw_fuzz_replay: runs saved inputs (crash regressions and seed corpora) through a fuzz
// target in any build, so a fixed crash stays fixed without libFuzzer.
//
//   kpw_fuzz_replay <target> <file or folder>...
//
// Folders are read in name order; a folder that does not exist holds nothing. A crash ends
// the process, which is the failure CTest sees.
#include "FuzzDoelen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> invoerBestanden(const std::filesystem::path& pad)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(pad, ec))
        return std::filesystem::exists(pad, ec) ? std::vector{pad} : std::vector<std::filesystem::path>{};
    std::vector<std::filesystem::path> bestanden;
    for (const auto& item : std::filesystem::directory_iterator(pad, ec)) {
        if (item.is_regular_file(ec))
            bestanden.push_back(item.path());
    }
    std::sort(bestanden.begin(), bestanden.end());
    return bestanden;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
        return 2;
    }
    const std::string naam = argv[1];
    const auto doelen = fuzz::alleDoelen();
    const auto gevonden = std::find_if(doelen.begin(), doelen.end(), [&](const auto& d) { return d.naam == naam; });
    if (gevonden == doelen.end()) {
        std::fprintf(stderr, "unknown target %s\n", naam.c_str());
        return 2;
    }
    int aantal = 0;
    for (int i = 2; i < argc; ++i) {
        for (const auto& bestand : invoerBestanden(argv[i])) {
            std::ifstream in(bestand, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "%s\n", bestand.c_str());
            gevonden->doel(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++aantal;
        }
    }
    std::printf("%s: %d inputs replayed\n", naam.c_str(), aantal);
    return 0;
}
