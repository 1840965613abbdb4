// Skipped element names, each once with its count; see OnbekendeElementen.h.
#include "OnbekendeElementen.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kpw {
namespace {

struct Telling {
    std::string_view naam;
    std::int64_t aantal = 0;
};

std::int64_t getal(std::string_view tekst)
{
    std::int64_t waarde = 0;
    std::from_chars(tekst.data(), tekst.data() + tekst.size(), waarde);
    return waarde;
}

QString regel(const Telling& t)
{
    return QString::fromUtf8(t.naam.data(), static_cast<qsizetype>(t.naam.size())) + QStringLiteral(" (")
        + QString::number(t.aantal) + QStringLiteral(" keer)");
}

} // namespace

QString OnbekendeElementen::perNaam(const std::string& telling)
{
    std::vector<Telling> namen;
    std::int64_t nietBewaard = 0;
    for (std::string_view rest = telling; !rest.empty();) {
        const std::size_t einde = std::min(rest.find('\n'), rest.size());
        const std::string_view lijn = rest.substr(0, einde);
        rest.remove_prefix(std::min(einde + 1, rest.size()));
        const std::size_t tab = lijn.find('\t');
        if (tab == std::string_view::npos)
            nietBewaard += getal(lijn);
        else
            namen.push_back({lijn.substr(tab + 1), getal(lijn.substr(0, tab))});
    }

    QStringList regels;
    if (namen.size() <= static_cast<std::size_t>(kMaxNamen) && nietBewaard == 0) {
        for (const Telling& t : namen)
            regels << regel(t);
        return regels.join(QStringLiteral("\r\n"));
    }
    // Equal counts keep the order first met.
    std::stable_sort(namen.begin(), namen.end(), [](const Telling& a, const Telling& b) { return a.aantal > b.aantal; });
    const std::size_t getoond = std::min(namen.size(), static_cast<std::size_t>(kMaxNamen));
    std::int64_t overigeKeren = nietBewaard;
    for (std::size_t i = 0; i < namen.size(); ++i) {
        if (i < getoond)
            regels << regel(namen[i]);
        else
            overigeKeren += namen[i].aantal;
    }
    const QString andere = QString::number(namen.size() - getoond) + QStringLiteral(" andere namen (")
        + QString::number(overigeKeren) + QStringLiteral(" keer)");
    regels << (nietBewaard > 0 ? QStringLiteral("... en nog meer dan ") : QStringLiteral("... en nog ")) + andere;
    return regels.join(QStringLiteral("\r\n"));
}

} // namespace kpw
