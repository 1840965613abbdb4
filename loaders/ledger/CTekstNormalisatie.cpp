// In-place normalisation of a ledger XML text, one block at a time.
#include "CTekstNormalisatie.h"

#include <cstring>

namespace {

constexpr std::size_t kCdataBegin = 9;      // "<![CDATA["

bool isWit(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

void CTekstNormalisatie::Verwerk(std::string& tekst, bool laatste)
{
    char* const begin = tekst.data();
    const char* const einde = begin + tekst.size();
    const char* const grens = laatste ? einde : (tekst.size() > kCdataBegin ? einde - kCdataBegin : begin);
    const char* r = begin + m_lees;
    char* w = begin + m_schrijf;
    while (r < grens && !m_nulGevonden) {
        // The search stops at a zero byte inside the text or at the one behind its end.
        const std::size_t run = std::strcspn(r, "<> \t\n\r");
        if (m_inTag) {
            for (std::size_t i = 0; i < run; ++i)
                w[i] = (r[i] >= 'A' && r[i] <= 'Z') ? static_cast<char>(r[i] - 'A' + 'a') : r[i];
        } else if (w != r) {
            std::memmove(w, r, run);
        }
        w += run;
        r += run;
        if (r == einde)
            break;
        if (*r == '\0') {
            m_nulGevonden = true;
            break;
        }
        const char c = *r++;
        if (isWit(c)) {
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
        *w++ = c;
    }
    m_lees = static_cast<std::size_t>(r - begin);
    m_schrijf = static_cast<std::size_t>(w - begin);
}
