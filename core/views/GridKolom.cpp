// A column of the data grid control; see GridKolom.h.
#include "GridKolom.h"

#include "GridModel.h"
#include "GridViewHulp.h"
#include "ucGrid.h"

#include "ui/Twips.h"

#include <QHeaderView>

namespace kpw {

namespace {

// Yields nullptr both when the grid has been destroyed (m_grid is a QPointer and reads null then)
// and when the grid's view holds a model other than GridModel, so every accessor fails through
// isValid instead of dereferencing.
GridModel* modelVan(const ucGrid* grid)
{
    return grid != nullptr ? qobject_cast<GridModel*>(grid->GridObject()->model()) : nullptr;
}

} // namespace

GridKolom::GridKolom(ucGrid* grid, int index)
    : m_grid(grid), m_index(index)
{
}

// The index is checked against the model's current column count at each call, because a new query
// replaces the columns: a column made as index 5 reads as empty after a query with 3 columns, and
// works again once a later query has 6 or more.
bool GridKolom::isValid() const
{
    const GridModel* m = modelVan(m_grid);
    return m != nullptr && m_index >= 0 && m_index < m->columnCount();
}

QString GridKolom::Caption() const
{
    return isValid() ? modelVan(m_grid)->headerData(m_index, Qt::Horizontal).toString() : QString();
}

QString GridKolom::DataField() const
{
    return isValid() ? modelVan(m_grid)->veldNaam(m_index) : QString();
}

bool GridKolom::Visible() const
{
    return isValid() && !m_grid->GridObject()->isColumnHidden(m_index);
}

void GridKolom::setVisible(bool zichtbaar) const
{
    if (isValid())
        m_grid->GridObject()->setColumnHidden(m_index, !zichtbaar);
}

int GridKolom::Width() const
{
    return isValid() ? ui::pixelsToTwips(m_grid->GridObject()->columnWidth(m_index)) : 0;
}

void GridKolom::setWidth(int twips) const
{
    if (isValid())
        m_grid->GridObject()->setColumnWidth(m_index, ui::twipsToPixels(twips));
}

// Visible() already covers isValid, so a missing column also returns -1. The edge is the view's
// frame, plus the row-header width, plus the column's position in the viewport, converted to
// twips.
int GridKolom::Left() const
{
    if (!Visible())
        return -1;
    const QTableView* view = m_grid->GridObject();
    return ui::pixelsToTwips(view->frameWidth() + GridViewHulp::rijKopBreedte(view) + view->columnViewportPosition(m_index));
}

int GridKolom::Alignment() const
{
    if (!isValid())
        return 0;
    const GridModel* m = modelVan(m_grid);
    // Only a right bit in the effective alignment gives 1, so a centred column reads as 0.
    // uitlijningVoor receives the field type, so a column with no alignment set reports whatever
    // that function gives for its type.
    return m->kolomOpmaak(m_index).uitlijningVoor(m->veldType(m_index)) & Qt::AlignRight ? 1 : 0;
}

void GridKolom::setAlignment(int uitlijning) const
{
    if (!isValid())
        return;
    GridModel* m = modelVan(m_grid);
    KolomOpmaak opmaak = m->kolomOpmaak(m_index);
    // Any value other than 1 gives left. Vertical centring is always added.
    opmaak.uitlijning = (uitlijning == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    m->setKolomOpmaak(m_index, opmaak);
}

QString GridKolom::NumberFormat() const
{
    return isValid() ? modelVan(m_grid)->kolomOpmaak(m_index).getalNotatie : QString();
}

void GridKolom::setNumberFormat(const QString& notatie) const
{
    if (!isValid())
        return;
    GridModel* m = modelVan(m_grid);
    // The format is copied, one field changed, and written back whole. setKolomOpmaak ignores an
    // unchanged format, so writing the same notation again redraws nothing.
    KolomOpmaak opmaak = m->kolomOpmaak(m_index);
    opmaak.getalNotatie = notatie;
    m->setKolomOpmaak(m_index, opmaak);
}

} // namespace kpw
