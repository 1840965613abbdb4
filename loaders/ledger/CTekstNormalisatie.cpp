// In-place normalisation of a ledger XML text, one block at a time. One pass over the bytes:
// a table says which bytes need a decision, and ordinary bytes are copied through the mapping
// of the current state (lower case inside a tag, unchanged outside).
#include "CTekstNormalisatie.h"

#include <array>
#include <cstring>

namespace {

constexpr std::size_t kCdataBegin = 9;      // "<![CDATA["

enum Soort : unsigned char { kGewoon, kWit, kHaak, kNul };

constexpr std::array<Soort, 256> kSoorten = [] {
    std::array<Soort, 256> s{};
    s[' '] = s['\t'] = s['\n'] = s['\r'] = kWit;
    s['<'] = s['>'] = kHaak;
    s[0] = kNul;
    return s;
}();

using Afbeelding = std::array<unsigned char, 256>;

constexpr Afbeelding kOngewijzigd = [] {
    Afbeelding a{};
    for (int c = 0; c < 256; ++c)
        a[c] = static_cast<unsigned char>(c);
    return a;
}();

constexpr Afbeelding kKleineLetters = [] {
    Afbeelding a = kOngewijzigd;
    for (int c = 'A'; c <= 'Z'; ++c)
        a[c] = static_cast<unsigned char>(c - 'A' + 'a');
    return a;
}();

bool isWit(char c)
{
    return kSoorten[static_cast<unsigned char>(c)] == kWit;
}

} // namespace

void CTekstNormalisatie::Verwerk(std::string& tekst, bool laatste)
{
    char* const begin = tekst.data();
    const char* const einde = begin + tekst.size();
    const char* const grens = laatste ? einde : (tekst.size() > kCdataBegin ? einde - kCdataBegin : begin);
    const char* r = begin + m_lees;
    char* w = begin + m_schrijf;
    const Afbeelding* afbeelding = m_inTag ? &kKleineLetters : &kOngewijzigd;
    while (r < grens) {
        const auto c = static_cast<unsigned char>(*r);
        const Soort soort = kSoorten[c];
        if (soort == kGewoon) {
            *w++ = static_cast<char>((*afbeelding)[c]);
            ++r;
            continue;
        }
        if (soort == kNul) {
            m_nulGevonden = true;
            break;
        }
        ++r;
        if (soort == kWit) {
            // A run cut by the previous block's end already has its blank.
            if (w == begin || w[-1] != ' ')
                *w++ = ' ';
            while (r < einde && isWit(*r))
                ++r;
            continue;
        }
        if (c == '<') {
            ++m_kleiner;
            if (!m_inCdata) {
                if (einde - (r - 1) >= static_cast<std::ptrdiff_t>(kCdataBegin)
                    && std::memcmp(r - 1, "<![CDATA[", kCdataBegin) == 0)
                    m_inCdata = true;
                else
                    m_inTag = true;
            }
        } else {
            ++m_groter;
            if (!m_inCdata)
                m_inTag = false;
            else if (w - begin >= 2 && w[-1] == ']' && w[-2] == ']')
                m_inCdata = false;
        }
        afbeelding = m_inTag ? &kKleineLetters : &kOngewijzigd;
        *w++ = static_cast<char>(c);
    }
    m_lees = static_cast<std::size_t>(r - begin);
    m_schrijf = static_cast<std::size_t>(w - begin);
}

void CTekstNormalisatie::Verdicht(std::string& tekst)
{
    tekst.erase(m_schrijf, m_lees - m_schrijf);
    m_lees = m_schrijf;
}
