// Reading and writing the values of a criterion text; see CriteriumWaarden.h.
#include "CriteriumWaarden.h"

#include <algorithm>
#include <cstddef>

namespace kpw {
namespace {

struct Deel {
    std::string waarde;
    std::size_t eind = 0;       // the index of the ";" behind the part, or the text's size
};

bool isBlanco(char c)
{
    return c == ' ' || c == '\t';
}

bool moetQuotes(std::string_view w)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";      // QString drops it from a text's front
    return w.find(';') != std::string_view::npos || w == CriteriumWaarden::kLeeg
        || (!w.empty() && (w.front() == '"' || isBlanco(w.front()) || isBlanco(w.back()) || w.starts_with(bom)));
}

// The part that starts at `begin`: a quoted value counts only when its closing quote is
// followed by ";" or the end; anything else is taken as typed, up to the next ";".
Deel leesDeel(std::string_view t, std::size_t begin)
{
    if (begin < t.size() && t[begin] == '"') {
        std::string waarde;
        for (std::size_t i = begin + 1; i < t.size(); ++i) {
            if (t[i] != '"') {
                waarde += t[i];
            } else if (i + 1 < t.size() && t[i + 1] == '"') {
                waarde += '"';
                ++i;
            } else {
                // Only the form that Schrijf gives counts as quoted.
                if ((i + 1 == t.size() || t[i + 1] == ';') && moetQuotes(waarde))
                    return {std::move(waarde), i + 1};
                break;
            }
        }
    }
    const std::size_t eind = std::min(t.find(';', begin), t.size());
    return {std::string(t.substr(begin, eind - begin)), eind};
}

} // namespace

std::vector<std::string> CriteriumWaarden::Delen(std::string_view sTekst, bool bMetLaatste)
{
    std::vector<std::string> delen;
    if (sTekst.empty())
        return delen;
    std::size_t begin = 0;
    for (;;) {
        const Deel d = leesDeel(sTekst, begin);
        if (d.eind >= sTekst.size() && !bMetLaatste)
            return delen;
        delen.emplace_back(sTekst.substr(begin, d.eind - begin));
        if (d.eind >= sTekst.size())
            return delen;
        begin = d.eind + 1;
    }
}

std::vector<std::string> CriteriumWaarden::Lees(std::string_view sTekst, bool bMetLaatste)
{
    std::vector<std::string> waarden;
    for (const std::string& deel : Delen(sTekst, bMetLaatste))
        waarden.push_back(Waarde(deel));
    return waarden;
}

bool CriteriumWaarden::IsLeeg(std::string_view sDeel)
{
    return sDeel == kLeeg;
}

std::string CriteriumWaarden::Schrijf(std::string_view sWaarde)
{
    if (!moetQuotes(sWaarde))
        return std::string(sWaarde);
    std::string uit = "\"";
    for (const char c : sWaarde)
        uit += c == '"' ? std::string("\"\"") : std::string(1, c);
    return uit + '"';
}

std::string CriteriumWaarden::Waarde(std::string_view sDeel)
{
    Deel d = leesDeel(sDeel, 0);
    return d.eind == sDeel.size() ? std::move(d.waarde) : std::string(sDeel);
}

std::string CriteriumWaarden::EersteDeel(std::string_view sTekst)
{
    return std::string(sTekst.substr(0, leesDeel(sTekst, 0).eind));
}

} // namespace kpw
