// Writes a synthetic ledger XML file: genereer_grootboek <lines> <file>.
#include "GrootboekGenerator.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <lines> <file>\n", argv[0]);
        return 2;
    }
    const long regels = std::strtol(argv[1], nullptr, 10);
    const long long grootte = GrootboekGenerator().Schrijf(argv[2], regels);
    if (grootte < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%ld lines, %lld bytes\n", regels, grootte);
    return 0;
}
