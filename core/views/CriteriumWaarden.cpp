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
                if (i + 1 == t.size() || t[i + 1] == ';')
                    return {std::move(waarde), i + 1};
                break;
            }
        }
    }
    const std::size_t eind = std::min(t.find(';', begin), t.size());
    return {std::string(t.substr(begin, eind - begin)), eind};
}

bool isBlanco(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> CriteriumWaarden::Lees(std::string_view sTekst, bool bMetLaatste)
{
    std::vector<std::string> waarden;
    if (sTekst.empty())
        return waarden;
    std::size_t begin = 0;
    for (;;) {
        Deel d = leesDeel(sTekst, begin);
        if (d.eind >= sTekst.size()) {
            if (bMetLaatste)
                waarden.push_back(std::move(d.waarde));
            return waarden;
        }
        waarden.push_back(std::move(d.waarde));
        begin = d.eind + 1;
    }
}

std::string CriteriumWaarden::Schrijf(std::string_view sWaarde)
{
    const bool quotes = sWaarde.find(';') != std::string_view::npos
        || (!sWaarde.empty() && (sWaarde.front() == '"' || isBlanco(sWaarde.front()) || isBlanco(sWaarde.back())));
    if (!quotes)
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
