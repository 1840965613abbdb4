// The rounding of a decimal text; see DecimaleAfronding.h.
#include "DecimaleAfronding.h"

#include <algorithm>
#include <cstring>

namespace {

bool isCijfer(char c)
{
    return c >= '0' && c <= '9';
}

// An optional "-", at least one digit, and perhaps a point with at least one digit behind it.
bool heeftVorm(const char* begin, const char* eind)
{
    const char* c = begin < eind && *begin == '-' ? begin + 1 : begin;
    const char* cijfers = c;
    while (c < eind && isCijfer(*c))
        ++c;
    if (c == cijfers)
        return false;
    if (c == eind)
        return true;
    if (*c != '.' || ++c == eind)
        return false;
    return std::all_of(c, eind, isCijfer);
}

} // namespace

char* rondDecimaleTekstAf(char* begin, char*& eind, int decimalen)
{
    if (decimalen < 0 || !heeftVorm(begin, eind))
        return nullptr;
    char* punt = std::find(begin, eind, '.');
    if (punt == eind) {
        if (decimalen > 0)
            *eind++ = '.';
    }
    const auto getypt = static_cast<int>(eind - punt - 1);
    if (getypt <= decimalen) {
        eind = std::fill_n(eind, decimalen - std::max(getypt, 0), '0');
        return begin;
    }
    const bool negatief = *begin == '-';
    const char* weg = punt + 1 + decimalen;          // the first digit that goes
    // A negative half goes up to the smaller magnitude: only more than a half goes away from 0.
    const bool meerDanHalf
        = *weg > '5' || (*weg == '5' && std::any_of(weg + 1, static_cast<const char*>(eind), [](char c) { return c != '0'; }));
    const bool omhoog = negatief ? meerDanHalf : *weg >= '5';
    eind = decimalen == 0 ? punt : punt + 1 + decimalen;
    if (!omhoog)
        return begin;
    // One unit of the last kept digit added to the magnitude, with a "0" in front for a carry.
    if (negatief) {
        *(begin - 1) = '-';
        *begin = '0';
    } else {
        *(begin - 1) = '0';
    }
    --begin;
    for (char* c = eind - 1; c >= begin; --c) {
        if (*c == '.' || *c == '-')
            continue;
        if (*c != '9') {
            ++*c;
            break;
        }
        *c = '0';
    }
    // The "0" in front stays only where the carry reached it.
    char* cijfers = begin + (negatief ? 1 : 0);
    if (*cijfers == '0' && cijfers + 1 < eind && cijfers[1] != '.') {
        std::memmove(cijfers, cijfers + 1, static_cast<std::size_t>(eind - cijfers - 1));
        --eind;
    }
    return begin;
}
