// The bounded warning text of the loaders.
#include "WaarschuwingTekst.h"

#include <charconv>

namespace {

constexpr std::string_view kSlotBegin = "... en nog ";
constexpr std::string_view kSlotEinde = " overgeslagen elementen";

std::size_t cijfers(int getal)
{
    std::size_t aantal = 1;
    for (; getal >= 10; getal /= 10)
        ++aantal;
    return aantal;
}

} // namespace

void voegWaarschuwingToe(std::string& tekst, int nummer, std::initializer_list<std::string_view> delen)
{
    if (nummer <= kMaxWaarschuwingen) {
        for (const auto deel : delen)
            tekst.append(deel);
        return;
    }
    // Past the limit every skipped element comes here: the note's number is written over in
    // place, without a string of its own.
    const int overige = nummer - kMaxWaarschuwingen;
    if (overige > 1)
        tekst.resize(tekst.size() - kSlotBegin.size() - cijfers(overige - 1) - kSlotEinde.size());
    char getal[16];
    const auto uitkomst = std::to_chars(getal, getal + sizeof getal, overige);
    tekst.append(kSlotBegin).append(getal, uitkomst.ptr).append(kSlotEinde);
}
