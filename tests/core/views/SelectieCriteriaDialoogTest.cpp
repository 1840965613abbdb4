// The query builder offscreen: a selection built with its lists, rows and sort direction is
// run and restored on reopening; random move sequences lose no field; the ledger mutation
// table and the payroll scratch tables (restored only for the same employer); what happens
// without a field to show or with a refused value; and the criteria panel's scroll bar.
#include "SelectieDatabase.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "views/dlg_SelectieCriteria.h"
#include "views/ucSelectie.h"

#include <ui/UserFolders.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using kpw::dlg_SelectieCriteria;
using kpw::ucSelectie;
using Namen = std::vector<std::string>;

namespace {

// Fixture that adds a seven-column klant table with three rows and an alleen_ids table to the base
// database, then builds one dialog per test. Helpers find the dialog's children by object name and
// drive its lists and buttons as a user would. Reopening the same dialog with open() is how the
// tests check what is restored.
class SelectieCriteriaDialoogTest : public SelectieDatabase {
protected:
    void SetUp() override
    {
        SelectieDatabase::SetUp();
        // The criteria collection is global and reopening a table restores from it, so it is
        // emptied here and again in TearDown; otherwise a selection kept by one test would
        // reappear in the next.
        kpw::WisSelectieCriteria();
        kpw::gInhoudingsplichtigeId = 0;
        // Only six of klant's seven columns become rows in the tests below (WerknemerId never
        // does). alleen_ids holds only id columns, which gives the dialog no field to show.
        ASSERT_TRUE(m_db->Execute(
            "CREATE TABLE klant(id LONG, naam TEXT(50) COLLATE NOCASE, plaats TEXT(30) COLLATE NOCASE, "
            "datum DATETIME, bedrag DOUBLE, actief BIT, WerknemerId LONG);"
            "INSERT INTO klant VALUES (1, 'Noord', 'Ede', '2005-12-31', 100, 1, 7), (2, 'Zuid', 'Epe', '2006-01-15', 250.5, 0, 7),"
            "(3, 'Oost', 'Ede', '2004-06-01', 99.99, 1, 7);"
            "CREATE TABLE alleen_ids(InhoudingsplichtigeId LONG, inkvv LONG, LOONCOMPONENTID LONG);"))
            << dao::LastError().Description;
        // The dialog is built only after the tables exist. It lives for the whole test and is
        // reopened on other tables through open().
        m_dlg = std::make_unique<dlg_SelectieCriteria>();
    }

    void TearDown() override
    {
        // The dialog goes first so that nothing of it still uses the connection. The global
        // connection is then pointed back at the fixture database before the payroll copy is
        // dropped, which undoes what openLoon switched.
        m_dlg.reset();
        kpw::GedeeldeVerbinding::instantie().gebruik(m_db);
        m_loon.reset();
        kpw::WisSelectieCriteria();
        kpw::gInhoudingsplichtigeId = 0;
        SelectieDatabase::TearDown();
    }

    // The table name must be set before Init, which builds rows and lists from it. processEvents
    // lets show and layout events run, so that geometry and visibility are current when a test
    // checks them.
    void open(const char* tabel)
    {
        m_dlg->setTabelNaam(QString::fromLatin1(tabel));
        m_dlg->Init();
        m_dlg->show();
        QApplication::processEvents();
    }

    template <typename W>
    W* kind(const char* naam) const
    {
        // Widgets are found by object name. A missing child is recorded as a non-fatal failure
        // that names it.
        auto* w = m_dlg->findChild<W*>(QString::fromLatin1(naam));
        EXPECT_NE(w, nullptr) << naam;
        return w;
    }

    QListWidget* lijst(const char* naam) const { return kind<QListWidget>(naam); }
    // Item texts of the named list, top to bottom.
    Namen namen(const char* naam) const
    {
        Namen uit;
        for (int i = 0; i < lijst(naam)->count(); ++i)
            uit.push_back(lijst(naam)->item(i)->text().toStdString());
        return uit;
    }
    // Descriptions of the criteria rows in the dialog's order, which is the table's field order.
    Namen rijNamen() const
    {
        Namen uit;
        for (ucSelectie* r : m_dlg->rijen())
            uit.push_back(r->Omschrijving().toStdString());
        return uit;
    }
    // Returns the first row whose description matches. If there is none, it records a failure and
    // returns null.
    ucSelectie* rij(const char* naam) const
    {
        for (ucSelectie* r : m_dlg->rijen())
            if (r->Omschrijving() == QLatin1String(naam))
                return r;
        ADD_FAILURE() << "no row " << naam;
        return nullptr;
    }
    // Leaves exactly the named items selected and all others deselected. Names the list does not
    // hold are ignored, and the current row is not touched.
    void kies(const char* lijstNaam, const std::vector<std::string>& items)
    {
        QListWidget* l = lijst(lijstNaam);
        l->clearSelection();
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(std::find(items.begin(), items.end(), l->item(i)->text().toStdString()) != items.end());
    }
    // click() does nothing on a disabled button, so clicking cmdAnnuleer while it is disabled has
    // no effect.
    void klik(const char* naam) { kind<QAbstractButton>(naam)->click(); }
    // A copy of the payroll template with two employers' scratch rows, as the global connection.
    std::shared_ptr<dao::Database> openLoon()
    {
        // copy_file with default options fails if the target already exists, so this runs at most
        // once per test.
        const std::string pad = m_map.filePath(QStringLiteral("KPWXAS.mdb")).toStdString();
        std::filesystem::copy_file(ui::programFolder() + "/kpwqs_sjabloon.022", pad);
        auto loon = m_ws->OpenDatabase(pad);
        EXPECT_TRUE(loon) << dao::LastError().Description;
        // Jansen is paid by both employers 1 and 2, so a query that is not limited to one employer
        // would show both rows.
        EXPECT_TRUE(loon->Execute(
            "INSERT INTO _kpw_uitbetalingen(InhoudingsplichtigeId, LooncomponentId, Naam, periode, bedrag) VALUES "
            "(1, 10, 'Jansen', 1, 100), (1, 10, 'Pietersen', 2, 250.5), (2, 10, 'Jansen', 1, 80);"
            "INSERT INTO _kpw_werknemers(InhoudingsplichtigeId, InkVV, werknemerid, naam) VALUES (1, 1, 1, 'Jansen'), "
            "(2, 1, 1, 'Smit');"));
        // The dialog and the queries go through the global connection. This switches it to the
        // payroll copy and makes employer 1 current; TearDown resets both.
        kpw::GedeeldeVerbinding::instantie().gebruik(loon);
        kpw::gInhoudingsplichtigeId = 1;
        return loon;
    }
    // The table of a selection test made ready: the fixture's own, a ledger mutation table, or
    // the payroll scratch table.
    void maakTabel(const std::string& tabel)
    {
        // klant already exists from SetUp, so any other name needs no preparation.
        if (tabel == "2006b_Mutaties")
            maakMutaties(tabel, 50);
        else if (tabel == "_kpw_Uitbetalingen")
            m_loon = openLoon();
    }
    // Tab indices as used below: 0 holds the criteria rows, 1 the sort lists, 2 the shown and
    // hidden field lists.
    void tab(int i) { kind<QTabWidget>("sstOverzichten")->setCurrentIndex(i); }
    void maakVoorbeeldSelectie();

    std::unique_ptr<dlg_SelectieCriteria> m_dlg;
    // Kept here so that the payroll copy stays open for the whole test.
    std::shared_ptr<dao::Database> m_loon;
};

// Shown: naam, bedrag, plaats, datum, actief (id out, bedrag moved up twice); sorted on plaats
// then naam, descending; three criteria.
void SelectieCriteriaDialoogTest::maakVoorbeeldSelectie()
{
    // Trace: once id is removed, the shown list is naam, plaats, datum, bedrag, actief. Row 3 is
    // bedrag, and two moves up give naam, bedrag, plaats, datum, actief.
    open("klant");
    tab(2);
    kies("lstGekozenItems", {"id"});
    klik("cmdVerwijderSelectie");
    lijst("lstGekozenItems")->setCurrentRow(3);
    klik("cmdOmhoog");
    klik("cmdOmhoog");
    tab(1);
    kies("lstTeKiezenSortering", {"plaats"});
    klik("cmdVoegtoeSortering");
    kies("lstTeKiezenSortering", {"naam"});
    klik("cmdVoegtoeSortering");
    // Option 1 of the sort direction gives desc in the query.
    klik("optSorteerWijze_1");
    tab(0);
    // As the expected query shows, operator 1 with a ;-separated list becomes an in (...), 5
    // becomes a lower and upper bound, and 7 on a bit field becomes <> 0.
    rij("naam")->setOperator(1);
    rij("naam")->setCriterium1(QStringLiteral("Noord;Zuid;"));
    rij("bedrag")->setOperator(5);
    rij("bedrag")->setCriterium1(QStringLiteral("100"));
    // The decimal comma is accepted. The description shows 250.5, and the query widens each bound
    // by 0.005: 100 gives >= 99.995 and 250.5 gives < 250.505.
    rij("bedrag")->setCriterium2(QStringLiteral("250,5"));
    rij("actief")->setOperator(7);
}

// Every shown column appears in table order as a row, as a shown item and as a sort candidate.
// Nothing is hidden or sorted, and the collection holds one entry per shown field (six).
TEST_F(SelectieCriteriaDialoogTest, FreshOpeningShowsEveryFieldButTheIdFields)
{
    open("klant");
    const Namen velden{"id", "naam", "plaats", "datum", "bedrag", "actief"};
    EXPECT_EQ(rijNamen(), velden);
    EXPECT_EQ(namen("lstGekozenItems"), velden);
    EXPECT_EQ(namen("lstTeKiezenSortering"), velden);
    EXPECT_TRUE(namen("lstKiezenItems").empty());
    EXPECT_TRUE(namen("lstGekSortering").empty());
    EXPECT_EQ(m_dlg->GeefQueryResultaatOmschrijving(), QStringLiteral("Toon alle gegevens"));
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Selectie"));
    EXPECT_EQ(rij("bedrag")->VeldType(), dao::dbDouble);
    // The size comes from the column's TEXT(50) declaration.
    EXPECT_EQ(rij("naam")->VeldSize(), 50);
    EXPECT_EQ(kpw::gSelectieCriteria.Count(), 6);
}

TEST_F(SelectieCriteriaDialoogTest, ASelectionIsRunAndRestoredOnReopening)
{
    maakVoorbeeldSelectie();
    // Rows stand in the table's field order; the shown list holds the chosen order.
    EXPECT_EQ(rijNamen(), (Namen{"naam", "plaats", "datum", "bedrag", "actief"}));
    // Uitvoeren hides the dialog and marks the selection as changed.
    klik("cmdUitvoeren");
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_TRUE(m_dlg->SelectieAangepast());
    const std::string sql = m_dlg->GeefQueryResultaat().toStdString();
    // Text comparisons and text sort fields get collate UNICODE_NOCASE, and the select list
    // follows the chosen shown order rather than the table order.
    EXPECT_EQ(sql, "Select [naam],[bedrag],[plaats],[datum],[actief] from [klant] where ([naam] collate UNICODE_NOCASE "
                   "in ('Noord','Zuid')) and ([bedrag]>=9.9995000000000005e+01 and [bedrag]<2.5050500000000000e+02) and ([actief] <> 0) order by [plaats] "
                   "collate UNICODE_NOCASE desc , [naam] collate UNICODE_NOCASE desc ");
    EXPECT_EQ(m_dlg->GeefQueryResultaatOmschrijving().toStdString(),
              "Selecteer [naam],[bedrag],[plaats],[datum],[actief] van klant waarbij \r\n([naam]='Noord' of [naam]='Zuid')\r\n"
              "en ([bedrag] tussen 100 en 250.5)\r\nen ([actief] = waar)\r\nop volgorde van plaats, \r\nnaam (aflopend)");
    // Only Noord passes: Zuid has actief 0 and Oost is not in the list, so Noord is the first row.
    auto rs = m_db->OpenRecordset(sql, dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << dao::LastError().Description;
    EXPECT_EQ(rs->GetValue("naam")->AsText(), "Noord");

    // Reopening the same table restores the lists and criteria but clears the changed flag.
    // Restored criteria come back with a trailing ';', for example 100 becomes 100;.
    open("klant");
    EXPECT_FALSE(m_dlg->SelectieAangepast());
    EXPECT_EQ(rijNamen(), (Namen{"naam", "plaats", "datum", "bedrag", "actief"}));
    EXPECT_EQ(namen("lstGekozenItems"), (Namen{"naam", "bedrag", "plaats", "datum", "actief"}));
    EXPECT_EQ(namen("lstKiezenItems"), Namen{"id"});
    EXPECT_EQ(namen("lstGekSortering"), (Namen{"plaats", "naam"}));
    EXPECT_EQ(namen("lstTeKiezenSortering"), (Namen{"datum", "bedrag", "actief"}));
    EXPECT_EQ(rij("naam")->Operator(), 1);
    EXPECT_EQ(rij("naam")->Criterium1(), QStringLiteral("Noord;Zuid;"));
    EXPECT_EQ(rij("bedrag")->Operator(), 5);
    EXPECT_EQ(rij("bedrag")->Criterium1(), QStringLiteral("100;"));
    EXPECT_EQ(rij("bedrag")->Criterium2(), QStringLiteral("250,5;"));
    EXPECT_EQ(rij("actief")->Operator(), 7);
    EXPECT_EQ(rij("plaats")->Operator(), 0);
    EXPECT_TRUE(kind<QRadioButton>("optSorteerWijze_0")->isChecked());   // the direction starts anew
    // Because the direction radio was reset to ascending, running again sorts both fields asc.
    klik("cmdUitvoeren");
    EXPECT_NE(m_dlg->GeefQueryResultaat().indexOf(
                  QStringLiteral("order by [plaats] collate UNICODE_NOCASE asc , [naam] collate UNICODE_NOCASE asc ")),
              -1);

    // Another table, or the same after the collection was emptied, starts fresh.
    open("t_Waarden");
    EXPECT_EQ(m_dlg->GeefQueryResultaatOmschrijving(), QStringLiteral("Toon alle gegevens"));
    kpw::WisSelectieCriteria();
    open("t_Waarden");
    EXPECT_EQ(rijNamen(), (Namen{"getal", "bedrag", "datum", "tekst"}));
}

// A kept selection returns only on the fields it was made for: a table of the same name with
// other fields (another data set under the old name) opens fresh, and its selection runs.
TEST_F(SelectieCriteriaDialoogTest, AKeptSelectionReturnsOnlyOnTheFieldsItWasMadeFor)
{
    // The collection is not emptied between the two versions of the table. Only the changed field
    // set keeps the old period criterion from being restored.
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Mutaties(period TEXT(10) COLLATE NOCASE, amnt DOUBLE)"));
    open("x_Mutaties");
    rij("period")->setOperator(1);
    rij("period")->setCriterium1(QStringLiteral("1"));
    klik("cmdUitvoeren");
    ASSERT_TRUE(m_dlg->SelectieAangepast());
    ASSERT_TRUE(m_db->Execute("DROP TABLE x_Mutaties; CREATE TABLE x_Mutaties(dagboekcode TEXT(10) COLLATE NOCASE, "
                              "debet DOUBLE); INSERT INTO x_Mutaties VALUES ('MEM', 1)"));
    open("x_Mutaties");
    EXPECT_EQ(rijNamen(), (Namen{"dagboekcode", "debet"}));
    EXPECT_EQ(m_dlg->GeefQueryResultaatOmschrijving(), QStringLiteral("Toon alle gegevens"));
    klik("cmdUitvoeren");
    // No criteria and no sort fields give a bare select with neither a where nor an order by.
    EXPECT_EQ(m_dlg->GeefQueryResultaat(), QStringLiteral("Select [dagboekcode],[debet] from [x_Mutaties]"));
    // The same fields again restore the selection.
    open("x_Mutaties");
    // The selection run on the new fields is the one kept, so its description returns.
    EXPECT_EQ(m_dlg->GeefQueryResultaatOmschrijving(), QStringLiteral("Selecteer [dagboekcode],[debet] van x_Mutaties"));
}

TEST_F(SelectieCriteriaDialoogTest, AFieldMovedOutLosesItsRowButItsCriterionStillFilters)
{
    open("klant");
    // The criterion and the sort field are set on plaats first, then plaats is moved out of the
    // shown list.
    rij("plaats")->setOperator(1);
    rij("plaats")->setCriterium1(QStringLiteral("Ede"));
    tab(1);
    kies("lstTeKiezenSortering", {"plaats"});
    klik("cmdVoegtoeSortering");
    tab(2);
    lijst("lstGekozenItems")->clearSelection();
    lijst("lstGekozenItems")->item(2)->setSelected(true);
    const QPoint punt = lijst("lstGekozenItems")->visualItemRect(lijst("lstGekozenItems")->item(2)).center();
    // Double-clicking a shown item moves it to the hidden list, as lstKiezenItems confirms
    // afterwards.
    QTest::mouseClick(lijst("lstGekozenItems")->viewport(), Qt::LeftButton, {}, punt);
    QTest::mouseDClick(lijst("lstGekozenItems")->viewport(), Qt::LeftButton, {}, punt);
    QApplication::processEvents();
    EXPECT_EQ(namen("lstKiezenItems"), Namen{"plaats"});
    // Leaving the fields tab rebuilds the rows without plaats and removes plaats both from the
    // sort fields and from the sort candidates.
    tab(0);
    EXPECT_EQ(rijNamen(), (Namen{"id", "naam", "datum", "bedrag", "actief"}));
    EXPECT_TRUE(namen("lstGekSortering").empty());
    EXPECT_EQ(namen("lstTeKiezenSortering"), (Namen{"id", "naam", "datum", "bedrag", "actief"}));
    klik("cmdUitvoeren");
    // The hidden field's criterion stays in the where clause even though the field is no longer
    // selected.
    EXPECT_EQ(m_dlg->GeefQueryResultaat(),
              QStringLiteral("Select [id],[naam],[datum],[bedrag],[actief] from [klant] where ([plaats] collate "
                             "UNICODE_NOCASE='Ede')"));
}

TEST_F(SelectieCriteriaDialoogTest, UpAndDownMoveOnlyACurrentFieldThatCanMove)
{
    open("klant");
    tab(2);
    QListWidget* l = lijst("lstGekozenItems");
    const Namen begin = namen("lstGekozenItems");
    struct Geval {
        const char* knop;
        int huidig;           // -1: no current item
    };
    // Up on row 0, down on the last row (5) and either button with no current row must each leave
    // the order unchanged.
    for (const Geval& g : {Geval{"cmdOmhoog", 0}, Geval{"cmdOmhoog", -1}, Geval{"cmdOmlaag", 5}, Geval{"cmdOmlaag", -1}}) {
        l->setCurrentRow(g.huidig);
        klik(g.knop);
        EXPECT_EQ(namen("lstGekozenItems"), begin) << g.knop << " " << g.huidig;
    }
    // Moving plaats up from row 2 swaps it with naam. The current row and the selection follow the
    // moved item, and the zero-based positions in the global collection are updated to match.
    l->setCurrentRow(2);
    klik("cmdOmhoog");
    EXPECT_EQ(namen("lstGekozenItems"), (Namen{"id", "plaats", "naam", "datum", "bedrag", "actief"}));
    EXPECT_EQ(l->currentRow(), 1);
    EXPECT_TRUE(l->item(1)->isSelected());
    EXPECT_FALSE(l->item(2)->isSelected());
    EXPECT_EQ(kpw::gSelectieCriteria.Find("plaats")->PosSelecteerd(), 1);
    EXPECT_EQ(kpw::gSelectieCriteria.Find("naam")->PosSelecteerd(), 2);

    // The sort tab skips "all fields" with the Tab key; its other controls take the focus.
    tab(1);
    EXPECT_EQ(kind<QToolButton>("cmdVoegToeAlleSortering")->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(kind<QToolButton>("cmdVoegtoeSortering")->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(lijst("lstKiezenItems")->focusPolicy(), Qt::ClickFocus);
}

// The same selection steps on the fixture's table, a ledger mutation table and the payroll
// scratch table (for its own employer), with a text field, a number field and one more of each.
struct HerstelTabel {
    const char* naam;
    const char* tabel;
    const char* tekst;
    const char* getal;
    const char* ander;
};

class SelectieHerstelTest : public SelectieCriteriaDialoogTest, public ::testing::WithParamInterface<HerstelTabel> {
protected:
    // Snapshot of everything that must survive reopening: the three lists, the rows, and each
    // row's operator with its two criteria, all compared field by field through the defaulted ==.
    struct Stand {
        Namen getoond, gesorteerd, rijen, verborgen;
        std::vector<std::tuple<int, QString, QString>> criteria;     // per row
        bool operator==(const Stand&) const = default;
    };
    Stand stand() const
    {
        Stand st{namen("lstGekozenItems"), namen("lstGekSortering"), rijNamen(), namen("lstKiezenItems"), {}};
        for (ucSelectie* r : m_dlg->rijen())
            st.criteria.emplace_back(r->Operator(), r->Criterium1(), r->Criterium2());
        return st;
    }
};

// The naam member is used as each instance's test-name suffix.
INSTANTIATE_TEST_SUITE_P(Tabellen, SelectieHerstelTest,
                         ::testing::Values(HerstelTabel{"Klant", "klant", "naam", "bedrag", "id"},
                                           HerstelTabel{"Mutaties", "2006b_Mutaties", "omschrijving", "debet", "koers"},
                                           HerstelTabel{"Uitbetalingen", "_kpw_Uitbetalingen", "Naam", "bedrag", "periode"}),
                         [](const auto& info) { return std::string(info.param.naam); });

// Shown fields without the third and with the last moved up, two sort fields descending and
// three criteria are run and come back whole on reopening; the direction starts anew.
TEST_P(SelectieHerstelTest, ASelectionIsRestoredWhole)
{
    const HerstelTabel& t = GetParam();
    const std::string tabel = t.tabel;
    maakTabel(tabel);
    open(tabel.c_str());
    const Namen velden = rijNamen();
    // At least six fields are needed, so that moving the last shown field up never involves the
    // removed third field.
    ASSERT_GE(velden.size(), 6u);
    tab(2);
    // Trace on klant: plaats (velden[2]) is hidden, leaving id, naam, datum, bedrag, actief.
    // Moving actief up puts bedrag last, which is velden[size-2].
    kies("lstGekozenItems", {velden[2]});
    klik("cmdVerwijderSelectie");
    lijst("lstGekozenItems")->setCurrentRow(lijst("lstGekozenItems")->count() - 1);
    klik("cmdOmhoog");
    tab(1);
    kies("lstTeKiezenSortering", {velden[3]});
    klik("cmdVoegtoeSortering");
    kies("lstTeKiezenSortering", {velden[1]});
    klik("cmdVoegtoeSortering");
    klik("optSorteerWijze_1");
    tab(0);
    // A text list, a between and one more operator, on fields of the table's own types.
    rij(t.tekst)->setOperator(1);
    rij(t.tekst)->setCriterium1(QStringLiteral("regel 49;Jansen;Noord;Zuid;"));
    rij(t.getal)->setOperator(5);
    rij(t.getal)->setCriterium1(QStringLiteral("40"));
    rij(t.getal)->setCriterium2(QStringLiteral("250,5"));
    rij(t.ander)->setOperator(4);
    rij(t.ander)->setCriterium1(QStringLiteral("7"));
    const Stand voor = stand();
    klik("cmdUitvoeren");
    ASSERT_TRUE(m_dlg->SelectieAangepast());
    const std::string sql = m_dlg->GeefQueryResultaat().toStdString();
    EXPECT_NE(sql.find(" desc , "), std::string::npos) << sql;
    // The query runs on the global connection, which openLoon switched to the payroll copy for the
    // payroll instance and which otherwise stays on the fixture database.
    auto rs = kpw::gDatabase->OpenRecordset(sql, dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << sql << ": " << dao::LastError().Description;
    EXPECT_FALSE(rs->IsEOF()) << sql;

    open(tabel.c_str());
    // The state restored on reopening must equal the snapshot taken before Uitvoeren.
    EXPECT_EQ(stand(), voor);
    // Screenshots go next to the test binary, with the between option of the number field focused.
    // mkpath creates the folder if it is missing.
    const QString map = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(map);
    rij(t.getal)->findChild<QRadioButton*>(QStringLiteral("optCriteria_5"))->setFocus();      // highlighted
    QApplication::processEvents();
    m_dlg->grab().save(map + QStringLiteral("/selectie_%1.png").arg(QString::fromLatin1(t.naam)));
    EXPECT_EQ(namen("lstGekozenItems").back(), velden[velden.size() - 2]);
    EXPECT_EQ(namen("lstGekSortering"), (Namen{velden[3], velden[1]}));
    EXPECT_TRUE(kind<QRadioButton>("optSorteerWijze_0")->isChecked());
    // reject closes the dialog without running a new selection.
    m_dlg->reject();
}

// Seeded random moves in both list tabs, tab changes (leaving the fields tab rebuilds the rows)
// and criteria typed into the rows, then Uitvoeren: reopening shows every field once, in the
// lists and order it had, and every criterion where it was left.
TEST_P(SelectieHerstelTest, RandomMoveSequencesLoseNoField)
{
    // The fixed seed makes all 200 sequences repeatable. Each sequence starts from an emptied
    // collection, so it restores only its own selection.
    const std::string tabel = GetParam().tabel;
    maakTabel(tabel);
    std::mt19937 toeval(20261214);
    // What the user can reach on the fields tab and on the sort tab.
    struct Tab {
        const char* lijsten[2];
        const char* knoppen[6];
    };
    const Tab tabs[] = {
        {{"lstKiezenItems", "lstGekozenItems"},
         {"cmdVoegtoeSelectie", "cmdVerwijderSelectie", "cmdVoegtoeAlles", "cmdVerwijderAlles", "cmdOmhoog", "cmdOmlaag"}},
        {{"lstTeKiezenSortering", "lstGekSortering"},
         {"cmdVoegtoeSortering", "cmdVerwijderSortering", "cmdVoegToeAlleSortering", "cmdVerwijderAlleSortering",
          "cmdOmhoogSortering", "cmdOmlaagSortering"}},
    };
    // Each sequence runs 5 to 29 steps. One step in four switches to a random tab, and the others
    // act on the current tab.
    for (int reeks = 0; reeks < 200; ++reeks) {
        SCOPED_TRACE(reeks);
        kpw::WisSelectieCriteria();
        open(tabel.c_str());
        const Namen alle = rijNamen();
        std::map<std::string, std::pair<int, QString>> criteria;
        const int stappen = 5 + static_cast<int>(toeval() % 25);
        for (int s = 0; s < stappen; ++s) {
            if (toeval() % 4 == 0) {
                tab(static_cast<int>(toeval() % 3));          // leaving the fields tab rebuilds
                continue;
            }
            const int huidig = kind<QTabWidget>("sstOverzichten")->currentIndex();
            if (huidig == 0) {
                // On the rows tab a random row gets operator 0 to 4 and a value of 10 to 99; date
                // fields get 1-1-20nn instead. The map keeps only the last criterion per field,
                // with the ';' that restoration appends.
                ucSelectie* r = m_dlg->rijen()[toeval() % m_dlg->rijen().size()];
                const int op = static_cast<int>(toeval() % 5);
                const auto n = toeval() % 90 + 10;
                const QString waarde = r->VeldType() == dao::dbDate ? QStringLiteral("1-1-20%1").arg(n) : QString::number(n);
                r->setOperator(op);
                r->setCriterium1(waarde);
                criteria[r->Omschrijving().toStdString()] = {op, waarde + QLatin1Char(';')};
                continue;
            }
            // Tab 2 uses the field lists and tab 1 the sort lists. Each step selects a random
            // subset of one list, moves the current row without touching that selection (NoUpdate)
            // and clicks one of the six buttons.
            const Tab& t = tabs[huidig == 2 ? 0 : 1];
            QListWidget* l = lijst(t.lijsten[toeval() % 2]);
            l->clearSelection();
            for (int i = 0; i < l->count(); ++i)
                l->item(i)->setSelected(toeval() % 2 == 0);
            if (l->count() > 0)
                l->setCurrentRow(static_cast<int>(toeval() % static_cast<unsigned>(l->count())), QItemSelectionModel::NoUpdate);
            klik(t.knoppen[toeval() % 6]);
        }
        tab(2);
        // Uitvoeren is refused while no field is shown, so every field is moved back before
        // running.
        if (lijst("lstGekozenItems")->count() == 0)
            klik("cmdVoegtoeAlles");
        // Going back to the rows tab rebuilds the rows before the lists are read and the selection
        // is run.
        tab(0);
        const Namen getoond = namen("lstGekozenItems");
        const Namen gesorteerd = namen("lstGekSortering");
        klik("cmdUitvoeren");
        ASSERT_TRUE(m_dlg->SelectieAangepast());

        open(tabel.c_str());
        EXPECT_EQ(namen("lstGekozenItems"), getoond);
        // Rows follow the table's field order, not the order of the shown list. For example, shown
        // bedrag, naam gives the rows naam, bedrag.
        Namen rijen;                                        // the shown fields in field order
        for (const std::string& n : alle)
            if (std::find(getoond.begin(), getoond.end(), n) != getoond.end())
                rijen.push_back(n);
        EXPECT_EQ(rijNamen(), rijen);
        EXPECT_EQ(namen("lstGekSortering"), gesorteerd);
        // Each field must appear exactly once across the shown and hidden lists, and together the
        // two lists must cover all fields.
        std::set<std::string> terug(getoond.begin(), getoond.end());
        for (const std::string& n : namen("lstKiezenItems"))
            EXPECT_TRUE(terug.insert(n).second) << n << " twice";
        EXPECT_EQ(terug, std::set<std::string>(alle.begin(), alle.end()));
        // Every typed criterion is kept in the collection even when its field ended up hidden.
        // Only shown fields also have a row to check.
        for (const auto& [veld, criterium] : criteria) {
            const auto e = kpw::gSelectieCriteria.Find(veld);
            ASSERT_TRUE(e) << veld;
            EXPECT_EQ(std::make_pair(int{e->Operator()}, QString::fromStdString(e->Criterium1())), criterium) << veld;
            if (std::find(getoond.begin(), getoond.end(), veld) != getoond.end()) {
                EXPECT_EQ(std::make_pair(rij(veld.c_str())->Operator(), rij(veld.c_str())->Criterium1()), criterium) << veld;
            }
        }
        m_dlg->reject();
    }
}

// A table whose one field is called "label" is no table without fields: its criterion counts.
TEST_F(SelectieCriteriaDialoogTest, AFieldNamedLabelKeepsItsCriterion)
{
    // The row shown for a table without fields is also called label, so this checks that a real
    // label field still has its criterion used.
    ASSERT_TRUE(m_db->Execute("CREATE TABLE etiket(label TEXT(10)); INSERT INTO etiket VALUES ('a'), ('b')"));
    open("etiket");
    rij("label")->setOperator(1);
    rij("label")->setCriterium1(QStringLiteral("b"));
    klik("cmdUitvoeren");
    EXPECT_EQ(m_dlg->GeefQueryResultaat(),
              QStringLiteral("Select [label] from [etiket] where ([label] collate UNICODE_NOCASE='b')"));
}

TEST_F(SelectieCriteriaDialoogTest, WithoutAFieldToShowNothingRuns)
{
    open("klant");
    tab(2);
    // Removing every shown field and then leaving the tab raises one warning and keeps the fields
    // tab current.
    klik("cmdVerwijderAlles");
    tab(0);                                                   // leaving the fields tab
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Kies een te tonen veld"));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(kind<QTabWidget>("sstOverzichten")->currentIndex(), 2);
    // Running without a shown field raises a second warning, keeps the dialog open and leaves the
    // selection unchanged.
    klik("cmdUitvoeren");
    EXPECT_EQ(m_meldingen.count(), 2);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->SelectieAangepast());
    EXPECT_FALSE(kind<QPushButton>("cmdAnnuleer")->isEnabled());
    // Cancel stays disabled after moving all fields back. It becomes enabled only after a single
    // field is moved out and back in.
    klik("cmdVoegtoeAlles");                                  // moving all does not enable it
    EXPECT_FALSE(kind<QPushButton>("cmdAnnuleer")->isEnabled());
    kies("lstGekozenItems", {"naam"});
    klik("cmdVerwijderSelectie");
    kies("lstKiezenItems", {"naam"});
    klik("cmdVoegtoeSelectie");
    EXPECT_TRUE(kind<QPushButton>("cmdAnnuleer")->isEnabled());

    // A table whose only fields are id fields keeps the unfilled row.
    open("alleen_ids");
    EXPECT_EQ(rijNamen(), Namen{"label"});
    klik("cmdUitvoeren");
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Kies een te tonen veld"));
}

TEST_F(SelectieCriteriaDialoogTest, ARefusedValueKeepsTheDialogOpen)
{
    open("klant");
    rij("id")->setOperator(1);
    // A value that is not a number for the numeric id field is refused with a message naming the
    // value and the field. No query is produced and the dialog stays open.
    rij("id")->setCriterium1(QStringLiteral("1 OR 1=1"));
    klik("cmdUitvoeren");
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("De waarde '1 OR 1=1' bij het veld id is geen geldig getal."));
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->SelectieAangepast());
    EXPECT_EQ(m_dlg->GeefQueryResultaat(), QString());
    // Cancel still closes the dialog after the refusal.
    klik("cmdAnnuleer");
    EXPECT_FALSE(m_dlg->isVisible());
}

TEST_F(SelectieCriteriaDialoogTest, LedgerMutationTable)
{
    maakMutaties("2006b_Mutaties", 50);
    open("2006b_Mutaties");
    // Rows of the ledger mutation table as made by maakMutaties, in field order.
    EXPECT_EQ(rijNamen(), (Namen{"nr", "omschrijving", "periode", "mutatiedatum", "koers", "debet", "period"}));
    rij("debet")->setOperator(2);
    rij("debet")->setCriterium1(QStringLiteral("40,5"));
    rij("mutatiedatum")->setOperator(1);
    rij("mutatiedatum")->setCriterium1(QStringLiteral("2-1-2024"));
    tab(1);
    kies("lstTeKiezenSortering", {"nr"});
    klik("cmdVoegtoeSortering");
    klik("optSorteerWijze_1");
    klik("cmdUitvoeren");
    // Sorting nr descending puts nr 49 first.
    auto rs = m_db->OpenRecordset(m_dlg->GeefQueryResultaat().toStdString(), dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << dao::LastError().Description;
    EXPECT_EQ(rs->GetValue("nr")->AsLong(), 49);
    // A snapshot's RecordCount covers every row only after moving to the last row.
    EXPECT_TRUE(rs->MoveLast());
    EXPECT_EQ(rs->RecordCount(), 9);          // debet 41.5 .. 49.5
    open("2006b_Mutaties");
    // Both the date criterion and the sort field come back when the table is reopened.
    EXPECT_EQ(rij("mutatiedatum")->Criterium1(), QStringLiteral("2-1-2024;"));
    EXPECT_EQ(namen("lstGekSortering"), Namen{"nr"});
}

TEST_F(SelectieCriteriaDialoogTest, PayrollScratchTablesRestoreOnlyForTheSameEmployer)
{
    auto loon = openLoon();
    ASSERT_TRUE(loon);

    open("_kpw_Uitbetalingen");
    // The employer and payroll component id columns get no rows.
    EXPECT_EQ(rijNamen(), (Namen{"Naam", "sofi-nummer", "Ingangsdatum", "einddatum", "periode", "bedrag"}));
    rij("Naam")->setOperator(1);
    rij("Naam")->setCriterium1(QStringLiteral("jansen"));
    klik("cmdUitvoeren");
    const std::string sql = m_dlg->GeefQueryResultaat().toStdString();
    // The query still selects those id columns ahead of the shown fields.
    EXPECT_EQ(sql.rfind("Select [inhoudingsplichtigeid], [looncomponentid], [Naam],[sofi-nummer],", 0), 0u) << sql;
    // The generated query already has a where clause from the Naam criterion, so appending "and"
    // limits it to employer 1. There jansen matches Jansen regardless of case.
    auto rs = loon->OpenRecordset(sql + " and [inhoudingsplichtigeid] = 1", dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << sql << ": " << dao::LastError().Description;
    EXPECT_EQ(rs->GetValue("Naam")->AsText(), "Jansen");
    open("_kpw_Uitbetalingen");
    EXPECT_EQ(rij("Naam")->Criterium1(), QStringLiteral("jansen;"));

    open("_kpw_Werknemers");
    EXPECT_EQ(rijNamen(), (Namen{"naam", "sofi-nummer", "Ingangsdatum", "einddatum"}));
    rij("naam")->setOperator(1);
    rij("naam")->setCriterium1(QStringLiteral("Jansen"));
    klik("cmdUitvoeren");
    // The employee table likewise selects its employer, inkvv and employee id columns first.
    EXPECT_EQ(m_dlg->GeefQueryResultaat().toStdString().rfind("Select [inhoudingsplichtigeid], [inkvv], [werknemerid], [naam],", 0), 0u);
    open("_kpw_Werknemers");
    EXPECT_EQ(rij("naam")->Operator(), 1);

    // Changing the current employer makes the kept selection for the same table not come back.
    kpw::gInhoudingsplichtigeId = 2;                      // the explorer moved to another employer
    open("_kpw_Werknemers");
    EXPECT_EQ(rij("naam")->Operator(), 0);
    EXPECT_EQ(rij("naam")->Criterium1(), QString());
    EXPECT_EQ(m_dlg->GeefQueryResultaatOmschrijving(), QStringLiteral("Toon alle gegevens"));
    m_dlg->reject();
}

TEST_F(SelectieCriteriaDialoogTest, CriteriaPanelScrollsAsTheFocusMoves)
{
    // With six rows the bar stays hidden.
    open("klant");                                         // six rows fit
    auto* balk = kind<QScrollBar>("VScrollUCSelectie");
    auto* paneel = kind<QWidget>("pUCSelectie");
    EXPECT_TRUE(balk->isHidden());
    EXPECT_LT(kind<QFrame>("Frame2")->width(), kind<QFrame>("pKaderUCSelectie")->width() - 2);

    std::string velden;
    for (int i = 0; i < 20; ++i)
        velden += (i ? ", v" : "v") + std::to_string(i) + " TEXT(10)";
    ASSERT_TRUE(m_db->Execute("CREATE TABLE breed(" + velden + ")"));
    open("breed");
    // Focus changes take effect only in an active window, so the test waits for activation before
    // moving focus.
    m_dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
    ASSERT_FALSE(balk->isHidden());
    const int h = m_dlg->rijen()[0]->height();
    const auto focus = [&](int k) {
        m_dlg->rijen()[static_cast<std::size_t>(k)]->findChild<QRadioButton*>(QStringLiteral("optCriteria_0"))->setFocus();
        QApplication::processEvents();
    };
    focus(0);
    // Rows 0 to 7 fit, so the panel does not move. Focusing row 8 scrolls it up by exactly one row
    // height.
    for (int k = 1; k <= 7; ++k)
        focus(k);
    EXPECT_EQ(paneel->y(), 0);
    focus(8);
    EXPECT_EQ(paneel->y(), -h);                          // one row up
    // Jumping to the last row scrolls until its bottom lies within the visible area, at most 2
    // pixels past it and less than one row above its edge.
    focus(19);
    const int zicht = paneel->parentWidget()->height();
    const int onder = paneel->y() + m_dlg->rijen()[19]->geometry().bottom() + 1;
    EXPECT_GT(onder, zicht - h);                          // the last row is in view
    EXPECT_LE(onder, zicht + 2);
    const int voor = paneel->y();
    // Row 11 is then one row above the view, so the panel moves down by one row height. Focusing
    // row 0 returns it to the top.
    focus(11);
    EXPECT_EQ(paneel->y(), voor + h);                     // one row down
    focus(0);
    EXPECT_EQ(paneel->y(), 0);

    // A rebuild to fewer rows keeps the bar; one to rows that no longer fit shows it.
    tab(2);
    // Hiding v0 to v16 leaves three rows. That rebuild leaves the bar visible.
    kies("lstGekozenItems", {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "v11", "v12", "v13", "v14", "v15", "v16"});
    klik("cmdVerwijderSelectie");
    tab(0);
    EXPECT_EQ(m_dlg->rijen().size(), 3u);
    EXPECT_FALSE(balk->isHidden());
    klik("cmdUitvoeren");
    // Reopening restores three shown fields, so the bar is hidden. Showing all twenty again brings
    // the bar back.
    open("breed");                                         // restored with three rows: no bar
    EXPECT_TRUE(balk->isHidden());
    tab(2);
    klik("cmdVoegtoeAlles");
    tab(0);
    EXPECT_EQ(m_dlg->rijen().size(), 20u);
    EXPECT_FALSE(balk->isHidden());
    m_dlg->reject();
}

} // namespace
