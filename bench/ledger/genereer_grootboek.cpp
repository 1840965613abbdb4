// Writes a synthetic ledger XML file: genereer_grootboek <lines> <file> [latin1]; with latin1
// the file declares ISO-8859-1 and its descriptions carry accented letters.
#include "GrootboekGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool latin1 = argc == 4 && std::strcmp(argv[3], "latin1") == 0;
    if (argc != 3 && !latin1) {
        std::fprintf(stderr, "usage: %s <lines> <file> [latin1]\n", argv[0]);
        return 2;
    }
    const long regels = std::strtol(argv[1], nullptr, 10);
    const long long grootte = GrootboekGenerator().Schrijf(argv[2], regels, latin1);
    if (grootte < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%ld lines, %lld bytes\n", regels, grootte);
    return 0;
}
