// The grids' row headers; see RijNummerKop.h.
#include "RijNummerKop.h"

#include <QEvent>

namespace kpw {

RijNummerKop::RijNummerKop(QWidget* ouder) : QHeaderView(Qt::Vertical, ouder)
{
    // As the table view's own row headers: a click selects the row, the current row stands out.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize RijNummerKop::sectionSizeFromContents(int logicalIndex) const
{
    // A row header shows its text alone (no icon, font or sort indicator of its own): its size
    // follows from the text.
    const QString tekst = model() != nullptr ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    auto gemeten = m_maten.constFind(tekst);
    if (gemeten == m_maten.cend())
        gemeten = m_maten.insert(tekst, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *gemeten;
}

bool RijNummerKop::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_maten.clear();
    return QHeaderView::event(event);
}

} // namespace kpw
