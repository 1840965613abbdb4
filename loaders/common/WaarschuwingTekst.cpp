// The bounded warning text of the loaders.
#include "WaarschuwingTekst.h"

namespace {
std::string slotRegel(int overige)
{
    return "... en nog " + std::to_string(overige) + " overgeslagen elementen";
}
} // namespace

void voegWaarschuwingToe(std::string& tekst, int nummer, std::initializer_list<std::string_view> delen)
{
    if (nummer <= kMaxWaarschuwingen) {
        for (const auto deel : delen)
            tekst.append(deel);
        return;
    }
    const int overige = nummer - kMaxWaarschuwingen;
    if (overige > 1)
        tekst.resize(tekst.size() - slotRegel(overige - 1).size());
    tekst.append(slotRegel(overige));
}
