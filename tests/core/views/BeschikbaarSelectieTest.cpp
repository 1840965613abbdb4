// The value pick list: the values it lists for each kind of field (codes with their master
// row's description, numbers and dates in text order, "<leeg>"), the pre-chosen values, the
// three layouts and what each hands back.
#include "SelectieDatabase.h"

#include "../../Schermafdruk.h"

#include "views/BeschikbareWaarden.h"
#include "views/SelectieVoorwaarde.h"
#include "views/dlg_BeschikbaarSelectie.h"
#include "views/ucSelectie.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using kpw::BeschikbareWaarden;
using kpw::dlg_BeschikbaarSelectie;
using kpw::WaardeItem;

namespace {

// Fixture over the database that SelectieDatabase provides as m_db: lijst reads a field's values
// without any dialog, while open, kind, kiesRij, dubbelklik and klik build one dialog and drive it
// through its children's object names. The helpers act on m_dlg, so each open replaces the dialog
// that earlier calls worked on.
class BeschikbaarSelectieTest : public SelectieDatabase {
protected:
    // The items pass through a WaardeLijstModel before their texts are read, so the expected lists
    // are in the order the model shows. A failing read is reported with its description, and
    // whatever the model then holds is still returned.
    std::vector<std::string> lijst(const std::string& tabel, const std::string& veld)
    {
        std::vector<WaardeItem> items;
        const kpw::Fout fout = BeschikbareWaarden::Lees(m_db, tabel, veld, QLocale(), items);
        EXPECT_FALSE(fout.pending()) << fout.Description;
        kpw::WaardeLijstModel model(true);
        model.vul(std::move(items));
        return teksten(model);
    }

    // Reads by index from 0 to aantal() - 1, so the vector keeps the model's display order, which
    // the tests compare against.
    static std::vector<std::string> teksten(const kpw::WaardeLijstModel& model)
    {
        std::vector<std::string> uit;
        for (int i = 0; i < model.aantal(); ++i)
            uit.push_back(model.tekst(i));
        return uit;
    }

    // The dialog for one field in one layout, loaded.
    dlg_BeschikbaarSelectie& open(const char* tabel, const char* veld, int kolommen, bool multi,
                                  const QString& gekozen = {}, const QString& c1 = {}, const QString& c2 = {})
    {
        // Assigning the new dialog destroys the previous one, so a reference returned by an
        // earlier open must not be used after a later open.
        m_dlg = std::make_unique<dlg_BeschikbaarSelectie>();
        m_dlg->setQueryTabelNaam(QString::fromLatin1(tabel));
        m_dlg->setQueryVeldNaam(QString::fromLatin1(veld));
        m_dlg->setToonAantalKolommen(kolommen);
        m_dlg->setMultiSelect(multi);
        m_dlg->setOmschrijving(QString::fromLatin1(veld));
        // The pre-chosen items and both criteria are set before laad, so the load can already see
        // them.
        m_dlg->setGekozenItems(gekozen);
        m_dlg->setCriterium1(c1);
        m_dlg->setCriterium2(c2);
        const kpw::Fout fout = m_dlg->laad();
        EXPECT_FALSE(fout.pending()) << fout.Description;
        // Qt reports a widget as visible only after its window is shown; without this, the
        // isVisible and geometry checks in the tests would not reflect the layout.
        m_dlg->show();
        return *m_dlg;
    }

    // Looks a child up by object name. A missing child fails the test with its name and comes back
    // as nullptr.
    template <typename W>
    W* kind(const char* naam) const
    {
        auto* w = m_dlg->findChild<W*>(QString::fromLatin1(naam));
        EXPECT_NE(w, nullptr) << naam;
        return w;
    }

    // Makes the row current through the selection model, without any mouse event; the current item
    // is what the buttons act on.
    void kiesRij(const char* lijstNaam, int rij)
    {
        auto* l = kind<QListView>(lijstNaam);
        l->setCurrentIndex(l->model()->index(rij, 0));
    }

    // Makes the row current, then sends a click and a double-click to the centre of the row's
    // rectangle, which is the sequence a real double-click produces. Both go to the viewport
    // because that is where a QListView receives its mouse events.
    void dubbelklik(const char* lijstNaam, int rij)
    {
        auto* l = kind<QListView>(lijstNaam);
        kiesRij(lijstNaam, rij);
        const QRect r = l->visualRect(l->model()->index(rij, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }

    void klik(const char* knop) { QTest::mouseClick(kind<QPushButton>(knop), Qt::LeftButton); }

    std::unique_ptr<dlg_BeschikbaarSelectie> m_dlg;
};

// Table-driven. Codes are listed as "code - description" and "200 - " when the description is
// empty; debet, koers and regelnummer list nothing. Numbers sort as text ("10" before "9"),
// amounts show two decimals with a comma, and dates are day-first. The three "<leeg>" items for
// t_Waarden.tekst show that such items are not merged.
TEST_F(BeschikbaarSelectieTest, ListsEachKindOfFieldByItsRules)
{
    struct Geval {
        const char* tabel;
        const char* veld;
        std::vector<std::string> items;
    };
    const Geval gevallen[] = {
        {"2005a_Mutaties", "dagboekcode", {"100 - Kas", "200 - ", "<leeg>", "MEM - Memoriaal"}},
        {"2005a_Mutaties", "GROOTBOEKREKENINGCODE", {"\" - x\"", "0100", "4000 - Huisvesting"}},
        {"2005a_Mutaties", "relatiecode", {"<leeg>", "R1 - Jansen", "R9"}},
        {"2005a_Mutaties", "debet", {}},
        {"2005a_Mutaties", "koers", {}},
        {"2005a_Mutaties", "regelnummer", {}},
        {"2005a_Mutaties", "periode", {"1", "2", "<leeg>"}},
        {"2005a_Mutaties", "omschrijving", {"<leeg>", "Huur", "memo"}},
        {"t_Waarden", "getal", {"10", "11", "12", "9", "<leeg>"}},
        {"t_Waarden", "bedrag", {"12,25", "2,50", "3,00", "4,00", "<leeg>"}},
        {"t_Waarden", "datum", {"01-01-2006", "29-02-2004", "31-01-2005", "31-12-2005", "<leeg>"}},
        {"t_Waarden", "tekst", {"<leeg>", "<leeg>", "<leeg>", "A", "b"}},
    };
    for (const auto& g : gevallen) {
        // Names table.field in any failure, so a wrong list can be traced to its case.
        SCOPED_TRACE(std::string(g.tabel) + "." + g.veld);
        EXPECT_EQ(lijst(g.tabel, g.veld), g.items);
    }
}

// Each case has either an unknown table or an unknown field. Lees must report a pending Fout whose
// Source names the dialog's load rather than the helper. items is shared across the cases because
// only the Fout is checked.
TEST_F(BeschikbaarSelectieTest, ALoadThatCannotRunIsPassedOnWithItsSource)
{
    std::vector<WaardeItem> items;
    for (const auto& [tabel, veld] : {std::pair{"Waarden", "getal"}, std::pair{"t_Waarden", "bestaatniet"},
                                      std::pair{"t_Bestaatniet", "getal"}}) {
        SCOPED_TRACE(tabel);
        const kpw::Fout fout = BeschikbareWaarden::Lees(m_db, tabel, veld, QLocale(), items);
        EXPECT_TRUE(fout.pending());
        EXPECT_EQ(fout.Source, "dlg_Beschikbaarselectie.form)load");
    }
}

// Matching of pre-chosen values ignores case and surrounding blanks, and skips empty and unknown
// entries. The chosen list keeps the order given ("mem; 100" gives MEM first). The sum of both
// lists stays at 4, so chosen items are moved, not copied.
TEST_F(BeschikbaarSelectieTest, PreChosenValuesMoveWithoutRegardToCaseAndBlanks)
{
    struct Geval {
        const char* gekozen;
        std::vector<std::string> verwacht;
    };
    const Geval gevallen[] = {
        {"mem; 100 ;", {"MEM - Memoriaal", "100 - Kas"}},
        {"MEM;100", {"MEM - Memoriaal", "100 - Kas"}},
        {"200", {"200 - "}},
        {"onbekend;;<leeg>;", {"<leeg>"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.gekozen);
        auto& d = open("2005a_Mutaties", "dagboekcode", 2, true, QString::fromLatin1(g.gekozen));
        EXPECT_EQ(teksten(d.gekozen()), g.verwacht);
        EXPECT_EQ(d.beschikbaar().aantal() + d.gekozen().aantal(), 4);
        EXPECT_EQ(d.GekozenItems(), QString());    // for this showing only
    }
    // Of two "<leeg>" items only the first moves.
    auto& d = open("t_Waarden", "tekst", 2, true, QStringLiteral("<LEEG>"));
    // The five-item list loses a single "<leeg>", which leaves the four items shown.
    EXPECT_EQ(teksten(d.beschikbaar()), (std::vector<std::string>{"<leeg>", "<leeg>", "A", "b"}));
}

// Traced against the list "100 - Kas", "200 - ", "<leeg>", "MEM - Memoriaal". Row 3 moves MEM, the
// next add moves "100 - Kas", and the double-click on row 0 moves "200 - ". Chosen items are
// appended in the order they were added.
TEST_F(BeschikbaarSelectieTest, TwoListsHandBackTheChosenCodesInListOrder)
{
    open("2005a_Mutaties", "dagboekcode", 2, true);
    EXPECT_TRUE(kind<QListView>("lstGekozenItems")->isVisible());
    kiesRij("lstKiezenItems", 3);
    klik("cmdVoegtoeSelectie");
    klik("cmdVoegtoeSelectie");                 // nothing current: the first item
    dubbelklik("lstKiezenItems", 0);
    EXPECT_EQ(teksten(m_dlg->gekozen()), (std::vector<std::string>{"MEM - Memoriaal", "100 - Kas", "200 - "}));
    dubbelklik("lstGekozenItems", 1);           // back into its text-order place
    // "100 - Kas" returns ahead of "<leeg>", so the available list is back in text order rather
    // than appended.
    EXPECT_EQ(teksten(m_dlg->beschikbaar()), (std::vector<std::string>{"100 - Kas", "<leeg>"}));
    klik("cmdOvernemen");
    // Only the code before " - " is handed back, joined by ";" with a trailing ";" when there are
    // several.
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("MEM;200;"));

    open("2005a_Mutaties", "dagboekcode", 2, true);
    klik("cmdVoegtoeAlles");
    EXPECT_EQ(m_dlg->beschikbaar().aantal(), 0);
    klik("cmdVerwijderAlles");
    // Removing everything restores the full list in its original text order.
    EXPECT_EQ(teksten(m_dlg->beschikbaar()), (std::vector<std::string>{"100 - Kas", "200 - ", "<leeg>", "MEM - Memoriaal"}));
    kiesRij("lstKiezenItems", 0);
    klik("cmdVoegtoeSelectie");
    klik("cmdOvernemen");
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("100"));   // one item: no ";"

    // With nothing chosen, taking the selection clears the old criterion "oud" instead of keeping
    // it.
    open("2005a_Mutaties", "dagboekcode", 2, true, {}, QStringLiteral("oud"));
    klik("cmdOvernemen");
    EXPECT_EQ(m_dlg->Criterium1(), QString());
}

// The layout with one column hides the second list and has fixed sizes. Here taking the selection
// with no current item leaves Criterium1 as it was.
TEST_F(BeschikbaarSelectieTest, SingleListTakesTheCurrentItemCut)
{
    open("2005a_Mutaties", "grootboekrekeningcode", 1, true, {}, QStringLiteral("oud"));
    EXPECT_FALSE(kind<QListView>("lstGekozenItems")->isVisible());
    EXPECT_EQ(m_dlg->width(), 244);
    EXPECT_EQ(kind<QListView>("lstKiezenItems")->geometry().size(), QSize(204, 218));
    klik("cmdOvernemen");
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("oud"));   // nothing current

    open("2005a_Mutaties", "grootboekrekeningcode", 1, true);
    kiesRij("lstKiezenItems", 2);
    klik("cmdOvernemen");
    // Row 2 is "4000 - Huisvesting", which is cut to its code.
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("4000"));
    open("2005a_Mutaties", "grootboekrekeningcode", 1, true);
    kiesRij("lstKiezenItems", 0);
    klik("cmdOvernemen");
    // " - " at the start is no code; the blank in front keeps it between quotes.
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("\" - x\""));

    // A double-click stores the whole text at once; Annuleren keeps it.
    open("2005a_Mutaties", "grootboekrekeningcode", 1, true);
    dubbelklik("lstKiezenItems", 2);
    // The double-click leaves the dialog open; only Annuleren closes it here.
    EXPECT_TRUE(m_dlg->isVisible());
    klik("cmdAnnuleren");
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("4000 - Huisvesting"));
}

// One column without multi-select gives the bounds layout: a criterion frame plus a shorter list.
TEST_F(BeschikbaarSelectieTest, BoundsLayoutFillsBothBoxes)
{
    open("t_Waarden", "getal", 1, false, {}, QStringLiteral("5"));
    EXPECT_TRUE(kind<QWidget>("frmCriterium")->isVisible());
    EXPECT_EQ(kind<QListView>("lstKiezenItems")->height(), 164);
    EXPECT_EQ(kind<QLineEdit>("txtCriterium1")->text(), QStringLiteral("5"));
    kind<QLineEdit>("txtCriterium1")->clear();
    klik("knpCriterium2");                      // nothing current: the first item
    EXPECT_EQ(kind<QLineEdit>("txtCriterium2")->text(), QStringLiteral("10"));
    // Row 3 in text order is "9". The double-click fills the first empty box and updates
    // Criterium1 straight away, before Overnemen.
    dubbelklik("lstKiezenItems", 3);            // the first box is empty
    EXPECT_EQ(kind<QLineEdit>("txtCriterium1")->text(), QStringLiteral("9"));
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("9"));
    klik("cmdOvernemen");
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("9"));
    EXPECT_EQ(m_dlg->Criterium2(), QStringLiteral("10"));
    // open passes the field name as the description, so the title reads "Zoek op getal".
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Zoek op getal"));
}

} // namespace

namespace {

// Values that a shortened list text would lose: Doubles beyond two decimals (111031.491489 is
// stored as the double nearest to it, which SQLite's reading of that text misses), texts with
// ";", blanks around them or quotes, a date with a time; and Null, empty and blank texts.
class KeuzeTest : public BeschikbaarSelectieTest {
protected:
    // Eleven rows, each id in 1..11 once. The Null or blank values sit at ids 8, 9 and 10 for
    // tekst, 8 for bedrag, 3, 7 and 11 for datum, and 4 for getal, which are the leeg sets used
    // below. The base SetUp must run first so that m_db exists.
    void SetUp() override
    {
        BeschikbaarSelectieTest::SetUp();
        ASSERT_TRUE(m_db->Execute(
            "CREATE TABLE p_Keuze(id LONG, tekst TEXT(40) COLLATE NOCASE, bedrag DOUBLE, datum DATETIME, getal LONG);"
            "INSERT INTO p_Keuze VALUES (1, 'a;b', 2.555, '2005-12-31', 5), (2, 'A', 2.56, '2005-12-31 10:30:00', 5),"
            "(3, 'b', 0.1 + 0.2, NULL, -3), (4, '  x ', 0.3, '2004-02-29', NULL),"
            "(5, 'x', 111031491489 / 1000000.0, '2004-02-29', 7), (6, '\"q\"', 3, '2006-01-01', 7),"
            "(7, 'O''Brien', 2.555, NULL, -3), (8, NULL, NULL, '2006-01-01', 12), (9, '', 12.25, '2005-12-31', 5),"
            "(10, '   ', 0.1 + 0.2, '2004-02-29', 5), (11, 'a;b', 3, NULL, 12)"))
            << dao::LastError().Description;
    }

    // The rows that a criterion row with this first value and operator selects.
    std::set<long> rijen(const char* veld, int type, int op, const QString& criterium1)
    {
        // The ucSelectie row is given the picked text, and whatever it stores as Criterium1 is
        // what Maak turns into SQL. This tests the dialog's output through the same path a
        // criterion row uses.
        kpw::ucSelectie rij;
        rij.setVeldType(type);
        rij.setOperator(op);
        rij.setCriterium1(criterium1);
        const auto v = kpw::SelectieVoorwaarde::Maak(veld, rij.Criterium1().toStdString(), {}, op, type);
        EXPECT_EQ(v.fout, "");
        std::set<long> uit;
        auto rs = m_db->OpenRecordset("select id from p_Keuze where " + v.sql, dao::dbOpenSnapshot);
        EXPECT_TRUE(rs) << v.sql << ": " << dao::LastError().Description;
        // A failed open leaves rs empty, so the loop is skipped and the set stays empty after the
        // failure has been reported.
        for (; rs && !rs->IsEOF(); (void)rs->MoveNext())
            uit.insert(rs->GetValue(0)->AsLong());
        return uit;
    }
};

TEST_F(KeuzeTest, APickedValueSelectsTheRowsThatHoldIt)
{
    // Amounts that two decimals would lose keep their digits (2,555 and 111031,491489), while the
    // rest show two (3,00 and 12,25). The stored 0.1 + 0.2 and 0.3 share the single item "0,30".
    EXPECT_EQ(lijst("p_Keuze", "bedrag"), (std::vector<std::string>{"0,30", "111031,491489", "12,25", "2,555", "2,56",
                                                                     "3,00", "<leeg>"}));
    struct Veld {
        const char* naam;
        int type;
        std::set<long> leeg;        // Null or blank
    };
    const Veld velden[] = {
        {"tekst", dao::dbText, {8, 9, 10}},
        {"bedrag", dao::dbDouble, {8}},
        {"datum", dao::dbDate, {3, 7, 11}},
        {"getal", dao::dbLong, {4}},
    };
    for (const Veld& veld : velden) {
        SCOPED_TRACE(veld.naam);
        const int aantal = static_cast<int>(lijst("p_Keuze", veld.naam).size());
        std::set<long> gevonden;
        for (int i = 0; i < aantal; ++i) {
            // A fresh dialog is opened for each i, because adding an item takes it out of
            // beschikbaar and would shift row i.
            auto& d = open("p_Keuze", veld.naam, 2, true);
            const std::string item = d.beschikbaar().tekst(i);
            SCOPED_TRACE(item);
            kiesRij("lstKiezenItems", i);
            klik("cmdVoegtoeSelectie");
            klik("cmdOvernemen");
            const std::set<long> ids = rijen(veld.naam, veld.type, 1, d.Criterium1());
            // The "<leeg>" item must select exactly the Null or blank rows of its field.
            if (item == kpw::SelectieVoorwaarde::kLeeg) {
                EXPECT_EQ(ids, veld.leeg);
                continue;
            }
            EXPECT_FALSE(ids.empty());
            // An amount compares as the grid shows it: 2,56 also takes the 2.555 that shows so.
            for (long id : ids)
                EXPECT_TRUE(gevonden.insert(id).second || veld.type == dao::dbDouble)
                    << "row " << id << " also selected by another value";
        }
        // Adding the empty rows to the rows found must cover all 11 ids, so every row can be
        // reached by some listed value.
        gevonden.insert(veld.leeg.begin(), veld.leeg.end());
        EXPECT_EQ(gevonden.size(), 11u);
    }
}

TEST_F(KeuzeTest, AValueWithASemicolonStaysOneValueInEveryLayout)
{
    const auto items = lijst("p_Keuze", "tekst");
    // The list shows the value as a criterion writes it.
    const int ab = static_cast<int>(std::find(items.begin(), items.end(), "\"a;b\"") - items.begin());
    // find returns end when the quoted item is absent, which makes ab equal to the size.
    ASSERT_LT(ab, static_cast<int>(items.size()));
    // Single list, then "<>" on the row.
    auto& enkel = open("p_Keuze", "tekst", 1, true);
    kiesRij("lstKiezenItems", ab);
    klik("cmdOvernemen");
    EXPECT_EQ(enkel.Criterium1(), QStringLiteral("\"a;b\""));
    // Rows 1 and 11 hold a;b, and row 8's Null is not selected by "<>" either, which leaves the
    // eight ids listed.
    EXPECT_EQ(rijen("tekst", dao::dbText, 4, enkel.Criterium1()), (std::set<long>{2, 3, 4, 5, 6, 7, 9, 10}));

    // Bounds: the box holds the value as a criterion text.
    open("p_Keuze", "tekst", 1, false);
    kiesRij("lstKiezenItems", ab);
    // knpCriterium1 copies the current item into the first box in its quoted criterion form.
    klik("knpCriterium1");
    EXPECT_EQ(kind<QLineEdit>("txtCriterium1")->text(), QStringLiteral("\"a;b\""));
    klik("cmdOvernemen");
    EXPECT_EQ(m_dlg->Criterium1(), QStringLiteral("\"a;b\""));

    // Pre-chosen values as the row hands them over.
    auto& twee = open("p_Keuze", "tekst", 2, true, QStringLiteral("\"a;b\";B;"));
    // The quoted value counts as one entry, and "B" matches "b" regardless of case.
    EXPECT_EQ(teksten(twee.gekozen()), (std::vector<std::string>{"\"a;b\"", "b"}));
    const QString map = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // The folder sits beside the test binary; the result of save is not checked.
    QDir().mkpath(map);
    twee.grab().save(map + QStringLiteral("/keuzelijst.png"));
    klik("cmdOvernemen");
    // The list's own spelling "b" is handed back, not the "B" that was passed in.
    EXPECT_EQ(twee.Criterium1(), QStringLiteral("\"a;b\";b;"));
}

// Taking rows out of a list leaves every other item whole, in its order: first, last, middle,
// several and all rows.
TEST(WaardeLijstModelTest, RemovingRowsKeepsTheOthersWhole)
{
    // The case {3, 1, -1, 3} shows that -1 is ignored, that a repeated row is taken once, and that
    // taken items come back in the order the rows were given ("d" before "b").
    const std::vector<std::string> alle{"a", "b", "c", "d", "e"};
    const struct {
        std::vector<int> rijen;
        std::vector<std::string> genomen;
        std::vector<std::string> rest;
    } gevallen[] = {
        {{0}, {"a"}, {"b", "c", "d", "e"}},
        {{4}, {"e"}, {"a", "b", "c", "d"}},
        {{2}, {"c"}, {"a", "b", "d", "e"}},
        {{3, 1, -1, 3}, {"d", "b"}, {"a", "c", "e"}},
        {{0, 1, 2, 3, 4}, {"a", "b", "c", "d", "e"}, {}},
    };
    for (const auto& g : gevallen) {
        kpw::WaardeLijstModel model(true);
        std::vector<WaardeItem> items;
        for (const std::string& t : alle)
            items.push_back(kpw::WaardeLijstModel::maakItem(t));
        model.vul(std::move(items));
        std::vector<std::string> genomen;
        for (const WaardeItem& item : model.neemWeg(g.rijen))
            genomen.push_back(item.tekst);
        EXPECT_EQ(genomen, g.genomen);
        std::vector<std::string> rest;
        for (int i = 0; i < model.aantal(); ++i)
            rest.push_back(model.tekst(i));
        EXPECT_EQ(rest, g.rest);
    }
}

// 750 values of 40 characters that differ only at their end: each list shows its longest value
// whole within the screen, the window may be made larger, and the bound boxes show the whole
// value as their tip. The pictures are saved per screen width (run with an offscreen screen of
// 1024 or 1920 pixels to see both).
TEST_F(BeschikbaarSelectieTest, LongValuesReadWholeWithinTheScreen)
{
    // The recursive CTE counts 0 to 749, and %04d pads each number, so every text ends in four
    // digits and 0749 is the last one.
    ASSERT_TRUE(m_db->Execute(
        "CREATE TABLE p_Lang(id LONG, omschrijving TEXT(50) COLLATE NOCASE);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 749) "
        "INSERT INTO p_Lang SELECT i, printf('Afschrijving machines en inventaris %04d', i) FROM n"))
        << dao::LastError().Description;
    // The available geometry leaves out the parts of the screen the system reserves; the full
    // width only names the picture files.
    const QRect scherm = QGuiApplication::primaryScreen()->availableGeometry();
    const QString breedte = QString::number(QGuiApplication::primaryScreen()->geometry().width());
    const QString gekozen = QStringLiteral("Afschrijving machines en inventaris 0003;");
    for (const auto& [kolommen, multi, naam] : {std::tuple{2, true, "twee_lijsten"}, std::tuple{1, true, "een_lijst"},
                                               std::tuple{1, false, "grenzen"}}) {
        SCOPED_TRACE(naam);
        // Pre-chosen values are passed only to the two-list layout.
        dlg_BeschikbaarSelectie& d = open("p_Lang", "omschrijving", kolommen, multi, kolommen == 2 ? gekozen : QString());
        // Lets pending layout events run before any size is measured.
        QCoreApplication::processEvents();
        EXPECT_LE(d.width(), scherm.width());
        EXPECT_LT(d.minimumWidth(), d.maximumWidth());      // the user may resize it
        for (const char* lijstNaam : {"lstKiezenItems", "lstGekozenItems"}) {
            auto* l = kind<QListView>(lijstNaam);
            if (!l->isVisible())
                continue;
            const int tekst = l->fontMetrics().horizontalAdvance(QStringLiteral("Afschrijving machines en inventaris 0749"));
            const int balk = l->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            // The widest text must fit in the viewport even after room is taken for a scroll bar.
            EXPECT_GE(l->viewport()->width() - balk, tekst) << lijstNaam;
            EXPECT_GE(l->x(), 0);
            EXPECT_LE(l->geometry().right(), d.width());
        }
        if (!multi) {
            kiesRij("lstKiezenItems", 749);
            klik("knpCriterium1");
            auto* vak = kind<QLineEdit>("txtCriterium1");
            // The tooltip holds the whole value and the cursor sits at 0, so the start of a value
            // wider than the box stays in view.
            EXPECT_EQ(vak->toolTip(), QStringLiteral("Afschrijving machines en inventaris 0749"));
            EXPECT_EQ(vak->cursorPosition(), 0);
        }
        EXPECT_TRUE(bewaarSchermafdruk(d, QStringLiteral("keuzelijst_lang_%1_%2.png").arg(QString::fromLatin1(naam), breedte)));
        // Larger by hand, the lists take the room.
        const int voorheen = kind<QListView>("lstKiezenItems")->width();
        d.resize(d.width() + 100, d.height() + 50);
        QCoreApplication::processEvents();
        EXPECT_GT(kind<QListView>("lstKiezenItems")->width(), voorheen);
        // The button's top stays 38 pixels above the bottom edge after resizing; for a window 400
        // pixels high, that puts it at y 362.
        EXPECT_EQ(kind<QPushButton>("cmdOvernemen")->mapTo(&d, QPoint(0, 0)).y(), d.height() - 48 + 10);
    }
}

} // namespace
