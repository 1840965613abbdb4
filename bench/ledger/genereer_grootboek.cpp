// Writes a synthetic ledger XML file: genereer_grootboek <lines> <file> [latin1] [compact];
// with latin1 the file declares ISO-8859-1 and its descriptions carry accented letters, with
// compact it has no line breaks or indentation.
#include "Argumenten.h"
#include "GrootboekGenerator.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool latin1 = false;
    bool compact = false;
    const auto regels = argc >= 3 ? meting::geheelGetal(argv[1], 1) : std::nullopt;
    bool goed = regels && !meting::isOptie(argv[2]);
    for (int i = 3; i < argc; ++i) {
        latin1 = latin1 || std::strcmp(argv[i], "latin1") == 0;
        compact = compact || std::strcmp(argv[i], "compact") == 0;
        goed = goed && (std::strcmp(argv[i], "latin1") == 0 || std::strcmp(argv[i], "compact") == 0);
    }
    if (!goed) {
        std::fprintf(stderr, "usage: %s <lines> <file> [latin1] [compact]\n", argv[0]);
        return 2;
    }
    const auto opmaak = compact ? GrootboekGenerator::Opmaak::Compact : GrootboekGenerator::Opmaak::Ingesprongen;
    const long long grootte = GrootboekGenerator().Schrijf(
        argv[2], *regels, latin1 ? GrootboekGenerator::Codering::Latin1 : GrootboekGenerator::Codering::Utf8, opmaak);
    if (grootte < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%ld lines, %lld bytes\n", *regels, grootte);
    return 0;
}
