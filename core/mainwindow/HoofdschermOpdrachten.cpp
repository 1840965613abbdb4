// Menus and toolbar of the main window; see HoofdschermOpdrachten.h.
#include "HoofdschermOpdrachten.h"

#include "ui/Help.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <utility>

namespace kpw {

HoofdschermOpdrachten::HoofdschermOpdrachten(QMainWindow* venster)
    : QObject(venster)
{
    // The menu's object name is its control name "mBestand" while its caption reads "&Gegevens",
    // so a search by object name finds it as mBestand and not by its caption.
    QMenu* mBestand = venster->menuBar()->addMenu(QStringLiteral("&Gegevens"));
    mBestand->setObjectName(QStringLiteral("mBestand"));
    // Items appear in the order they are added: import, delete, a separator, then close.
    m_mImporteren = maakActie(mBestand, "mImporteren", QStringLiteral("I&mporteren"));
    m_mBestandVerwijderen = maakActie(mBestand, "mBestandVerwijderen", QStringLiteral("&Verwijderen"));
    mBestand->addSeparator();
    m_mSluiten = maakActie(mBestand, "mSluiten", QStringLiteral("&Afsluiten"));

    QMenu* mHelp = venster->menuBar()->addMenu(QStringLiteral("&Help"));
    mHelp->setObjectName(QStringLiteral("mHelp"));
    m_mHelpBestand = maakActie(mHelp, "mHelpBestand", QStringLiteral("In&houdsopgave"));
    mHelp->addSeparator();
    m_mInfo = maakActie(mHelp, "mInfo", QStringLiteral("I&nfo"));

    // addToolBar creates the toolbar with this text as its window title; the object name set next
    // is the same text, so the toolbar can be found by name.
    m_werkbalk = venster->addToolBar(QStringLiteral("tlb_Hoofdscherm"));
    m_werkbalk->setObjectName(QStringLiteral("tlb_Hoofdscherm"));
    // Neither movable nor floatable, so the toolbar stays docked where the window put it.
    m_werkbalk->setMovable(false);
    m_werkbalk->setFloatable(false);
    // No menu on a right click: its one item would hide the toolbar for good, under the
    // toolbar's object name.
    m_werkbalk->setContextMenuPolicy(Qt::PreventContextMenu);
    // Each button shows its caption beside the style icon, not the icon alone.
    m_werkbalk->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QStyle* stijl = QApplication::style();
    m_knpImporteren = m_werkbalk->addAction(stijl->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Importeren"));
    m_knpImporteren->setObjectName(QStringLiteral("knp_Importeren"));
    m_knpVerwijderen = m_werkbalk->addAction(stijl->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Verwijderen"));
    m_knpVerwijderen->setObjectName(QStringLiteral("knp_Verwijderen"));
    // Help on a picture button opens the help file at the button's context.
    const std::pair<QAction*, int> knoppen[] = {{m_knpImporteren, 90}, {m_knpVerwijderen, 111}};
    // Each button's tooltip repeats its caption. Its help context goes on the action and, when the
    // toolbar has made a button widget for it, also on that widget. The widget also takes the
    // action's object name, so knp_Importeren and knp_Verwijderen can be found as widgets too.
    for (const auto& [knop, context] : knoppen) {
        knop->setToolTip(knop->text());
        ui::setHelpContext(knop, context);
        // widgetForAction returns null when the action has no widget in this toolbar; then only
        // the action carries the context.
        if (QWidget* w = m_werkbalk->widgetForAction(knop)) {
            w->setObjectName(knop->objectName());
            ui::setHelpContext(w, context);
        }
    }
    // The buttons forward their triggered signal to the menu items' trigger, so a handler
    // connected to a menu item alone serves both. A disabled QAction ignores trigger, which is why
    // zetImporterenAan and zetVerwijderenAan switch both actions together.
    connect(m_knpImporteren, &QAction::triggered, m_mImporteren, &QAction::trigger);
    connect(m_knpVerwijderen, &QAction::triggered, m_mBestandVerwijderen, &QAction::trigger);
}

// Appends the item to the end of the menu; the name is ASCII text read as Latin-1.
QAction* HoofdschermOpdrachten::maakActie(QMenu* menu, const char* naam, const QString& tekst)
{
    QAction* actie = menu->addAction(tekst);
    actie->setObjectName(QString::fromLatin1(naam));
    return actie;
}

// Turns both parts on or off together, so the button never looks usable while the menu item it
// forwards to is off, or the other way round.
void HoofdschermOpdrachten::zetImporterenAan(bool aan)
{
    m_mImporteren->setEnabled(aan);
    m_knpImporteren->setEnabled(aan);
}

void HoofdschermOpdrachten::zetVerwijderenAan(bool aan)
{
    m_mBestandVerwijderen->setEnabled(aan);
    m_knpVerwijderen->setEnabled(aan);
}

} // namespace kpw
