// Skipped elements counted per name; see WaarschuwingTelling.h.
#include "WaarschuwingTelling.h"

#include <algorithm>
#include <functional>

namespace {

// Names up to this length are their own key; a longer one (a hostile file's megabyte tag) is
// keyed by its start, its length and a hash of the whole, so two names that differ anywhere
// stay apart without the table keeping copies of megabytes.
constexpr std::size_t kMaxSleutelLengte = 256;

void voegToe(std::string& uit, char c)
{
    const auto b = static_cast<unsigned char>(c);
    constexpr char kHex[] = "0123456789ABCDEF";
    const char ontsnapt[] = {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
    uit.append(ontsnapt, sizeof ontsnapt);
}

// The name as shown: at most kMaxNaamLengte bytes, cut at a character boundary, and control
// characters that would break the line or show as nothing written out.
void schrijfNaam(std::string_view naam, bool langer, std::string& uit)
{
    std::size_t lengte = std::min(naam.size(), WaarschuwingTelling::kMaxNaamLengte);
    if (lengte < naam.size()) {
        // The first byte left out may continue a character begun before it.
        while (lengte > 0 && (static_cast<unsigned char>(naam[lengte]) & 0xC0) == 0x80)
            --lengte;
        langer = true;
    }
    for (std::size_t i = 0; i < lengte; ++i) {
        const auto b = static_cast<unsigned char>(naam[i]);
        if (b < 0x20 || b == 0x7F)
            voegToe(uit, naam[i]);
        else if (b == 0xC2 && i + 1 < lengte && static_cast<unsigned char>(naam[i + 1]) < 0xA0
                 && static_cast<unsigned char>(naam[i + 1]) >= 0x80)
            voegToe(uit, naam[++i]);     // U+0080..U+009F, a byte Windows-1252 leaves undefined
        else
            uit.push_back(naam[i]);
    }
    if (langer)
        uit.append("...");
}

} // namespace

void WaarschuwingTelling::maakSleutel(std::string_view naam, std::string& sleutel)
{
    // A tag name holds no zero byte, so no short name looks like a long one's key.
    sleutel.assign(naam.substr(0, kMaxSleutelLengte));
    sleutel.push_back('\0');
    const std::uint64_t lengte = naam.size();
    const std::uint64_t hash = std::hash<std::string_view>{}(naam);
    sleutel.append(reinterpret_cast<const char*>(&lengte), sizeof lengte);
    sleutel.append(reinterpret_cast<const char*>(&hash), sizeof hash);
}

WaarschuwingTelling::Naam& WaarschuwingTelling::plaatsVoor(std::string_view sleutel)
{
    Naam* plek = nullptr;
    if (m_namen.size() < kMaxNamen) {
        plek = &m_namen.emplace_back();
    } else {
        if (m_vrij.empty())
            maakRuimte();
        plek = m_vrij.back();
        m_vrij.pop_back();
    }
    plek->sleutel.assign(sleutel);
    plek->onzeker = m_geweken;
    m_index.emplace(plek->sleutel, plek);
    return *plek;
}

// The less frequent half of the names gives way, all at once, so that a file of endless
// distinct names costs a constant time per name.
void WaarschuwingTelling::maakRuimte()
{
    std::vector<Naam*> namen;
    namen.reserve(m_namen.size());
    for (Naam& n : m_namen)
        namen.push_back(&n);
    const auto helft = namen.begin() + static_cast<std::ptrdiff_t>(namen.size() / 2);
    std::nth_element(namen.begin(), helft, namen.end(), [](const Naam* a, const Naam* b) { return a->aantal < b->aantal; });
    for (auto it = namen.begin(); it != helft; ++it) {
        m_index.erase((*it)->sleutel);
        (*it)->sleutel.clear();
        (*it)->aantal = 0;
        m_vrij.push_back(*it);
    }
    m_laatste = nullptr;
    m_geweken = true;
}

void WaarschuwingTelling::Tel(std::string_view naam)
{
    std::string_view sleutel = naam;
    if (naam.size() > kMaxSleutelLengte) {
        maakSleutel(naam, m_sleutel);
        sleutel = m_sleutel;
    }
    Naam* gevonden = m_laatste;
    if (!gevonden || gevonden->sleutel != sleutel) {
        const auto it = m_index.find(sleutel);
        gevonden = it == m_index.end() ? &plaatsVoor(sleutel) : it->second;
    }
    ++gevonden->aantal;
    ++m_totaal;
    m_laatste = gevonden;
}

void WaarschuwingTelling::Wis()
{
    m_index.clear();
    m_namen.clear();
    m_vrij.clear();
    m_laatste = nullptr;
    m_totaal = 0;
    m_geweken = false;
    m_tekst.clear();
}

const char* WaarschuwingTelling::Tekst() noexcept
{
    m_tekst.clear();
    try {
        std::int64_t nietGenoemd = m_totaal;
        for (const Naam& n : m_namen) {
            if (n.aantal == 0)
                continue;
            m_tekst.append(std::to_string(n.aantal));
            if (n.onzeker)
                m_tekst.push_back('+');
            m_tekst.push_back('\t');
            const std::size_t nul = n.sleutel.find('\0');
            schrijfNaam(std::string_view(n.sleutel).substr(0, nul), nul != std::string::npos, m_tekst);
            m_tekst.push_back('\n');
            nietGenoemd -= n.aantal;
        }
        if (nietGenoemd > 0)
            m_tekst.append(std::to_string(nietGenoemd)).push_back('\n');
    } catch (...) {
        m_tekst.clear();    // no memory left for the list: none rather than a part
    }
    return m_tekst.c_str();
}
