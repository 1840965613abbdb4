// Writes a synthetic payroll file: genereer_loonbestand <file> [employees] [pay periods] [version].
#include "LoonGenerator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file> [employees] [pay periods] [version]\n", argv[0]);
        return 2;
    }
    LoonBestandOpties opties;
    if (argc > 2)
        opties.werknemers = std::stoi(argv[2]);
    if (argc > 3)
        opties.perioden = std::stoi(argv[3]);
    if (argc > 4)
        opties.versie = argv[4];
    const long long rijen = schrijfLoonbestand(argv[1], opties);
    std::printf("%s: %d employees, %lld rows when loaded\n", argv[1], opties.werknemers, rijen);
    return 0;
}
