// The grids' column menu in the menu bar; see KolomMenuPlaats.h.
#include "KolomMenuPlaats.h"

#include "views/ucGrid.h"

#include <QMenu>
#include <QMenuBar>

namespace kpw {

// The menu bar is only used here, not owned; the QObject parent decides this object's lifetime.
KolomMenuPlaats::KolomMenuPlaats(QMenuBar* balk, QObject* parent)
    : QObject(parent), m_balk(balk)
{
}

// Each grid offers or withdraws its column menu by signal. Calling volg twice for one grid
// connects twice, which toon and neemTerug tolerate.
void KolomMenuPlaats::volg(ucGrid* grid)
{
    connect(grid, &ucGrid::KolommenMenuAangeboden, this, &KolomMenuPlaats::toon);
    connect(grid, &ucGrid::KolommenMenuIngetrokken, this, &KolomMenuPlaats::neemTerug);
}

void KolomMenuPlaats::volgAlle(const QWidget* venster)
{
    // Only grids that are children of the window at this moment are followed.
    for (ucGrid* grid : venster->findChildren<ucGrid*>())
        volg(grid);
}

void KolomMenuPlaats::toon(QMenu* menu)
{
    // At most one column menu is in the bar; offering a different one first takes the current one
    // out.
    if (m_getoond == menu)
        return;
    if (m_getoond)
        neemTerug(m_getoond);
    const QList<QAction*> menus = m_balk->actions();
    // The menu goes before the bar's last menu, or at the end when the bar has no menus.
    m_balk->insertMenu(menus.isEmpty() ? nullptr : menus.last(), menu);
    m_getoond = menu;
}

void KolomMenuPlaats::neemTerug(QMenu* menu)
{
    // A withdrawal for a menu that is not shown changes nothing, so one grid cannot remove another
    // grid's menu.
    if (m_getoond != menu)
        return;
    m_balk->removeAction(menu->menuAction());
    m_getoond = nullptr;
}

} // namespace kpw
