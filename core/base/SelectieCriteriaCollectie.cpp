// The ordered, case-insensitively keyed collection of selection records.
#include "SelectieCriteriaCollectie.h"

#include "TekstHulp.h"

namespace kpw {

// The key is stored as written, but Contains matches without regard to case, so adding "Naam"
// after "naam" is refused.
bool SelectieCriteriaCollectie::Add(const std::string& sSleutel, Item item)
{
    if (Contains(sSleutel))
        return false;
    m_items.push_back({sSleutel, std::move(item)});
    return true;
}

SelectieCriteriaCollectie::Item SelectieCriteriaCollectie::Find(const std::string& sSleutel) const
{
    const int i = indexOf(sSleutel);
    return i < 0 ? Item() : m_items[static_cast<std::size_t>(i)].item;
}

bool SelectieCriteriaCollectie::Remove(const std::string& sSleutel)
{
    const int i = indexOf(sSleutel);
    if (i < 0)
        return false;
    // Erasing shifts later entries down, so an index for At or KeyAt that was taken before a
    // Remove may now name another entry.
    m_items.erase(m_items.begin() + i);
    return true;
}

// A linear scan in insertion order that returns the first match, or -1.
int SelectieCriteriaCollectie::indexOf(const std::string& sSleutel) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (gelijkeNaam(m_items[i].key, sSleutel))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace kpw
