// The grid's header; see GridKop.h.
#include "GridKop.h"

#include <QAbstractItemModel>

namespace kpw {

namespace {

constexpr qsizetype kMaxTeksten = 4096;

} // namespace

GridKop::GridKop(Qt::Orientation richting, QWidget* ouder) : QHeaderView(richting, ouder) {}

QSize GridKop::sectionSizeFromContents(int logicalIndex) const
{
    ensurePolished();
    const QAbstractItemModel* m = model();
    // A sort indicator widens one section of the header: that is measured as ever.
    if (m == nullptr || isSortIndicatorShown())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const Qt::Orientation richting = orientation();
    for (const int rol : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)})
        if (m->headerData(logicalIndex, richting, rol).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
    // Row numbers of a grid scrolled through a million rows are not all kept.
    if (font() != m_lettertype || style() != m_stijl || isEnabled() != m_ingeschakeld || m_maten.size() > kMaxTeksten) {
        m_maten.clear();
        m_lettertype = font();
        m_stijl = style();
        m_ingeschakeld = isEnabled();
    }
    const QString tekst = m->headerData(logicalIndex, richting, Qt::DisplayRole).toString();
    auto maat = m_maten.constFind(tekst);
    if (maat == m_maten.cend())
        maat = m_maten.insert(tekst, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *maat;
}

} // namespace kpw
