// Writes a synthetic payroll file: genereer_loonbestand <file> [employees] [pay periods] [version].
#include "Argumenten.h"
#include "LoonGenerator.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The options the arguments give; none when one is not understood.
bool leesOpties(int argc, char** argv, LoonBestandOpties& opties)
{
    // Takes the file path and up to three optional values; fewer or more arguments are refused.
    if (argc < 2 || argc > 5)
        return false;
    // Any argument that meting::isOptie recognises is refused, so a flag is never read as the path
    // or as a count.
    for (int i = 1; i < argc; ++i) {
        if (meting::isOptie(argv[i]))
            return false;
    }
    // Counts not given keep the values opties already holds; a given one goes through
    // meting::geheelGetal, whose empty result means it was not understood.
    const auto werknemers = argc > 2 ? meting::geheelGetal(argv[2], 1) : opties.werknemers;
    const auto perioden = argc > 3 ? meting::geheelGetal(argv[3], 1) : opties.perioden;
    // Counts above INT_MAX are refused because LoonBestandOpties holds them as int.
    if (!werknemers || !perioden || *werknemers > INT_MAX || *perioden > INT_MAX)
        return false;
    opties.werknemers = static_cast<int>(*werknemers);
    opties.perioden = static_cast<int>(*perioden);
    if (argc > 4)
        opties.versie = argv[4];
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    LoonBestandOpties opties;
    if (!leesOpties(argc, argv, opties)) {
        std::fprintf(stderr, "usage: %s <file> [employees] [pay periods] [version]\n", argv[0]);
        return 2;
    }
    // The count comes from schrijfLoonbestand's arithmetic, not from reading the written file
    // back.
    const long long rijen = schrijfLoonbestand(argv[1], opties);
    std::printf("%s: %d employees, %lld rows when loaded\n", argv[1], opties.werknemers, rijen);
    return 0;
}
