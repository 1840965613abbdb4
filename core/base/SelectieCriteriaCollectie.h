// The query builder's collection of selection records: kept in the order they were added,
// each under a key (the field name) that is looked up without regard to case.
#pragma once

#include "SelectieCriteria.h"

#include <memory>
#include <string>
#include <vector>

namespace kpw {

class SelectieCriteriaCollectie {
public:
    using Item = std::shared_ptr<SelectieCriteria>;

    // Adds an entry under a new key; false (and nothing added) when the key exists.
    [[nodiscard]] bool Add(const std::string& sSleutel, Item item);
    // The entry of a key, or empty.
    Item Find(const std::string& sSleutel) const;
    bool Contains(const std::string& sSleutel) const { return indexOf(sSleutel) >= 0; }
    // Entries in the order they were added, 0-based.
    const Item& At(int index) const { return m_items[static_cast<std::size_t>(index)].item; }
    const std::string& KeyAt(int index) const { return m_items[static_cast<std::size_t>(index)].key; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    bool Remove(const std::string& sSleutel);
    void Clear() { m_items.clear(); }

private:
    int indexOf(const std::string& sSleutel) const;

    struct Entry {
        std::string key;
        Item item;
    };
    std::vector<Entry> m_items;
};

} // namespace kpw
