// The key filter of input fields.
#include "FilterToets.h"

#include <initializer_list>
#include <utility>

namespace kpw {
namespace {

using Bereik = std::pair<int, int>;

// True when toets lies in any of the inclusive ranges; an empty list gives false. For example 45
// against {{40, 58}} gives true.
bool binnen(int toets, std::initializer_list<Bereik> bereiken)
{
    for (const auto& [van, tot] : bereiken) {
        if (toets >= van && toets <= tot)
            return true;
    }
    return false;
}

constexpr int kMin = 45;      // "-"
constexpr int kPunt = 46;     // "."
constexpr int kKomma = 44;    // ","
constexpr int kPuntKomma = 59; // ";"

} // namespace

int FilterToets(const std::string& sVeldCode, int nToets, bool bGeenMin)
{
    const int t = nToets;
    // Codes 8 and 16 pass unchanged in every kind, before any range is checked.
    if (t == 8 || t == 16)
        return nToets;
    // Starts true, so a field kind matched by none of the branches accepts every key.
    bool door = true;
    if (sVeldCode == "C")
        door = binnen(t, {{32, 32}, {40, 58}, {60, 90}, {97, 122}, {22, 22}});
    else if (sVeldCode == "Q")
        door = binnen(t, {{32, 32}, {40, 58}, {60, 90}, {97, 122}});
    else if (sVeldCode == "Q+")
        door = binnen(t, {{32, 32}, {40, 46}, {48, 58}, {60, 90}, {97, 122}});
    else if (sVeldCode == "C-")
        door = binnen(t, {{48, 58}, {65, 90}, {97, 122}});
    else if (sVeldCode == "N0")
        door = binnen(t, {{48, 57}}) || (t == kMin && !bGeenMin);
    else if (sVeldCode == "N") {
        // A typed "." returns "," before the minus test, so bGeenMin never affects it.
        if (t == kPunt)
            return kKomma;
        door = binnen(t, {{48, 57}, {kKomma, kKomma}}) || (t == kMin && !bGeenMin);
    } else if (sVeldCode == "D")
        door = binnen(t, {{48, 57}, {kMin, kMin}});
    else if (sVeldCode == "T")
        door = t != kPuntKomma;
    else if (sVeldCode == "B")
        door = binnen(t, {{48, 57}, {kKomma, kPunt}});
    // A refused key gives 0. An accepted one keeps its own code.
    return door ? nToets : 0;
}

} // namespace kpw
