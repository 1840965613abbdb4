// The row window of a grid query; see RijCache.h. Reading on from the window's end steps the
// cursor; anything else places a new window around the row asked for, half a capacity before
// it, so that scrolling back from a far jump reads in large pieces.
#include "RijCache.h"

#include <algorithm>

namespace kpw {

RijCache::RijCache(std::unique_ptr<dao::Cursor> cursor, long blok, long capaciteit)
    : m_cursor(std::move(cursor)), m_blok(std::max(1L, blok)), m_capaciteit(std::max(2 * m_blok, capaciteit))
{
}

long RijCache::leesVerder()
{
    if (m_aantalBekend)
        return 0;
    const long voor = m_bekend;
    if (!laad(m_bekend))
        return -1;
    return m_bekend - voor;
}

bool RijCache::leerAantal()
{
    if (m_aantalBekend)
        return true;
    const long aantal = m_cursor->Count();
    if (aantal < 0)
        return false;
    zetBekend(aantal, true);
    while (!m_rijen.empty() && m_eerste + vastgehouden() > aantal)
        m_rijen.pop_back();
    return true;
}

void RijCache::zetBekend(long rijen, bool exact)
{
    m_bekend = std::max(0L, rijen);
    m_aantalBekend = exact;
}

const dao::Value* RijCache::waarde(long rij, int kolom)
{
    if (rij < 0 || rij >= m_bekend || kolom < 0 || kolom >= kolommen())
        return nullptr;
    if (!laad(rij) || rij < m_eerste || rij >= m_eerste + vastgehouden())
        return nullptr;
    return &m_rijen[static_cast<size_t>(rij - m_eerste)][static_cast<size_t>(kolom)];
}

bool RijCache::laad(long rij)
{
    const long eind = m_eerste + vastgehouden();
    if (rij >= m_eerste && rij < eind)
        return true;
    std::deque<Rij> gelezen;
    if (!m_rijen.empty() && rij >= eind && rij < eind + m_blok) {
        if (!lees(eind, m_blok, gelezen))
            return false;
        std::move(gelezen.begin(), gelezen.end(), std::back_inserter(m_rijen));
        snoeiVoor();
        return true;
    }
    if (!m_rijen.empty() && rij < m_eerste && rij >= m_eerste - m_blok) {
        const long vanaf = std::max(0L, m_eerste - m_capaciteit / 2);
        if (!lees(vanaf, m_eerste - vanaf, gelezen))
            return false;
        m_eerste -= static_cast<long>(gelezen.size());
        std::move(gelezen.rbegin(), gelezen.rend(), std::front_inserter(m_rijen));
        snoeiAchter();
        return true;
    }
    const long vanaf = std::max(0L, rij - m_capaciteit / 2);
    if (!lees(vanaf, rij - vanaf + m_blok, gelezen))
        return false;
    m_rijen = std::move(gelezen);
    m_eerste = vanaf;
    snoeiAchter();
    return true;
}

bool RijCache::lees(long vanaf, long n, std::deque<Rij>& uit)
{
    if (m_cursor->Position() != vanaf && !m_cursor->Seek(vanaf))
        return false;
    // Row by row into the rows kept: a block of a few thousand rows is never held twice.
    long gelezen = 0;
    for (; gelezen < n; ++gelezen) {
        Rij rij;
        rij.reserve(static_cast<size_t>(kolommen()));
        const long een = m_cursor->Fetch(1, rij);
        if (een < 0)
            return false;
        if (een == 0)
            break;
        uit.push_back(std::move(rij));
    }
    noteerEinde(vanaf, gelezen, n);
    return true;
}

void RijCache::noteerEinde(long vanaf, long gelezen, long gevraagd)
{
    if (m_aantalBekend)
        return;
    // Only a read that starts on a row known to exist, or right behind the last, proves where
    // the rows end; an empty read from further on says only that they end before it.
    const bool eindeGevonden = gelezen < gevraagd && (gelezen > 0 || vanaf <= m_bekend);
    m_bekend = std::max(m_bekend, vanaf + gelezen);
    if (eindeGevonden)
        m_aantalBekend = true;
}

void RijCache::snoeiVoor()
{
    while (vastgehouden() > m_capaciteit) {
        m_rijen.pop_front();
        ++m_eerste;
    }
}

void RijCache::snoeiAchter()
{
    while (vastgehouden() > m_capaciteit)
        m_rijen.pop_back();
}

} // namespace kpw
