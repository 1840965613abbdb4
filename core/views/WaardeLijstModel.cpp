// The pick list's value model; see WaardeLijstModel.h.
#include "WaardeLijstModel.h"

#include <dao/NoCase.h>

#include <QString>

#include <algorithm>
#include <iterator>

namespace kpw {
namespace {

// Strict weak order on the text without regard to case, through dao::CompareNoCase. The sortedness
// check, stable_sort, upper_bound and inplace_merge all use it, so they agree on one order in
// which texts that differ only in case are equal.
bool voor(const WaardeItem& a, const WaardeItem& b)
{
    return dao::CompareNoCase(a.tekst, b.tekst) < 0;
}

} // namespace

// m_gesorteerd is fixed here for the model's lifetime. It decides for every later fill and add
// whether items keep text order or keep the order of arrival.
WaardeLijstModel::WaardeLijstModel(bool gesorteerd, QObject* parent)
    : QAbstractListModel(parent), m_gesorteerd(gesorteerd)
{
}

std::string WaardeLijstModel::sorteerSleutel(const std::string& tekst)
{
    return dao::SortKey(tekst);
}

WaardeItem WaardeLijstModel::maakItem(std::string tekst)
{
    return {std::move(tekst)};
}

void WaardeLijstModel::vul(std::vector<WaardeItem> items)
{
    // A reset instead of row signals, because the whole vector is replaced and views must drop
    // every index they held.
    beginResetModel();
    // The vector is taken over by move. An unsorted list keeps the order given, and a sorted one
    // is stable-sorted only when the check finds it out of order, so equal texts keep their given
    // order.
    m_items = std::move(items);
    // The values usually arrive in this order already; checking costs one pass.
    if (m_gesorteerd && !std::is_sorted(m_items.begin(), m_items.end(), voor))
        std::stable_sort(m_items.begin(), m_items.end(), voor);
    endResetModel();
}

int WaardeLijstModel::plaatsVoor(const WaardeItem& item) const
{
    if (!m_gesorteerd)
        return aantal();
    // upper_bound gives the first row whose text orders after the item, so the item goes after its
    // equal texts. With rows "a", "B", "c" and the new item "b", "B" counts as equal and the
    // result is 2.
    return static_cast<int>(std::upper_bound(m_items.begin(), m_items.end(), item, voor) - m_items.begin());
}

void WaardeLijstModel::voegToe(WaardeItem item)
{
    // The row must be known before beginInsertRows, because Qt needs the insert position before
    // the vector changes.
    const int rij = plaatsVoor(item);
    beginInsertRows({}, rij, rij);
    m_items.insert(m_items.begin() + rij, std::move(item));
    endInsertRows();
}

void WaardeLijstModel::voegAllesToe(std::vector<WaardeItem> items)
{
    if (items.empty())
        return;
    beginResetModel();
    // midden is the old size. The new items are appended and stable-sorted on their own, then the
    // two sorted runs are merged. This relies on the existing items already being in order, and it
    // keeps old items ahead of equal new ones.
    const auto midden = static_cast<std::ptrdiff_t>(m_items.size());
    m_items.insert(m_items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    if (m_gesorteerd) {
        std::stable_sort(m_items.begin() + midden, m_items.end(), voor);
        std::inplace_merge(m_items.begin(), m_items.begin() + midden, m_items.end(), voor);
    }
    endResetModel();
}

WaardeItem WaardeLijstModel::neemWeg(int rij)
{
    beginRemoveRows({}, rij, rij);
    // The item is moved out before erase, so the caller gets the value and not a moved-from copy.
    WaardeItem item = std::move(m_items[static_cast<std::size_t>(rij)]);
    m_items.erase(m_items.begin() + rij);
    endRemoveRows();
    return item;
}

std::vector<WaardeItem> WaardeLijstModel::neemWeg(const std::vector<int>& rijen)
{
    std::vector<WaardeItem> uit;
    // weg marks the rows already taken, so a row named twice is taken once and the result keeps
    // the order of `rijen`.
    std::vector<bool> weg(m_items.size(), false);
    for (const int rij : rijen) {
        if (rij >= 0 && !weg[static_cast<std::size_t>(rij)]) {
            weg[static_cast<std::size_t>(rij)] = true;
            uit.push_back(std::move(m_items[static_cast<std::size_t>(rij)]));
        }
    }
    if (uit.empty())
        return uit;
    beginResetModel();
    // One compacting pass keeps the order of the rows that stay. With five rows and rows 1 and 3
    // taken, rows 0, 2 and 4 move to 0, 1 and 2, and the vector shrinks to 3.
    std::size_t naar = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (weg[i])
            continue;
        if (naar != i)      // a string moved onto itself is left empty
            m_items[naar] = std::move(m_items[i]);
        ++naar;
    }
    m_items.resize(naar);
    endResetModel();
    return uit;
}

std::vector<WaardeItem> WaardeLijstModel::neemAllesWeg()
{
    beginResetModel();
    // The vector is cleared after the move so the model is surely empty when endResetModel reports
    // it.
    std::vector<WaardeItem> items = std::move(m_items);
    m_items.clear();
    endResetModel();
    return items;
}

int WaardeLijstModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : aantal();
}

QVariant WaardeLijstModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end and any other role give an empty QVariant. The tooltip shows the same text
    // as the display, so a clipped long value can still be read whole.
    if (!index.isValid() || index.row() >= aantal() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return QString::fromStdString(tekst(index.row()));
}

} // namespace kpw
