// Skipped elements counted per name; see WaarschuwingTelling.h.
#include "WaarschuwingTelling.h"

std::string_view WaarschuwingTelling::sleutel(std::string_view naam)
{
    std::size_t lengte = 0;
    const std::size_t grens = naam.size() < kMaxNaamLengte ? naam.size() : kMaxNaamLengte;
    // A control character would break the host's lines; a tag name holds none.
    while (lengte < grens && static_cast<unsigned char>(naam[lengte]) >= 0x20)
        ++lengte;
    if (lengte < naam.size()) {
        // The first byte left out may continue a character begun before it.
        while (lengte > 0 && (static_cast<unsigned char>(naam[lengte]) & 0xC0) == 0x80)
            --lengte;
    }
    return naam.substr(0, lengte);
}

void WaarschuwingTelling::Tel(std::string_view naam)
{
    const std::string_view kort = sleutel(naam);
    Naam* gevonden = m_laatste;
    if (!gevonden || gevonden->tekst != kort) {
        const auto it = m_index.find(kort);
        gevonden = it == m_index.end() ? nullptr : it->second;
    }
    if (!gevonden) {
        if (m_namen.size() >= kMaxNamen) {
            ++m_nietBewaard;
            return;
        }
        gevonden = &m_namen.emplace_back(Naam{std::string(kort)});
        m_index.emplace(gevonden->tekst, gevonden);
    }
    ++gevonden->aantal;
    gevonden->afgekapt |= kort.size() < naam.size();
    m_laatste = gevonden;
}

void WaarschuwingTelling::Wis()
{
    m_index.clear();
    m_namen.clear();
    m_laatste = nullptr;
    m_nietBewaard = 0;
    m_tekst.clear();
}

const char* WaarschuwingTelling::Tekst() noexcept
{
    m_tekst.clear();
    try {
        for (const Naam& n : m_namen) {
            m_tekst.append(std::to_string(n.aantal)).append(1, '\t').append(n.tekst);
            if (n.afgekapt)
                m_tekst.append("...");
            m_tekst.append(1, '\n');
        }
        if (m_nietBewaard > 0)
            m_tekst.append(std::to_string(m_nietBewaard)).append(1, '\n');
    } catch (...) {
        m_tekst.clear();    // no memory left for the list: none rather than a part
    }
    return m_tekst.c_str();
}
