// The left panel of the main window (pnlTotaal): the tab bar TabSelectieBoom with the tabs
// ADF, XAF and XAS and below it the three trees trvADF, trvXAF and trvXAS, of which exactly
// one is shown. Adds, finds and removes nodes by key; a node click (by mouse, keyboard or
// SelecteerEersteKnoop) is reported through knoopGeklikt.
#pragma once

#include "KnoopSleutel.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>

class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kpw {

struct Werkgever;

class DataSetBomen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTabADF = 0;
    static constexpr int kTabXAF = 1;
    static constexpr int kTabXAS = 2;

    explicit DataSetBomen(QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }
    // The tree of tab 0, 1 or 2; nullptr for any other value.
    QTreeWidget* boom(int tab) const;
    // The selected tab, and selecting one (which reports the change of tab).
    int huidigTab() const;
    void kiesTab(int tab);
    // The selected node of the tab's tree; nullptr when there is none.
    QTreeWidgetItem* gekozenKnoop(int tab) const;
    // Paints the tab's tree at once, before a command that keeps the event loop waiting.
    void tekenBoom(int tab);
    // True when the tab's tree has no nodes.
    bool isLeeg(int tab) const;
    // The tab's tree takes clicks, or not while a command works on what it shows.
    void zetBoomAan(int tab, bool aan);
    // The tab of a tree, or -1.
    int tabVan(const QTreeWidget* boom) const;
    // "ADF", "XAF" or "XAS"; empty for any other value.
    static QString tabNaam(int tab);

    // Appends a data set (root and four children, expanded) to tree 0 or 1, or an employer
    // (root and two children) to tree 2; returns the root.
    QTreeWidgetItem* voegDataSetToe(int tab, const QString& naam);
    QTreeWidgetItem* voegWerkgeverToe(const Werkgever& werkgever);
    QTreeWidgetItem* zoekKnoop(int tab, const QString& sleutel) const;
    void verwijderKnoop(int tab, const QString& sleutel);
    void leegBoom(int tab);
    static QString sleutel(const QTreeWidgetItem* knoop);
    // The kind of the node's key; Onbekend for no node.
    static KnoopSoort soort(const QTreeWidgetItem* knoop);

    // Empties the tree of "ADF", "XAF" or "XAS" and fills it from its database, which becomes
    // the global connection. False for another type and when the database cannot be opened
    // or read; nothing is shown then.
    bool VulBoom(const QString& sType);
    // The tab of a file type ("ADF" 0, "XAF" 1, "XAS" 2), or -1.
    static int tabVanType(const QString& sType);

    // Hides all trees and shows the one of tab (none for another value).
    void toonAlleen(int tab);
    void deselecteerAlles(int tab);

    // Makes the node of sleutel (else the first node) the selected one and runs the node click
    // for it, unless it was selected already. True also for an empty tree and an unknown tab.
    bool SelecteerEersteKnoop(int tab, const QString& sleutel);

signals:
    void knoopGeklikt(int tab, QTreeWidgetItem* knoop);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    // Lays the trees out inside the tab control.
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeWidgetItem* voegKnoopToe(int tab, QTreeWidgetItem* ouder, const QString& sleutel, const QString& tekst);
    void verbindBoom(QTreeWidget* boom);

    QTabBar* m_tabs = nullptr;
    std::array<QTreeWidget*, 3> m_bomen{};
    // The node that the mouse press under way made current: its click is already handled.
    const QTreeWidgetItem* m_gewisseldBijKlik = nullptr;
};

} // namespace kpw
