// The main window's commands: the menu bar (menu "&Gegevens" with import, deletion and close;
// menu "&Help" with the contents and the About box) and the toolbar tlb_Hoofdscherm with the
// picture buttons knp_Importeren and knp_Verwijderen. Each item carries its control name as
// object name; the toolbar buttons run the click of their menu items.
#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace kpw {

class HoofdschermOpdrachten : public QObject {
    Q_OBJECT

public:
    // Builds the menus and the toolbar on the window.
    explicit HoofdschermOpdrachten(QMainWindow* venster);

    QAction* mImporteren() const { return m_mImporteren; }
    QAction* mBestandVerwijderen() const { return m_mBestandVerwijderen; }
    QAction* mSluiten() const { return m_mSluiten; }
    QAction* mHelpBestand() const { return m_mHelpBestand; }
    QAction* mInfo() const { return m_mInfo; }
    QAction* knp_Importeren() const { return m_knpImporteren; }
    QAction* knp_Verwijderen() const { return m_knpVerwijderen; }
    QToolBar* werkbalk() const { return m_werkbalk; }

    // The import and the deletion commands: menu item and toolbar button together.
    void zetImporterenAan(bool aan);
    void zetVerwijderenAan(bool aan);

private:
    QAction* maakActie(QMenu* menu, const char* naam, const QString& tekst);

    QToolBar* m_werkbalk = nullptr;
    QAction* m_mImporteren = nullptr;
    QAction* m_mBestandVerwijderen = nullptr;
    QAction* m_mSluiten = nullptr;
    QAction* m_mHelpBestand = nullptr;
    QAction* m_mInfo = nullptr;
    QAction* m_knpImporteren = nullptr;
    QAction* m_knpVerwijderen = nullptr;
};

} // namespace kpw
