// The caption bar of a grid; see GridTitel.h.
#include "GridTitel.h"

namespace kpw {

GridTitel::GridTitel(const QString& objectNaam, QWidget* ouder)
    : QLabel(ouder)
{
    setObjectName(objectNaam);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    hide();
}

int GridTitel::balkHoogte() const
{
    return text().isEmpty() ? 0 : fontMetrics().height() + 6;
}

} // namespace kpw
