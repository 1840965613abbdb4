// What the auditor types or picks reaches the selection whole: values typed key by key into
// the real criterion row of the query builder (dates in every form the grid and the auditor
// use, negative and large amounts, accented letters and quotes, a full box typed over), run at
// Uitvoeren on a small table; a value that is no date refused with a message; and every value
// of a column taken from the pick list with ">>" and "Overnemen" selecting every row.
#include "SelectieDatabase.h"

#include "../../Schermafdruk.h"

#include "Algemeen.h"
#include "views/dlg_BeschikbaarSelectie.h"
#include "views/dlg_SelectieCriteria.h"
#include "views/ucSelectie.h"

#include "views/CriteriumWaarden.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QListView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

using kpw::dlg_BeschikbaarSelectie;
using kpw::dlg_SelectieCriteria;
using kpw::ucSelectie;

namespace {

using Ids = std::vector<long>;

// Each test opens a fresh criteria dialog on a table, chooses a field row and an operator radio
// button, fills the value box in some way, and runs Uitvoeren. From the cases below, operator 1 is
// "=", 2 is ">", 3 is "<", 4 is "not equal", 5 is "tussen" and 6 is "contains".
class SelectieInvoerTest : public SelectieDatabase {
protected:
    // x_Boeking holds two rows with the same date (ids 1 and 3) and the same amount with opposite
    // signs (ids 1 and 3). It also has names that differ only by accent or case: café/cafe and
    // Émile/ÉMILE.
    void SetUp() override
    {
        SelectieDatabase::SetUp();
        kpw::WisSelectieCriteria();
        ASSERT_TRUE(m_db->Execute(
            "CREATE TABLE x_Boeking(id LONG, datum DATETIME, bedrag DOUBLE, naam TEXT(20) COLLATE NOCASE);"
            "INSERT INTO x_Boeking VALUES (1, '2015-01-03', -551.82, 'café'), (2, '2015-01-04', 1234567.89, 'O''Brien'),"
            "(3, '2015-01-03', 551.82, 'Émile'), (4, '2014-12-31', 1000, 'ÉMILE'), (5, '2015-01-30', 12, 'cafe')"))
            << dao::LastError().Description;
    }

    void TearDown() override
    {
        // The dialog is destroyed first, while the criteria and the shared connection set up for
        // it are still in place.
        m_dlg.reset();
        kpw::WisSelectieCriteria();
        SelectieDatabase::TearDown();
    }

    // Returns the row whose Omschrijving is the field name, after clicking the operator's radio
    // button. Returns nullptr, with a recorded failure, when no row carries that name.
    ucSelectie* open(const char* tabel, const char* veld, int op)
    {
        // Criteria are cleared before each new dialog, so nothing chosen by an earlier case in the
        // same test carries over.
        kpw::WisSelectieCriteria();
        // Assigning the new dialog destroys the previous one, so at most one dialog lives at a
        // time.
        m_dlg = std::make_unique<dlg_SelectieCriteria>();
        m_dlg->setTabelNaam(QString::fromLatin1(tabel));
        m_dlg->Init();
        m_dlg->show();
        // Lets the shown dialog lay out its rows, so the radio button has a real height for the
        // click position below.
        QApplication::processEvents();
        for (ucSelectie* r : m_dlg->rijen()) {
            if (r->Omschrijving() == QLatin1String(veld)) {
                auto* optie = r->findChild<QRadioButton*>(QStringLiteral("optCriteria_%1").arg(op));
                // A real mouse click rather than setChecked, so the row reacts to the choice
                // exactly as it does for the user. For example, switching to operator 5 rewrites
                // the first box in a later test.
                QTest::mouseClick(optie, Qt::LeftButton, {}, QPoint(8, optie->height() / 2));
                return r;
            }
        }
        ADD_FAILURE() << "no row " << veld;
        return nullptr;
    }

    // The first value box of a row. It is the only one for all operators except "tussen", which
    // adds txtMaxGrens.
    static QLineEdit* vak(ucSelectie* r) { return r->findChild<QLineEdit*>(QStringLiteral("txtMinGrens")); }

    // Uitvoeren; the ids the selection returns, or nothing when the builder refused.
    std::optional<Ids> voerUit()
    {
        // A refusal is detected only through SelectieAangepast staying false. In the refused
        // cases, the tests then check the recorded message themselves.
        QTest::mouseClick(m_dlg->findChild<QPushButton*>(QStringLiteral("cmdUitvoeren")), Qt::LeftButton);
        if (!m_dlg->SelectieAangepast())
            return std::nullopt;
        Ids ids;
        auto rs = m_db->OpenRecordset(m_dlg->GeefQueryResultaat().toStdString(), dao::dbOpenSnapshot);
        // EXPECT rather than ASSERT, so a query that fails to open still yields an empty id list.
        // The loop checks rs before every use.
        EXPECT_TRUE(rs) << m_dlg->GeefQueryResultaat().toStdString() << ": " << dao::LastError().Description;
        for (; rs && !rs->IsEOF(); (void)rs->MoveNext())
            ids.push_back(rs->GetValue("id")->AsLong());
        return ids;
    }

    // Owned by the fixture and replaced by every call to open.
    std::unique_ptr<dlg_SelectieCriteria> m_dlg;
};

TEST_F(SelectieInvoerTest, TypedValuesAreKeptWholeAndSelectTheirRows)
{
    // One case: field, operator number, the text typed, and the ids the selection must return.
    struct Geval {
        const char* veld;
        int op;
        QString getypt;
        Ids ids;
    };
    // Worked example: "03-01-2015" under "=" gives ids 1 and 3 (both 2015-01-03), and under ">"
    // gives 2 and 5. "CAFÉ" under "not equal" drops only id 1: case is ignored but the accent
    // counts, so "cafe" (5) stays.
    const Geval gevallen[] = {
        {"datum", 1, QStringLiteral("03-01-2015"), {1, 3}},
        {"datum", 1, QStringLiteral("3-1-2015"), {1, 3}},
        {"datum", 1, QStringLiteral("2015-01-03"), {1, 3}},
        {"datum", 2, QStringLiteral("03-01-2015"), {2, 5}},
        {"bedrag", 1, QStringLiteral("-551,82"), {1}},
        {"bedrag", 1, QStringLiteral("1234567,89"), {2}},
        {"bedrag", 1, QStringLiteral("1.000,00"), {4}},
        {"naam", 1, QStringLiteral("café"), {1}},
        {"naam", 1, QStringLiteral("O'Brien"), {2}},
        {"naam", 1, QStringLiteral("émile"), {3, 4}},
        {"naam", 6, QStringLiteral("ÉMI"), {3, 4}},
        {"naam", 4, QStringLiteral("CAFÉ"), {2, 3, 4, 5}},
    };
    for (const auto& g : gevallen) {
        // Names the failing case, since all cases share one test body.
        SCOPED_TRACE(g.veld + std::string(" ") + std::to_string(g.op) + " " + g.getypt.toStdString());
        ucSelectie* r = open("x_Boeking", g.veld, g.op);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        typ(vak(r), g.getypt);
        // The box must show exactly what was typed. No key may be dropped or reformatted on the
        // way in, which would change what is selected.
        EXPECT_EQ(vak(r)->text(), g.getypt);
        // Only the case with a quote in the name is captured as a screenshot.
        if (g.getypt == QStringLiteral("O'Brien"))
            bewaarSchermafdruk(*m_dlg, QStringLiteral("selectie_getypt.png"));
        EXPECT_EQ(voerUit(), std::optional<Ids>(g.ids));
        // No valid value may raise a message box.
        EXPECT_EQ(m_meldingen.count(), 0);
    }
}

TEST_F(SelectieInvoerTest, AFullBoxTypedOverTakesTheNewValue)
{
    // Each case fills the box first, then types over it. "eerst" is held whole even when longer
    // than the column: 21 characters for naam TEXT(20).
    for (const auto& [veld, eerst, dan, ids] :
         {std::tuple{"naam", QString(21, QLatin1Char('x')), QStringLiteral("café"), Ids{1}},
          std::tuple{"bedrag", QStringLiteral("123456789012345"), QStringLiteral("-551,82"), Ids{1}},
          std::tuple{"datum", QStringLiteral("31-12-2014"), QStringLiteral("03-01-2015"), Ids{1, 3}}}) {
        SCOPED_TRACE(veld);
        ucSelectie* r = open("x_Boeking", veld, 1);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        typ(vak(r), eerst);
        EXPECT_EQ(vak(r)->text(), eerst);
        // Ctrl+A selects the whole text, so the keys typed next replace it instead of being
        // appended.
        QTest::keyClick(vak(r), Qt::Key_A, Qt::ControlModifier);
        typ(vak(r), dan);
        EXPECT_EQ(vak(r)->text(), dan);
        EXPECT_EQ(voerUit(), std::optional<Ids>(ids));
    }
}

// A three-digit year is refused. Uitvoeren then leaves the dialog open and records exactly one
// message naming the value and the field.
TEST_F(SelectieInvoerTest, ADateWithoutAFullYearIsRefusedWithAMessage)
{
    ucSelectie* r = open("x_Boeking", "datum", 1);
    ASSERT_NE(r, nullptr);
    vak(r)->setFocus();
    typ(vak(r), QStringLiteral("03-01-201"));
    EXPECT_EQ(voerUit(), std::nullopt);
    EXPECT_TRUE(m_dlg->isVisible());
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("De waarde '03-01-201' bij het veld datum is geen geldige datum "
                                                      "(dag-maand-jaar of jaar-maand-dag, met het jaar voluit in vier "
                                                      "cijfers, van 0100 t/m 9999)."));
}

// ">>" and "Overnemen" on a column of thousands of distinct 40-character values: the box holds
// every value and the selection every row (each value stands in two rows).
TEST_F(SelectieInvoerTest, EveryValueTakenFromThePickListSelectsEveryRow)
{
    // Two sizes, so that a long list is checked at both 2000 and 20000 values.
    for (const long aantal : {2000L, 20000L}) {
        SCOPED_TRACE(aantal);
        const std::string tabel = "x_Lang" + std::to_string(aantal);
        // The recursive CTE counts i from 0 up to 2n-1, giving 2n rows. Each gets "Waarde " plus i
        // mod n padded to 33 digits, 40 characters in all. With n=2000, ids 1 and 2001 both hold
        // the value for 1, so every value appears in exactly two rows.
        ASSERT_TRUE(m_db->Execute(
            "CREATE TABLE " + tabel + "(id LONG, w TEXT(50) COLLATE NOCASE);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(2 * aantal - 1) +
            ") INSERT INTO " + tabel + " SELECT i, printf('Waarde %033d', i % " + std::to_string(aantal) + ") FROM n"))
            << dao::LastError().Description;
        ucSelectie* r = open(tabel.c_str(), "w", 1);
        ASSERT_NE(r, nullptr);
        // Registered before the button click, because the modal dialog blocks that click until it
        // closes. The zero-delay timer fires inside the dialog's own event loop.
        bijModaal<dlg_BeschikbaarSelectie>([aantal](dlg_BeschikbaarSelectie& d) {
            // Distinct values only: n items for 2n rows.
            EXPECT_EQ(d.beschikbaar().aantal(), aantal);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdVoegtoeAlles")), Qt::LeftButton);
            bewaarSchermafdruk(d, QStringLiteral("keuzelijst_alles_gekozen.png"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
        });
        QTest::mouseClick(r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")), Qt::LeftButton);
        // Each taken value is followed by one ';', as the "Bank;Inkoop;...;" box in a later test
        // shows.
        EXPECT_EQ(vak(r)->text().count(QLatin1Char(';')), aantal);
        // 40 characters plus ';' per value: for n=2000 that is 82000 characters, none cut off.
        EXPECT_EQ(vak(r)->text().size(), aantal * 41);
        bewaarSchermafdruk(*m_dlg, QStringLiteral("selectie_lange_lijst.png"));
        const auto ids = voerUit();
        ASSERT_TRUE(ids);
        // Every row is selected: 2n ids.
        EXPECT_EQ(static_cast<long>(ids->size()), 2 * aantal);
    }
}

// Amounts that an older import stored one step beside their cents (17.740000000000002), typed
// key by key as the grid shows them: every operator takes exactly the rows that show that value.
TEST_F(SelectieInvoerTest, AmountsCompareAsTheGridShowsThem)
{
    // The next doubles just above 17.74 and just below -2545.45. They display as those amounts but
    // compare unequal to them.
    const double oud1774 = std::nextafter(17.74, 100.0);
    const double oud254545 = std::nextafter(-2545.45, -3000.0);
    // Guards that nextafter really moved, or the "old" rows would be ordinary ones.
    ASSERT_NE(oud1774, 17.74);
    const auto sql = [](double d) {
        char buf[40];
        // %.17g prints enough digits for the stored double to be exactly the neighbour, not
        // rounded back to 17.74.
        std::snprintf(buf, sizeof buf, "%.17g", d);
        return std::string(buf);
    };
    // Rows 1 and 3 are the neighbours of rows 2 and 4. Rows 5–8 lie one cent beside them, and row
    // 9 is far away.
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Oud(id LONG, bedrag DOUBLE); INSERT INTO x_Oud VALUES (1, " + sql(oud1774)
                              + "), (2, 17.74), (3, " + sql(oud254545) + "), (4, -2545.45), (5, 17.75), (6, 17.73), "
                              "(7, -2545.44), (8, -2545.46), (9, 1000)"))
        << dao::LastError().Description;
    const Ids alle{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // All ids except the given ones, kept in ascending order as the expected lists are.
    const auto zonder = [&alle](Ids weg) {
        Ids rest;
        for (const long id : alle)
            if (std::find(weg.begin(), weg.end(), id) == weg.end())
                rest.push_back(id);
        return rest;
    };
    struct Geval {
        int op;
        QString getypt;
        Ids ids;
    };
    // Worked example: under "<" -2.545,45 selects only 8 (-2545.46). Row 3, a hair below -2545.45,
    // is excluded because it shows as -2545.45. Likewise "17.74" with a point is read as 17.74,
    // and "17,740" selects the same rows.
    const Geval gevallen[] = {
        {1, QStringLiteral("17,74"), {1, 2}},          {2, QStringLiteral("17,74"), {5, 9}},
        {3, QStringLiteral("17,74"), {3, 4, 6, 7, 8}}, {4, QStringLiteral("17,74"), zonder({1, 2})},
        {1, QStringLiteral("-2.545,45"), {3, 4}},      {2, QStringLiteral("-2.545,45"), zonder({3, 4, 8})},
        {3, QStringLiteral("-2.545,45"), {8}},         {4, QStringLiteral("-2.545,45"), zonder({3, 4})},
        {1, QStringLiteral("17.74"), {1, 2}},          {1, QStringLiteral("17,740"), {1, 2}},
        {1, QStringLiteral("17,745"), {}},             // more decimals than shown: compared at those
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.op) + " " + g.getypt.toStdString());
        ucSelectie* r = open("x_Oud", "bedrag", g.op);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        typ(vak(r), g.getypt);
        EXPECT_EQ(voerUit(), std::optional<Ids>(g.ids));
        EXPECT_EQ(m_meldingen.count(), 0);
    }
    // Between takes both bounds as shown.
    ucSelectie* r = open("x_Oud", "bedrag", 5);
    ASSERT_NE(r, nullptr);
    r->setCriterium1(QStringLiteral("-2545,45"));
    r->setCriterium2(QStringLiteral("17,74"));
    EXPECT_EQ(voerUit(), std::optional<Ids>(Ids{1, 2, 3, 4, 6, 7}));
}

TEST_F(SelectieInvoerTest, AmbiguousAndOverlongAmountsAreRefusedWithTheirMessages)
{
    // A point followed by exactly three digits could be either a thousands separator or a decimal
    // mark, so the message spells out both readings. The 25-digit value is refused for exceeding
    // 15 significant digits.
    const std::pair<QString, QString> gevallen[] = {
        {QStringLiteral("1.000"), QStringLiteral("De waarde '1.000' bij het veld bedrag is niet eenduidig: het kan 1000 zijn "
                                                 "(schrijf dan 1000 of 1.000,00) of 1,000 (schrijf dan 1,000).")},
        {QStringLiteral("0.125"), QStringLiteral("De waarde '0.125' bij het veld bedrag is niet eenduidig: het kan 125 zijn "
                                                 "(schrijf dan 125) of 0,125 (schrijf dan 0,125).")},
        {QStringLiteral("-0.050"), QStringLiteral("De waarde '-0.050' bij het veld bedrag is niet eenduidig: het kan -50 zijn "
                                                  "(schrijf dan -50) of -0,050 (schrijf dan -0,050).")},
        {QStringLiteral("-12.500"), QStringLiteral("De waarde '-12.500' bij het veld bedrag is niet eenduidig: het kan -12500 "
                                                   "zijn (schrijf dan -12500 of -12.500,00) of -12,500 (schrijf dan -12,500).")},
        {QStringLiteral("1234567890123456789012345"),
         QStringLiteral("De waarde '1234567890123456789012345' bij het veld bedrag heeft meer dan 15 significante "
                        "cijfers; zoveel cijfers kan het veld niet bewaren.")},
    };
    for (const auto& [getypt, melding] : gevallen) {
        SCOPED_TRACE(getypt.toStdString());
        // Cleared per case, so count() measures only this case's messages.
        m_meldingen.clear();
        ucSelectie* r = open("x_Boeking", "bedrag", 1);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        typ(vak(r), getypt);
        EXPECT_EQ(voerUit(), std::nullopt);
        ASSERT_EQ(m_meldingen.count(), 1);
        EXPECT_EQ(m_meldingen.last().text, melding);
    }
    // The other forms of a thousand stay as they were.
    for (const QString& getypt : {QStringLiteral("1000"), QStringLiteral("1.000,00"), QStringLiteral("1000,0")}) {
        ucSelectie* r = open("x_Boeking", "bedrag", 1);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        typ(vak(r), getypt);
        EXPECT_EQ(voerUit(), std::optional<Ids>(Ids{4})) << getypt.toStdString();
    }
}

// What the auditor types is the value itself, quotes and all; "<leeg>" typed is the empty
// marker, and the pick list shows the stored text "<leeg>" quoted so it selects its own row.
TEST_F(SelectieInvoerTest, TypedQuotesAreLiteralAndTheStoredTextLeegIsItsOwnValue)
{
    // Rows: plain Kas; Kas wrapped in double quotes; an empty text; two quote characters; NULL;
    // the literal text <leeg>; char(65279) followed by Bank (the same character the pick-list item
    // below builds with QChar(0xFEFF)); and plain Bank.
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Tekst(id LONG, naam TEXT(20) COLLATE NOCASE);"
                              "INSERT INTO x_Tekst VALUES (1, 'Kas'), (2, '\"Kas\"'), (3, ''), (4, '\"\"'), (5, NULL),"
                              "(6, '<leeg>'), (7, char(65279) || 'Bank'), (8, 'Bank')"))
        << dao::LastError().Description;
    // Typed quotes are matched literally: "\"Kas\"" finds only id 2. Bare <leeg> finds both the
    // empty text (3) and NULL (5), while quoted "<leeg>" finds the stored text (6).
    const std::pair<QString, Ids> gevallen[] = {
        {QStringLiteral("\"Kas\""), {2}}, {QStringLiteral("Kas"), {1}}, {QStringLiteral("\"\""), {4}},
        {QStringLiteral("<leeg>"), {3, 5}}, {QStringLiteral("\"<leeg>\""), {6}},
    };
    for (const auto& [getypt, ids] : gevallen) {
        SCOPED_TRACE(getypt.toStdString());
        ucSelectie* r = open("x_Tekst", "naam", 1);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        typ(vak(r), getypt);
        EXPECT_EQ(voerUit(), std::optional<Ids>(ids));
    }
    // Each item of the pick list, taken alone, selects the rows that hold it.
    const std::pair<QString, Ids> items[] = {
        {QStringLiteral("<leeg>"), {3, 5}}, {QStringLiteral("\"<leeg>\""), {6}}, {QStringLiteral("\"\"\"Kas\"\"\""), {2}},
        {QString(QChar(u'"')) + QChar(0xFEFF) + QStringLiteral("Bank\""), {7}}, {QStringLiteral("Bank"), {8}},
    };
    for (const auto& [item, ids] : items) {
        SCOPED_TRACE(item.toStdString());
        ucSelectie* r = open("x_Tekst", "naam", 1);
        ASSERT_NE(r, nullptr);
        // Finds the item by its shown text rather than by position, so the expectation holds
        // whatever order the list uses.
        bijModaal<dlg_BeschikbaarSelectie>([&item](dlg_BeschikbaarSelectie& d) {
            auto* lijst = d.findChild<QListView*>(QStringLiteral("lstKiezenItems"));
            int gevonden = -1;
            // Stops at the first match; gevonden stays -1 when the text is not listed.
            for (int i = 0; i < d.beschikbaar().aantal() && gevonden < 0; ++i)
                if (QString::fromStdString(d.beschikbaar().tekst(i)) == item)
                    gevonden = i;
            ASSERT_GE(gevonden, 0);
            // Selects the item in the view, which is what cmdVoegtoeSelectie moves to the chosen
            // side.
            lijst->setCurrentIndex(lijst->model()->index(gevonden, 0));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdVoegtoeSelectie")), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
        });
        QTest::mouseClick(r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")), Qt::LeftButton);
        EXPECT_EQ(voerUit(), std::optional<Ids>(ids));
    }
}

// Ways text enters a value box besides typed keys, each as the auditor uses it: Ctrl+V, "Paste"
// on the box's own context menu (found by its text: the actions carry no object names), a
// drop, and a text composed by an input method.
using Invoer = std::function<void(QLineEdit*, const QString&)>;

// Goes through the clipboard and the Ctrl+V shortcut, replacing whatever the clipboard held.
void plakMetToets(QLineEdit* v, const QString& tekst)
{
    QGuiApplication::clipboard()->setText(tekst);
    QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier);
}

void plakViaMenu(QLineEdit* v, const QString& tekst)
{
    QGuiApplication::clipboard()->setText(tekst);
    // Near the right edge, so the menu opens over the box itself.
    const QPoint punt(v->width() - 4, v->height() / 2);
    QContextMenuEvent klik(QContextMenuEvent::Mouse, punt, v->mapToGlobal(punt));
    QApplication::sendEvent(v, &klik);
    // The line edit's menu is expected to be the active popup while this event is still being
    // handled here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* plakken = nullptr;
    for (QAction* a : menu->actions()) {
        // Drops the shortcut text after the tab and the '&' mnemonic marker, then matches the
        // English or Dutch label.
        const QString t = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        if (t == QLatin1String("Paste") || t == QLatin1String("Plakken"))
            plakken = a;
    }
    ASSERT_NE(plakken, nullptr);
    ASSERT_TRUE(plakken->isEnabled());
    // Clicks the action's own rectangle, as a user picks the menu item.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(plakken).center());
    QApplication::processEvents();
    // The menu must be closed after the click, or the next case would start with a popup open.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

void sleepErin(QLineEdit* v, const QString& tekst)
{
    // A box that refuses drops would make the events below do nothing.
    ASSERT_TRUE(v->acceptDrops());
    QMimeData gegevens;
    gegevens.setText(tekst);
    const QPoint punt(v->width() - 4, v->height() / 2);     // behind the text
    QDragEnterEvent binnen(punt, Qt::CopyAction, &gegevens, Qt::LeftButton, {});
    QApplication::sendEvent(v, &binnen);
    QDragMoveEvent over(punt, Qt::CopyAction, &gegevens, Qt::LeftButton, {});
    QApplication::sendEvent(v, &over);
    // The move must be accepted, or the drop that follows would not be delivered as a real drop.
    ASSERT_TRUE(over.isAccepted());
    QDropEvent los(QPointF(punt), Qt::CopyAction, &gegevens, Qt::LeftButton, {});
    QApplication::sendEvent(v, &los);
}

void stelSamen(QLineEdit* v, const QString& tekst)
{
    // Only a commit string and no preedit, so the text arrives in one piece, as after an input
    // method finishes composing.
    QInputMethodEvent samengesteld;
    samengesteld.setCommitString(tekst);
    QApplication::sendEvent(v, &samengesteld);
}

// What enters a box by any way is held to the rules of typing as a whole: a refused character
// refuses it all and the box keeps its text, so ";" under contains never becomes a search for
// everything. What is allowed enters where it was put.
TEST_F(SelectieInvoerTest, PastedDroppedOrComposedTextFollowsTheRulesOfTypedText)
{
    // Each way of input is run through the same refusal cases below.
    const std::pair<const char*, Invoer> wegen[] = {
        {"Ctrl+V", plakMetToets}, {"contextmenu", plakViaMenu}, {"slepen", sleepErin}, {"invoermethode", stelSamen}};
    for (const auto& [weg, voerIn] : wegen) {
        // A lone ';', ';' after an allowed letter, and an embedded line break. Each must be
        // refused whole, with no part of it entering.
        for (const QString& geweigerd : {QStringLiteral(";"), QStringLiteral("é;"), QStringLiteral("a\nb")}) {
            SCOPED_TRACE(std::string(weg) + " " + geweigerd.toStdString());
            ucSelectie* r = open("x_Boeking", "naam", 6);
            ASSERT_NE(r, nullptr);
            vak(r)->setFocus();
            // Typed first, so a refusal can be seen to leave existing text intact.
            typ(vak(r), QStringLiteral("caf"));
            voerIn(vak(r), geweigerd);
            EXPECT_EQ(vak(r)->text(), QStringLiteral("caf"));
            // What still enters after a refusal follows the rules too.
            voerIn(vak(r), QStringLiteral("é"));
            // The allowed "é" lands at the cursor behind "caf".
            EXPECT_EQ(vak(r)->text(), QStringLiteral("café"));
            voerIn(vak(r), QStringLiteral(";"));
            EXPECT_EQ(vak(r)->text(), QStringLiteral("café"));
            // Under "contains", café selects id 1 only; cafe (5) lacks the accent.
            EXPECT_EQ(voerUit(), std::optional<Ids>(Ids{1}));
        }
    }
    // A refused paste into a box the pick list filled leaves its list whole, and undoing what the
    // auditor did brings the list back.
    ucSelectie* r = open("x_Boeking", "naam", 1);
    ASSERT_NE(r, nullptr);
    // A two-value list, as the pick list would write it, under "=".
    r->setCriterium1(QStringLiteral("café;cafe;"));
    vak(r)->setFocus();
    plakViaMenu(vak(r), QStringLiteral(";"));
    EXPECT_EQ(vak(r)->text(), QStringLiteral("café;cafe;"));
    // Select all and delete, then undo: the undo history must still hold the list after the
    // refused paste.
    QTest::keyClick(vak(r), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(vak(r), Qt::Key_Delete);
    EXPECT_EQ(vak(r)->text(), QString());
    QTest::keyClick(vak(r), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(vak(r)->text(), QStringLiteral("café;cafe;"));
    // Moves the cursor to the end, so the paste is tried where a user would append.
    QTest::keyClick(vak(r), Qt::Key_End);
    plakMetToets(vak(r), QStringLiteral(";"));
    EXPECT_EQ(vak(r)->text(), QStringLiteral("café;cafe;"));
    // Both listed values are selected: café (1) and cafe (5).
    EXPECT_EQ(voerUit(), std::optional<Ids>(Ids{1, 5}));
}

// Only the spaces a typed value may carry by accident fall away; any other white space at a
// value's ends belongs to it. A box of spaces alone is refused at Uitvoeren instead of
// silently selecting every row, and a list pasted under ">" is no list of conditions.
TEST_F(SelectieInvoerTest, PastedValuesKeepAllButTheirOuterSpaces)
{
    // Row 3 starts with a no-break space, rows 4 and 5 hold U+2028, and rows 1 and 2 differ only
    // in case.
    ASSERT_TRUE(m_db->Execute(QStringLiteral("CREATE TABLE x_Wit(id LONG, naam TEXT(20) COLLATE NOCASE);"
                                             "INSERT INTO x_Wit VALUES (1, 'Kas'), (2, 'KAS'), (3, '\u00A0Kas'),"
                                             "(4, 'Kas\u2028'), (5, '\u2028')")
                                  .toStdString()))
        << dao::LastError().Description;
    const std::pair<QString, Ids> gevallen[] = {
        {QStringLiteral("  Kas "), {1, 2}},
        {QStringLiteral("\u00A0Kas"), {3}},
        {QStringLiteral("Kas\u2028 "), {4}},
        {QStringLiteral(" \u2028  "), {5}},
    };
    for (const auto& [geplakt, ids] : gevallen) {
        SCOPED_TRACE(geplakt.toStdString());
        ucSelectie* r = open("x_Wit", "naam", 1);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        plakMetToets(vak(r), geplakt);
        // The box keeps the pasted text as it was; only the value used for the selection drops the
        // outer spaces.
        EXPECT_EQ(vak(r)->text(), geplakt);
        EXPECT_EQ(voerUit(), std::optional<Ids>(ids));
        EXPECT_EQ(m_meldingen.count(), 0);
    }

    ucSelectie* r = open("x_Wit", "naam", 1);
    ASSERT_NE(r, nullptr);
    vak(r)->setFocus();
    // Spaces only: after trimming nothing is left, so Uitvoeren refuses instead of running.
    plakMetToets(vak(r), QStringLiteral("   "));
    EXPECT_EQ(voerUit(), std::nullopt);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Bij het veld naam staat alleen witruimte als waarde. Vul een "
                                                      "waarde in, of kies geen voorwaarde."));

    m_meldingen.clear();
    // "1;4;" under ">" is refused as a list. The message quotes '1;4', without the final
    // separator.
    r = open("x_Boeking", "id", 2);
    ASSERT_NE(r, nullptr);
    vak(r)->setFocus();
    plakMetToets(vak(r), QStringLiteral("1;4;"));
    EXPECT_EQ(voerUit(), std::nullopt);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("De waarde '1;4' bij het veld id is een lijst van waarden; bij > "
                                                      "hoort één waarde (een lijst kan alleen bij =)."));
}

// Every item of the pick list, taken alone, selects the rows that hold its value and no
// others: a non-breaking space or a line separator at a value's start or end is part of it.
TEST_F(SelectieInvoerTest, EveryPickedValueSelectsItsOwnRows)
{
    ASSERT_TRUE(m_db->Execute(QStringLiteral("CREATE TABLE x_Rand(id LONG, naam TEXT(20) COLLATE NOCASE);"
                                             "INSERT INTO x_Rand VALUES (1, 'Kas'), (2, 'KAS'), (3, 'kas'), (4, '\u00A0Kas'),"
                                             "(5, 'Kas\u00A0'), (6, '\u2028Kas'), (7, 'Kas\u2029'), (8, ' Kas'),"
                                             "(9, '\u00A0'), (10, '\u3000Kas\u3000')")
                                  .toStdString()))
        << dao::LastError().Description;
    // Mirrors the stored texts in id order: index k is id k+1.
    const std::vector<QString> opgeslagen = {QStringLiteral("Kas"), QStringLiteral("KAS"), QStringLiteral("kas"),
                                             QStringLiteral("\u00A0Kas"), QStringLiteral("Kas\u00A0"),
                                             QStringLiteral("\u2028Kas"), QStringLiteral("Kas\u2029"),
                                             QStringLiteral(" Kas"), QStringLiteral("\u00A0"),
                                             QStringLiteral("\u3000Kas\u3000")};
    int items = 0;
    // Runs until i reaches the item count. Each pass opens a fresh dialog, so the count is read
    // from that dialog.
    for (int i = 0;; ++i) {
        ucSelectie* r = open("x_Rand", "naam", 1);
        ASSERT_NE(r, nullptr);
        QString item;
        // items and item are written inside the handler and read after the blocking click returns.
        bijModaal<dlg_BeschikbaarSelectie>([i, &items, &item](dlg_BeschikbaarSelectie& d) {
            items = d.beschikbaar().aantal();
            // Past the last item, nothing is chosen and the dialog is only closed, so the final
            // pass still ends its modal loop.
            if (i < items) {
                item = QString::fromStdString(d.beschikbaar().tekst(i));
                auto* lijst = d.findChild<QListView*>(QStringLiteral("lstKiezenItems"));
                lijst->setCurrentIndex(lijst->model()->index(i, 0));
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdVoegtoeSelectie")), Qt::LeftButton);
            }
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
        });
        QTest::mouseClick(r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")), Qt::LeftButton);
        // Breaks only after the click, so the last dialog was closed before leaving.
        if (i >= items)
            break;
        SCOPED_TRACE(item.toStdString());
        // The value the picked text stands for, as CriteriumWaarden::Waarde derives it; it is
        // compared below instead of the shown text.
        const QString waarde = QString::fromStdString(kpw::CriteriumWaarden::Waarde(item.toStdString()));
        Ids ids;
        // Expected rows: those whose stored text equals the value ignoring case. Kas, KAS and kas
        // give one item with ids 1, 2 and 3.
        for (std::size_t k = 0; k < opgeslagen.size(); ++k)
            if (opgeslagen[k].compare(waarde, Qt::CaseInsensitive) == 0)
                ids.push_back(static_cast<long>(k + 1));
        EXPECT_FALSE(ids.empty());
        EXPECT_EQ(voerUit(), std::optional<Ids>(ids));
    }
    // Ten rows give eight items, because the three case variants of Kas share one item.
    EXPECT_EQ(items, 8);
}

// One middle value chosen and taken over, then the pick list opened again: every value shows
// its text, and all of them taken select every row.
TEST_F(SelectieInvoerTest, ThePickListOpenedAgainShowsEveryValue)
{
    // i runs 0..41, giving 42 rows valued k01..k12 by i mod 12 + 1. So k01–k06 occur four times
    // and k07–k12 three times.
    ASSERT_TRUE(m_db->Execute(
        "CREATE TABLE x_Keuze(id LONG, w TEXT(10) COLLATE NOCASE);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 41) "
        "INSERT INTO x_Keuze SELECT i, printf('k%02d', i % 12 + 1) FROM n"))
        << dao::LastError().Description;
    ucSelectie* r = open("x_Keuze", "w", 1);
    ASSERT_NE(r, nullptr);
    auto* knop = r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer"));
    bijModaal<dlg_BeschikbaarSelectie>([](dlg_BeschikbaarSelectie& d) {
        auto* lijst = d.findChild<QListView*>(QStringLiteral("lstKiezenItems"));
        // Index 5 is the sixth listed value, which the box then shows as k06.
        lijst->setCurrentIndex(lijst->model()->index(5, 0));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdVoegtoeSelectie")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
    });
    QTest::mouseClick(knop, Qt::LeftButton);
    EXPECT_EQ(vak(r)->text(), QStringLiteral("k06"));
    bijModaal<dlg_BeschikbaarSelectie>([](dlg_BeschikbaarSelectie& d) {
        std::vector<std::string> teksten;
        for (int i = 0; i < d.beschikbaar().aantal(); ++i)
            teksten.push_back(d.beschikbaar().tekst(i));
        // On reopening, the value already taken sits only on the chosen side, and the available
        // side holds the other eleven.
        EXPECT_EQ(teksten, (std::vector<std::string>{"k01", "k02", "k03", "k04", "k05", "k07", "k08", "k09", "k10",
                                                     "k11", "k12"}));
        ASSERT_EQ(d.gekozen().aantal(), 1);
        EXPECT_EQ(d.gekozen().tekst(0), "k06");
        bewaarSchermafdruk(d, QStringLiteral("keuzelijst_opnieuw.png"));
        // Adding all joins the eleven to k06, so the box gets 12 values and the selection every
        // one of the 42 rows.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdVoegtoeAlles")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
    });
    QTest::mouseClick(knop, Qt::LeftButton);
    EXPECT_EQ(vak(r)->text().count(QLatin1Char(';')), 12);
    const auto ids = voerUit();
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->size(), 42u);
}

// A list taken over from the pick list under "=" and then "tussen": the first box keeps the
// first value, and the selection takes the rows between the bounds the boxes show. A list
// typed as a bound in the pick list is refused with a message instead of compared as one text.
TEST_F(SelectieInvoerTest, BetweenAfterAPickedListTakesTheBoundsTheBoxesShow)
{
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Dagboek(id LONG, naam TEXT(20) COLLATE NOCASE);"
                              "INSERT INTO x_Dagboek VALUES (1, 'Bank'), (2, 'Inkoop'), (3, 'Kas'), (4, 'Memoriaal'),"
                              "(5, 'Verkoop')"))
        << dao::LastError().Description;
    ucSelectie* r = open("x_Dagboek", "naam", 1);
    ASSERT_NE(r, nullptr);
    bijModaal<dlg_BeschikbaarSelectie>([](dlg_BeschikbaarSelectie& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdVoegtoeAlles")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
    });
    QTest::mouseClick(r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")), Qt::LeftButton);
    // Under "=", taking all values writes them ';'-separated, each followed by ';'.
    ASSERT_EQ(vak(r)->text(), QStringLiteral("Bank;Inkoop;Kas;Memoriaal;Verkoop;"));
    auto* tussen = r->findChild<QRadioButton*>(QStringLiteral("optCriteria_5"));
    QTest::mouseClick(tussen, Qt::LeftButton, {}, QPoint(8, tussen->height() / 2));
    // Switching to "tussen" keeps only the first listed value as the lower bound.
    EXPECT_EQ(vak(r)->text(), QStringLiteral("Bank"));
    auto* tot = r->findChild<QLineEdit*>(QStringLiteral("txtMaxGrens"));
    tot->setFocus();
    typ(tot, QStringLiteral("Kas"));
    // Between Bank and Kas selects Bank, Inkoop and Kas (1, 2, 3).
    EXPECT_EQ(voerUit(), std::optional<Ids>(Ids{1, 2, 3}));
    // The readable description must name the bounds the boxes showed.
    EXPECT_TRUE(m_dlg->GeefQueryResultaatOmschrijving().contains(QStringLiteral("([naam] tussen 'Bank' en 'Kas')")));
    EXPECT_EQ(m_meldingen.count(), 0);

    r = open("x_Dagboek", "naam", 5);
    ASSERT_NE(r, nullptr);
    bijModaal<dlg_BeschikbaarSelectie>([](dlg_BeschikbaarSelectie& d) {
        // The list is pasted into the pick dialog's own lower-bound box. It is taken over
        // unchanged, and Uitvoeren refuses it.
        plakMetToets(d.findChild<QLineEdit*>(QStringLiteral("txtCriterium1")), QStringLiteral("Bank;Kas"));
        plakMetToets(d.findChild<QLineEdit*>(QStringLiteral("txtCriterium2")), QStringLiteral("Verkoop"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
    });
    QTest::mouseClick(r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")), Qt::LeftButton);
    EXPECT_EQ(vak(r)->text(), QStringLiteral("Bank;Kas"));
    EXPECT_EQ(voerUit(), std::nullopt);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("De waarde 'Bank;Kas' bij het veld naam is een lijst van waarden; "
                                                      "een grens van tussen is één waarde (een lijst kan alleen bij =)."));
}

// Text that is no valid Unicode, a lone half of a surrogate pair, is refused on every way into
// a criterion box as other refused text is, the pick list's own bounds included: it would reach
// the query as "?" and find every row. A whole pair enters.
TEST_F(SelectieInvoerTest, TextThatIsNoValidUnicodeIsRefusedOnEveryWayIn)
{
    // A lone high surrogate, which is no valid character on its own.
    const QString los(QChar(0xD800));
    // A four-byte UTF-8 sequence, held in the QString as one whole surrogate pair.
    const QString lach = QString::fromUtf8("\xF0\x9F\x98\x80");
    const std::pair<const char*, Invoer> wegen[] = {
        {"Ctrl+V", plakMetToets}, {"contextmenu", plakViaMenu}, {"slepen", sleepErin}, {"invoermethode", stelSamen}};
    for (const auto& [weg, voerIn] : wegen) {
        SCOPED_TRACE(weg);
        ucSelectie* r = open("x_Boeking", "naam", 6);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        // Refused whole when alone, and also when it follows allowed text ("caf"): the box stays
        // empty.
        voerIn(vak(r), los);
        EXPECT_EQ(vak(r)->text(), QString());
        voerIn(vak(r), QStringLiteral("caf") + los);
        EXPECT_EQ(vak(r)->text(), QString());
        voerIn(vak(r), lach);
        EXPECT_EQ(vak(r)->text(), lach);
        // Clears the accepted pair so "caf" starts from an empty box.
        QTest::keyClick(vak(r), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(vak(r), Qt::Key_Delete);
        voerIn(vak(r), QStringLiteral("caf"));
        EXPECT_EQ(vak(r)->text(), QStringLiteral("caf"));
        // Under "contains", caf selects café (1) and cafe (5).
        EXPECT_EQ(voerUit(), std::optional<Ids>(Ids{1, 5}));
    }

    // The same refusals are checked in the pick list's own bounds, under "tussen".
    ucSelectie* r = open("x_Boeking", "naam", 5);
    ASSERT_NE(r, nullptr);
    bijModaal<dlg_BeschikbaarSelectie>([&los](dlg_BeschikbaarSelectie& d) {
        auto* van = d.findChild<QLineEdit*>(QStringLiteral("txtCriterium1"));
        auto* tot = d.findChild<QLineEdit*>(QStringLiteral("txtCriterium2"));
        van->setFocus();
        plakMetToets(van, los);
        stelSamen(van, QStringLiteral("c") + los);
        EXPECT_EQ(van->text(), QString());
        // After the refusals, "c" and "d" enter as composed text and become the bounds.
        stelSamen(van, QStringLiteral("c"));
        tot->setFocus();
        plakMetToets(tot, los);
        stelSamen(tot, QStringLiteral("d"));
        EXPECT_EQ(tot->text(), QStringLiteral("d"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
    });
    QTest::mouseClick(r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")), Qt::LeftButton);
    // The first box shows the lower bound taken from the pick list, and between c and d selects
    // ids 1 and 5.
    EXPECT_EQ(vak(r)->text(), QStringLiteral("c"));
    EXPECT_EQ(voerUit(), std::optional<Ids>(Ids{1, 5}));
}

} // namespace
