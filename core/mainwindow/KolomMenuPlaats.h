// The "Kolommen" menu of the data grid that has the focus, in the main window's menu bar before
// its last menu (Help): a grid offers its menu when it gets the focus and takes it back when it
// loses it, so the bar shows at most one, that of the grid the auditor works in.
#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QMenuBar;
class QWidget;

namespace kpw {

class ucGrid;

class KolomMenuPlaats : public QObject {
    Q_OBJECT

public:
    KolomMenuPlaats(QMenuBar* balk, QObject* parent = nullptr);

    // Shows the grid's menu while it has the focus.
    void volg(ucGrid* grid);
    // The same for every grid inside the widget now.
    void volgAlle(const QWidget* venster);

private:
    void toon(QMenu* menu);
    void neemTerug(QMenu* menu);

    QMenuBar* m_balk;
    QPointer<QMenu> m_getoond;
};

} // namespace kpw
