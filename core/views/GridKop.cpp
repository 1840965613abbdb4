// The grids' headers; see GridKop.h.
#include "GridKop.h"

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
    // follows from the text, the font and style, and a sort indicator shown beside it.
    if (font() != m_lettertype || style() != m_stijl || isSortIndicatorShown() != m_metSorteerteken) {
        m_maten.clear();
        m_lettertype = font();
        m_stijl = style();
        m_metSorteerteken = isSortIndicatorShown();
    }
    const QString tekst = model() != nullptr ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    auto gemeten = m_maten.constFind(tekst);
    if (gemeten == m_maten.cend())
        gemeten = m_maten.insert(tekst, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *gemeten;
}

} // namespace kpw
