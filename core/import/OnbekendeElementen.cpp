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

// One parsed line of the count; naam points into the string given to perNaam, so a Telling must
// not outlive that text.
struct Telling {
    std::string_view naam;
    std::int64_t aantal = 0;
    bool minstens = false;      // the loader knows a lower bound only
};

// from_chars stops at the first character that is no digit, so a trailing "+" is ignored; text
// that does not start with a number leaves the value at 0.
std::int64_t getal(std::string_view tekst)
{
    std::int64_t waarde = 0;
    std::from_chars(tekst.data(), tekst.data() + tekst.size(), waarde);
    return waarde;
}

QString regel(const Telling& t)
{
    return QString::fromUtf8(t.naam.data(), static_cast<qsizetype>(t.naam.size()))
        + (t.minstens ? QStringLiteral(" (minstens ") : QStringLiteral(" ("))
        + QString::number(t.aantal) + QStringLiteral(" keer)");
}

// The closing line for the names from `vanaf` on and the elements whose names were not kept.
QString restRegel(const std::vector<Telling>& namen, std::size_t vanaf, std::int64_t nietBewaard)
{
    std::int64_t keren = 0;
    for (std::size_t i = vanaf; i < namen.size(); ++i)
        keren += namen[i].aantal;
    // aantal is the number of names not listed; with none left, only the unkept part is written,
    // as in "... en nog 7 elementen waarvan de naam niet is bewaard".
    const std::size_t aantal = namen.size() - vanaf;
    QString rest = QStringLiteral("... en nog ");
    if (aantal > 0) {
        rest += QString::number(aantal) + (aantal == 1 ? QStringLiteral(" andere naam (") : QStringLiteral(" andere namen ("))
            + QString::number(keren) + QStringLiteral(" keer)");
    }
    if (nietBewaard > 0) {
        rest += (aantal > 0 ? QStringLiteral(" en ") : QString()) + QString::number(nietBewaard)
            + QStringLiteral(" elementen waarvan de naam niet is bewaard");
    }
    return rest;
}

QString lijst(const std::vector<Telling>& namen, std::size_t maximum, std::int64_t nietBewaard)
{
    // The closing line is added only when names were cut off or some elements lost their names, so
    // a complete list ends on its last name.
    const std::size_t getoond = std::min(namen.size(), maximum);
    QStringList regels;
    regels.reserve(static_cast<qsizetype>(getoond) + 1);
    for (std::size_t i = 0; i < getoond; ++i)
        regels << regel(namen[i]);
    if (getoond < namen.size() || nietBewaard > 0)
        regels << restRegel(namen, getoond, nietBewaard);
    return regels.join(QStringLiteral("\r\n"));
}

} // namespace

OnbekendeElementen::Melding OnbekendeElementen::perNaam(const std::string& telling)
{
    std::vector<Telling> namen;
    std::int64_t nietBewaard = 0;
    for (std::string_view rest = telling; !rest.empty();) {
        // A last line without a newline runs to the end of the text; clamping einde + 1 to the
        // size keeps remove_prefix in range, and an empty line reads as a count of 0.
        const std::size_t einde = std::min(rest.find('\n'), rest.size());
        const std::string_view lijn = rest.substr(0, einde);
        rest.remove_prefix(std::min(einde + 1, rest.size()));
        const std::size_t tab = lijn.find('\t');
        // A line without a tab counts elements whose names were not kept; several such lines add
        // up.
        if (tab == std::string_view::npos) {
            nietBewaard += getal(lijn);
        } else {
            const std::string_view aantal = lijn.substr(0, tab);
            // The count before the tab marks a lower bound by a trailing "+": "12+\tfoo" gives
            // foo, 12, minstens.
            namen.push_back({lijn.substr(tab + 1), getal(aantal), aantal.ends_with('+')});
        }
    }

    // Few enough names and none lost: the text lists them in the order first met, and the details
    // stay empty.
    if (namen.size() <= static_cast<std::size_t>(kMaxNamen) && nietBewaard == 0)
        return {lijst(namen, namen.size(), 0), {}};

    std::int64_t totaal = nietBewaard;
    for (const Telling& t : namen)
        totaal += t.aantal;
    // Equal counts keep the order first met.
    std::stable_sort(namen.begin(), namen.end(), [](const Telling& a, const Telling& b) { return a.aantal > b.aantal; });
    // The text promises every name in the details only when all of them fit within kMaxDetails and
    // none were lost.
    const bool alleInDetails = namen.size() <= static_cast<std::size_t>(kMaxDetails) && nietBewaard == 0;
    const QString tekst = lijst(namen, kMaxNamen, nietBewaard) + QStringLiteral("\r\n\r\nIn totaal ")
        + QString::number(totaal) + QStringLiteral(" elementen met ")
        + (nietBewaard > 0 ? QStringLiteral("minstens ") : QString())
        + QString::number(namen.size()) + QStringLiteral(" verschillende namen; ")
        + (alleInDetails ? QStringLiteral("de details noemen elke naam met zijn aantal.")
                         : QStringLiteral("de details noemen de vaakst overgeslagen namen met hun aantal."));
    // The details come from the same count-sorted list, cut at kMaxDetails and closed with the
    // same kind of rest line.
    return {tekst, lijst(namen, kMaxDetails, nietBewaard)};
}

} // namespace kpw
