// The values of a pick list as a list model: texts held in one vector, shown by a list view on
// demand, so a column of a million distinct values costs no widget item per value. A sorted
// list keeps its items in text order without regard to case, also the items put back into it;
// an unsorted one keeps the order of arrival. Used by the value pick list.
#pragma once

#include <QAbstractListModel>

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace kpw {

// One value as the list shows it (UTF-8). The list orders values with the database's order
// for text without regard to case (dao::CompareNoCase), so it keeps the order of the values'
// query; no key is kept beside the text: a million values cost half the memory.
struct WaardeItem {
    std::string tekst;
};

class WaardeLijstModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit WaardeLijstModel(bool gesorteerd, QObject* parent = nullptr);

    // A key that is equal for texts that differ in case only and orders as the list does
    // (dao::SortKey).
    static std::string sorteerSleutel(const std::string& tekst);
    // For each key of `gezocht`, in order, the first of rows 0 .. aantal - 1 whose key
    // (sleutelVan(rij)) equals it and that no earlier key took; -1 where none is left. Each
    // row's key is asked for once.
    template <typename SleutelVan>
    static std::vector<int> eersteRijen(const std::vector<std::string>& gezocht, int aantal, SleutelVan sleutelVan);
    static WaardeItem maakItem(std::string tekst);

    // Replaces the items (a model reset); a sorted list puts them in text order, equal texts in
    // the order given.
    void vul(std::vector<WaardeItem> items);
    int aantal() const { return static_cast<int>(m_items.size()); }
    const WaardeItem& item(int rij) const { return m_items[static_cast<std::size_t>(rij)]; }
    const std::string& tekst(int rij) const { return item(rij).tekst; }
    // Adds an item: at its text-order place (after equal texts) or at the end.
    void voegToe(WaardeItem item);
    // Adds items in one step: each at its text-order place, or all at the end in their order.
    void voegAllesToe(std::vector<WaardeItem> items);
    // Removes the item of a row (0 <= rij < aantal()) and returns it.
    WaardeItem neemWeg(int rij);
    // Removes the items of the rows (each at most once; -1 is skipped) in one pass and returns
    // them in the order of `rijen`.
    std::vector<WaardeItem> neemWeg(const std::vector<int>& rijen);
    // Removes every item and returns them in list order.
    std::vector<WaardeItem> neemAllesWeg();
    // The row index an added item would get.
    int plaatsVoor(const WaardeItem& item) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool m_gesorteerd;
    std::vector<WaardeItem> m_items;
};

template <typename SleutelVan>
std::vector<int> WaardeLijstModel::eersteRijen(const std::vector<std::string>& gezocht, int aantal, SleutelVan sleutelVan)
{
    std::vector<int> rijen(gezocht.size(), -1);
    // Per key the places in `gezocht` still waiting for a row, first waiting first.
    std::unordered_map<std::string, std::deque<std::size_t>> wachtend;
    for (std::size_t i = 0; i < gezocht.size(); ++i)
        wachtend[gezocht[i]].push_back(i);
    for (int rij = 0; rij < aantal && !wachtend.empty(); ++rij) {
        const auto w = wachtend.find(sleutelVan(rij));
        if (w == wachtend.end())
            continue;
        rijen[w->second.front()] = rij;
        w->second.pop_front();
        if (w->second.empty())
            wachtend.erase(w);
    }
    return rijen;
}

} // namespace kpw
