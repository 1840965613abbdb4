// The grids' headers; see GridKop.h.
#include "GridKop.h"

#include <QEvent>

namespace kpw {

GridKop::GridKop(Qt::Orientation richting, QWidget* ouder) : QHeaderView(richting, ouder)
{
    // As the table view's own headers: a click selects the column or row, the current one
    // stands out.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridKop::sectionSizeFromContents(int logicalIndex) const
{
    // The grids' sections show their text alone (no icon or font of their own): a size
    // follows from the text, and from a sort indicator shown beside it.
    if (isSortIndicatorShown() != m_metSorteerteken) {
        m_maten.clear();
        m_metSorteerteken = isSortIndicatorShown();
    }
    const QString tekst = model() != nullptr ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    auto gemeten = m_maten.constFind(tekst);
    if (gemeten == m_maten.cend())
        gemeten = m_maten.insert(tekst, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *gemeten;
}

bool GridKop::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_maten.clear();
    return QHeaderView::event(event);
}

} // namespace kpw
