// The data-set trees: which tables make a data set, the node keys and children, the change of
// tab (global connection and remembered state) and the view state after node clicks.
#include "HoofdschermOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/HoofdschermOpdrachten.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace kpwtest {
namespace {

// Fixture for the tests of the data-set trees; its helpers find trees, nodes and widgets in the
// window that start() opens.
class TreesTest : public HoofdschermOmgeving {
protected:
    // Gives each tab at least one tree: the first test shows Alfa on tab 0, Beta and Gamma on tab
    // 1 and employers 7 and 12 on tab 2.
    void maakVoorbeeld()
    {
        maakDataSet("Alfa", "ADF");
        maakDataSet("Beta", "XAF");
        maakDataSet("Gamma", "XAF");
        maakWerkgever(7, "Bakkerij De Korf");
        maakWerkgever(12, "Garage Jansen");
    }

    // Tabs are counted from 0; the tests use 0, 1 and 2.
    QTreeWidget* boom(int tab) const { return gebied<kpw::DataSetBomen>().boom(tab); }
    // Finds a node by its full key, such as "Root_Alfa" or "Werknemer_12".
    QTreeWidgetItem* knoop(int tab, const char* sleutel) const
    {
        return gebied<kpw::DataSetBomen>().zoekKnoop(tab, QString::fromLatin1(sleutel));
    }
    // Looks the widget up by object name; it counts as visible only while it and all its parents
    // are shown.
    bool zichtbaar(const char* naam) const { return vind<QWidget>(naam)->isVisible(); }
    bool aan(const char* naam) const { return vind<QWidget>(naam)->isEnabled(); }
};

TEST_F(TreesTest, TreesListTheDataSetsAndEmployersWithTheirKeys)
{
    maakVoorbeeld();
    // Not data sets: an empty vonkelier table, a capital in the suffix, a second "_" before it.
    maakDataSet("Leeg", "");
    maakDataSet("Hoofd", "");
    grootboekSql("CREATE TABLE Eps_Vonkelier(Type TEXT(3)); INSERT INTO Eps_Vonkelier VALUES('ADF');"
                 "CREATE TABLE Zeta_x_vonkelier(Type TEXT(3)); INSERT INTO Zeta_x_vonkelier VALUES('ADF');"
                 "CREATE TABLE Omega_vonkelier(Type TEXT(3)); INSERT INTO Omega_vonkelier VALUES('adf');");

    // On a failed start the message gives the text of the last notice, if there is one.
    ASSERT_NE(start(), nullptr) << (m_meldingen.count() ? m_meldingen.last().text.toStdString() : "");
    EXPECT_EQ(m_meldingen.count(), 0);
    // Each line is key=text, and a child is indented by two spaces; a child key is the table kind,
    // "_" and the data set name.
    const QStringList verwachtAdf{
        "Root_Alfa=Alfa",        "  Grootboekrekeningen_Alfa=Grootboekrekeningen",
        "  Dagboeken_Alfa=Dagboeken", "  Mutaties_Alfa=Mutaties", "  Relaties_Alfa=Relaties"};
    EXPECT_EQ(sleutels(boom(0)), verwachtAdf);
    const QStringList verwachtXaf{
        "Root_Beta=Beta",   "  Grootboekrekeningen_Beta=Grootboekrekeningen",   "  Dagboeken_Beta=Dagboeken",
        "  Mutaties_Beta=Mutaties",   "  Relaties_Beta=Relaties",
        "Root_Gamma=Gamma", "  Grootboekrekeningen_Gamma=Grootboekrekeningen", "  Dagboeken_Gamma=Dagboeken",
        "  Mutaties_Gamma=Mutaties",  "  Relaties_Gamma=Relaties"};
    EXPECT_EQ(sleutels(boom(1)), verwachtXaf);
    // An employer's keys carry its id, while the root shows its name.
    const QStringList verwachtXas{
        "Root_7=Bakkerij De Korf", "  Looncomponent_7=Looncomponent", "  Werknemer_7=Werknemer",
        "Root_12=Garage Jansen",   "  Looncomponent_12=Looncomponent", "  Werknemer_12=Werknemer"};
    EXPECT_EQ(sleutels(boom(2)), verwachtXas);
    // Every top-level node must be expanded, not only the first.
    for (int tab = 0; tab < 3; ++tab) {
        for (int i = 0; i < boom(tab)->topLevelItemCount(); ++i)
            EXPECT_TRUE(boom(tab)->topLevelItem(i)->isExpanded());
    }
}

TEST_F(TreesTest, ChangingTabSwitchesTheGlobalConnectionAndRemembersTheTab)
{
    maakVoorbeeld();
    ASSERT_NE(start(), nullptr);
    QTabBar* tabs = vind<QTabBar>("TabSelectieBoom");
    ASSERT_EQ(tabs->currentIndex(), 0);

    // Tab 2 is the payroll tab: it must switch the shared connection and gDatabase to the payroll
    // file and remember "XAS". It also clears the remembered node and makes the first root,
    // employer 7, current.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), loonPad());
    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_EQ(kpw::gDatabase->Name(), loonPad());
    EXPECT_EQ(leesInstelling("Selectie"), "XAS");
    EXPECT_EQ(leesInstelling("ImportBestand"), "");
    EXPECT_TRUE(boom(2)->isVisible());
    EXPECT_FALSE(boom(0)->isVisible());
    EXPECT_EQ(boom(2)->currentItem(), knoop(2, "Root_7"));
    EXPECT_EQ(kpw::gInhoudingsplichtigeId, 7);
    EXPECT_TRUE(zichtbaar("picBedrijfsInfo"));
    EXPECT_TRUE(aan("knp_Verwijderen"));

    // Going back to a ledger tab must reset the employer id to 0.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), grootboekPad());
    EXPECT_EQ(leesInstelling("Selectie"), "XAF");
    EXPECT_EQ(kpw::gInhoudingsplichtigeId, 0);
    EXPECT_EQ(m_meldingen.count(), 0);
}

// Only a ledger data set exists, so the payroll tree on tab 2 is empty.
TEST_F(TreesTest, ATabWithAnEmptyTreeShowsTheEmptyState)
{
    maakDataSet("Beta", "XAF");
    ASSERT_NE(start(), nullptr);
    vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(1);
    // This proves the panel can show, so its hiding on tab 2 comes from the empty tree.
    ASSERT_TRUE(zichtbaar("pnlDBGridOnderzoek"));

    vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(2);
    EXPECT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), loonPad());
    EXPECT_FALSE(zichtbaar("pnlDBGridOnderzoek"));
    // The empty state shows the dark background; import stays on, because it is the way to fill
    // the tree.
    EXPECT_EQ(vind<QWidget>("achtergrond")->backgroundRole(), QPalette::Dark);
    EXPECT_FALSE(aan("knp_Verwijderen"));
    EXPECT_TRUE(aan("knp_Importeren"));
    EXPECT_FALSE(aan("knpExporteren"));
    EXPECT_EQ(leesInstelling("Selectie"), "XAS");
    EXPECT_EQ(leesInstelling("ImportBestand"), "");
}

TEST_F(TreesTest, NodeClicksSetTheViewStateAndTheRememberedNode)
{
    maakVoorbeeld();
    // One row in Alfa's mutations, so that node has something to export and to show on a card.
    grootboekSql("INSERT INTO Alfa_Mutaties VALUES('MEM');");
    ASSERT_NE(start(), nullptr);
    struct Verwacht {
        int tab;
        const char* sleutel;
        const char* paneel;         // the one view of the data area that shows
        bool verwijderen;
        bool exporteren;
        bool kaart;
        int werkgever;
    };
    // Mutaties_Alfa has a row, so export and card are on. Relaties_Gamma has none, so all three
    // are off.
    const Verwacht gevallen[] = {
        {0, "Root_Alfa", "picBedrijfsInfo", true, false, false, 0},
        {0, "Mutaties_Alfa", "DGridOverzicht", false, true, true, 0},
        {2, "Root_12", "picBedrijfsInfo", true, false, false, 12},
        // Without rows (payments, a table's) there is nothing to export, browse or show on a card.
        {2, "Werknemer_12", "ucVerkenner1", false, false, false, 12},
        {2, "Looncomponent_7", "ucVerkenner1", false, false, false, 7},
        {1, "Relaties_Gamma", "DGridOverzicht", false, false, false, 0},
    };
    for (const Verwacht& g : gevallen) {
        vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(g.tab);
        boom(g.tab)->setCurrentItem(knoop(g.tab, g.sleutel));
        // Exactly one of the three panels may show for each node.
        for (const char* paneel : {"picBedrijfsInfo", "DGridOverzicht", "ucVerkenner1"})
            EXPECT_EQ(zichtbaar(paneel), std::string(paneel) == g.paneel) << g.sleutel << " " << paneel;
        EXPECT_EQ(aan("knp_Verwijderen"), g.verwijderen) << g.sleutel;
        // The menu's delete action must follow the delete button.
        EXPECT_EQ(gebied<kpw::HoofdschermOpdrachten>().mBestandVerwijderen()->isEnabled(), g.verwijderen) << g.sleutel;
        EXPECT_EQ(aan("knpExporteren"), g.exporteren) << g.sleutel;
        EXPECT_EQ(aan("knpKaart"), g.kaart) << g.sleutel;
        EXPECT_EQ(aan("dtConnectie"), g.kaart) << g.sleutel;
        EXPECT_EQ(kpw::gInhoudingsplichtigeId, g.werkgever) << g.sleutel;
        // The key of the clicked node is remembered.
        EXPECT_EQ(leesInstelling("ImportBestand"), g.sleutel);
        EXPECT_TRUE(aan("knp_Importeren"));
    }
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(TreesTest, AnEmployerRootRebuildsItsWageStatementQuery)
{
    maakVoorbeeld();
    // Remembering the payroll tab makes the window open on it, with employer 7's root current.
    schrijfInstelling("Selectie", "XAS");
    ASSERT_NE(start(), nullptr);
    // Gives an empty string when the query is missing, so the checks below fail rather than crash.
    const auto sqlVan = [] {
        const auto query = kpw::gDatabase->QueryDefs().Item("q_tempverzamelloonstaat");
        return query ? QString::fromStdString(query->SQL()) : QString();
    };
    // The trailing space keeps "= 7 " from matching a longer id such as 70.
    EXPECT_TRUE(sqlVan().contains(QStringLiteral("InhoudingsPlichtigeId = 7 "))) << sqlVan().toStdString();

    boom(2)->setCurrentItem(knoop(2, "Root_12"));
    EXPECT_TRUE(sqlVan().contains(QStringLiteral("InhoudingsPlichtigeId = 12 ")));
    EXPECT_FALSE(sqlVan().contains(QStringLiteral("InhoudingsPlichtigeId = 7 ")));
    // A child node leaves the query as it is.
    boom(2)->setCurrentItem(knoop(2, "Werknemer_7"));
    EXPECT_TRUE(sqlVan().contains(QStringLiteral("InhoudingsPlichtigeId = 12 ")));
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(TreesTest, AMouseClickOnTheSelectedNodeShowsItAgain)
{
    maakVoorbeeld();
    ASSERT_NE(start(), nullptr);
    // Mouse clicks need the tree laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(venster()));
    QTreeWidget* adf = boom(0);
    QTreeWidgetItem* mutaties = knoop(0, "Mutaties_Alfa");
    const QPoint punt = adf->visualItemRect(mutaties).center();
    QTest::mouseClick(adf->viewport(), Qt::LeftButton, {}, punt);
    EXPECT_EQ(adf->currentItem(), mutaties);
    EXPECT_EQ(leesInstelling("ImportBestand"), "Mutaties_Alfa");

    // The node is already current, so setCurrentItem alone would not write the key again; the
    // cleared value shows that the second click did.
    schrijfInstelling("ImportBestand", "");
    QTest::mouseClick(adf->viewport(), Qt::LeftButton, {}, punt);
    EXPECT_EQ(leesInstelling("ImportBestand"), "Mutaties_Alfa");

    // Also when the keyboard made it the selected node.
    adf->setFocus();
    // Up moves to Dagboeken_Alfa and Down returns to Mutaties_Alfa, so the keyboard made it
    // current.
    QTest::keyClick(adf, Qt::Key_Up);
    QTest::keyClick(adf, Qt::Key_Down);
    ASSERT_EQ(adf->currentItem(), mutaties);
    schrijfInstelling("ImportBestand", "");
    QTest::mouseClick(adf->viewport(), Qt::LeftButton, {}, punt);
    EXPECT_EQ(leesInstelling("ImportBestand"), "Mutaties_Alfa");
}

TEST_F(TreesTest, ScreenshotsOfEachTabWithOneDataSet)
{
    maakDataSet("Jaar2024", "ADF");
    maakDataSet("Boekjaar2025", "XAF");
    maakWerkgever(3, "Bakkerij De Korf B.V.");
    ASSERT_NE(start(), nullptr);
    // A fixed normal size keeps the pictures of the three tabs alike.
    venster()->showNormal();
    venster()->resize(1024, 700);
    const char* namen[] = {"hoofdscherm_adf.png", "hoofdscherm_xaf.png", "hoofdscherm_xas.png"};
    for (int tab = 0; tab < 3; ++tab) {
        vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(tab);
        EXPECT_EQ(boom(tab)->topLevelItemCount(), 1);
        schermafdruk(QString::fromLatin1(namen[tab]));
    }
}

} // namespace
} // namespace kpwtest
