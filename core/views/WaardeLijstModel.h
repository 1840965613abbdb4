// The values of a pick list as a list model: texts held in one vector, shown by a list view on
// demand, so a column of a million distinct values costs no widget item per value. A sorted
// list keeps its items in text order without regard to case, also the items put back into it;
// an unsorted one keeps the order of arrival. Used by the value pick list.
#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace kpw {

struct WaardeItem {
    std::string tekst;      // as shown (UTF-8)
    std::string sleutel;    // the order key: the text folded to lower case
};

class WaardeLijstModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit WaardeLijstModel(bool gesorteerd, QObject* parent = nullptr);

    // The order key of a text: ASCII letters folded as the database folds them, other letters
    // by Unicode case folding.
    static std::string sorteerSleutel(const std::string& tekst);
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

} // namespace kpw
