// The criterion row: reading the values back, choosing operators, adapting to the field type,
// the key filter of the value boxes, and how it asks the value pick list.
#include "SelectieDatabase.h"

#include "views/dlg_BeschikbaarSelectie.h"
#include "views/ucSelectie.h"

#include <dao/Dao.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <string>

using kpw::dlg_BeschikbaarSelectie;
using kpw::ucSelectie;

namespace {

class UcSelectieTest : public SelectieDatabase {
protected:
    void SetUp() override
    {
        SelectieDatabase::SetUp();
        m_rij = std::make_unique<ucSelectie>();
    }

    void TearDown() override
    {
        m_rij.reset();
        SelectieDatabase::TearDown();
    }

    // A row filled as the query builder fills it.
    ucSelectie& vul(int type, int size, const char* tabel = "t_Waarden", const char* veld = "tekst")
    {
        m_rij->setOmschrijving(QString::fromLatin1(veld));
        m_rij->setVeldNaam(QString::fromLatin1(veld));
        m_rij->setTabelNaam(QString::fromLatin1(tabel));
        m_rij->setVeldType(type);
        m_rij->setVeldSize(size);
        m_rij->setOperator(0);
        m_rij->Initialiseer();
        m_rij->show();
        return *m_rij;
    }

    QRadioButton* optie(int i) const
    {
        return m_rij->findChild<QRadioButton*>(QStringLiteral("optCriteria_%1").arg(i));
    }
    QLineEdit* vak(const char* naam) const { return m_rij->findChild<QLineEdit*>(QString::fromLatin1(naam)); }
    QToolButton* zoekKnop() const { return m_rij->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")); }
    bool zoekbaar() const { return zoekKnop()->isEnabled() && zoekKnop()->isVisibleTo(m_rij.get()); }

    std::unique_ptr<ucSelectie> m_rij;
};

// Each read adds exactly one closing semicolon to a value that lacks one. Spaces around the value
// are trimmed, so " a " gives "a;". Text of blanks only, or empty text, reads back empty. Text
// that already ends in a semicolon, such as "a;b;", comes back unchanged. Both criterion boxes
// follow the same rule.
TEST_F(UcSelectieTest, ValuesReadBackWithOneClosingSemicolon)
{
    vul(dao::dbText, 50);
    for (const auto& [in, uit] : {std::pair{"abc", "abc;"}, std::pair{"  ", ""}, std::pair{"a;b;", "a;b;"},
                                  std::pair{" a ", "a;"}, std::pair{"", ""}}) {
        m_rij->setCriterium1(QString::fromLatin1(in));
        m_rij->setCriterium2(QString::fromLatin1(in));
        EXPECT_EQ(m_rij->Criterium1(), QString::fromLatin1(uit)) << in;
        EXPECT_EQ(m_rij->Criterium2(), QString::fromLatin1(uit)) << in;
    }
}

// Operators 1, 2, 5 and 6 show the lower box, and only operator 5 also shows the upper one. The
// pick-list button is usable exactly when the lower box shows. Operators 2, 5 and 6 cut "a;b;" to
// its first value "a;". Operator 1 keeps the list, and 0, 7 and 8 leave the text as it was
// although they hide both boxes.
TEST_F(UcSelectieTest, EachOperatorShowsItsBoxes)
{
    struct Geval {
        int op;
        bool min;
        bool max;
        const char* criterium1;
    };
    const Geval gevallen[] = {
        {2, true, false, "a;"}, {1, true, false, "a;b;"}, {5, true, true, "a;"}, {6, true, false, "a;"},
        {0, false, false, "a;b;"}, {7, false, false, "a;b;"}, {8, false, false, "a;b;"},
    };
    vul(dao::dbText, 50);
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.op);
        // Reset before each click, so every operator starts from the same two-value list.
        m_rij->setCriterium1(QStringLiteral("a;b;"));
        // The click lands at x = 8 and half the button's height, not at the centre that QTest uses
        // by default.
        QTest::mouseClick(optie(g.op), Qt::LeftButton, {}, QPoint(8, optie(g.op)->height() / 2));
        EXPECT_EQ(m_rij->Operator(), g.op);
        EXPECT_TRUE(optie(g.op)->isChecked());
        EXPECT_EQ(vak("txtMinGrens")->isVisible(), g.min);
        EXPECT_EQ(vak("txtMaxGrens")->isVisible(), g.max);
        EXPECT_EQ(zoekbaar(), g.min);
        EXPECT_EQ(m_rij->Criterium1(), QString::fromLatin1(g.criterium1));
    }
    // A value between quotes is one value: ">" keeps it whole.
    m_rij->setCriterium1(QStringLiteral("\"a;b\";c;"));
    // Set in code rather than by a click, operator 2 cuts in the same way. Because the quoted
    // "a;b" counts as one value, the cut falls after the closing quote.
    m_rij->setOperator(2);
    EXPECT_EQ(m_rij->Criterium1(), QStringLiteral("\"a;b\";"));
}

// Boolean fields show operators 0, 7 and 8. Date and the number types other than Integer show 0 to
// 5. Integer and Text show 0 to 6. Only Boolean, Integer and Text show the pick-list button.
TEST_F(UcSelectieTest, TheFieldTypeDecidesOperatorsAndPickList)
{
    struct Geval {
        int type;
        std::string zichtbaar;      // operators 0..8 visible, as digits
        bool zoekKnop;
    };
    const Geval gevallen[] = {
        {dao::dbBoolean, "078", true}, {dao::dbDate, "012345", false}, {dao::dbDouble, "012345", false},
        {dao::dbLong, "012345", false}, {dao::dbCurrency, "012345", false}, {dao::dbInteger, "0123456", true},
        {dao::dbText, "0123456", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.type);
        // A new row for each case, so no case starts from a row that already had a type.
        m_rij = std::make_unique<ucSelectie>();
        vul(g.type, 8);
        std::string zichtbaar;
        // Visible operators are collected as digits, so a Boolean row yields "078" and can be
        // compared as one string.
        for (int i = 0; i < 9; ++i)
            if (optie(i)->isVisible())
                zichtbaar += static_cast<char>('0' + i);
        EXPECT_EQ(zichtbaar, g.zichtbaar);
        EXPECT_EQ(zoekKnop()->isVisible(), g.zoekKnop);
    }
    // The type number 10, which is not in the table, is kept exactly as given.
    m_rij->setVeldType(10);
    EXPECT_EQ(m_rij->VeldType(), 10);
    m_rij->setVeldSize(20);
    m_rij->setOperator(1);
    // The semicolon is dropped and the rest is typed, as the Text cases of the key filter do.
    QTest::keyClicks(vak("txtMinGrens"), QStringLiteral("a;b"));     // the text filter is in force
    EXPECT_EQ(vak("txtMinGrens")->text(), QStringLiteral("ab"));
}

// The filter returns the key when it is allowed and 0 when it is refused. Double takes digits,
// '.', ',' and '-' but no letters, even at length 12 with size 8. Date takes '-' and digits but
// refuses '/'. Integer lets '/' and a quote through. Text of size 5 still accepts a key at length
// 5 but refuses one at length 6, while backspace passes at length 6. Text and Memo refuse ';', and
// Memo takes a key at length 900.
TEST_F(UcSelectieTest, KeyFilterByFieldType)
{
    struct Geval {
        int type;
        int size;
        int lengte;
        char toets;
        char uit;
    };
    const Geval gevallen[] = {
        {dao::dbDouble, 8, 0, '1', '1'},   {dao::dbDouble, 8, 1, '.', '.'}, {dao::dbDouble, 8, 1, ',', ','},
        {dao::dbDouble, 8, 0, '-', '-'},   {dao::dbDouble, 8, 0, 'a', 0},   {dao::dbDouble, 8, 12, '9', '9'},
        {dao::dbDate, 8, 1, '-', '-'},     {dao::dbDate, 8, 1, '/', 0},     {dao::dbDate, 8, 0, '7', '7'},
        {dao::dbDate, 8, 9, '5', '5'},     {dao::dbInteger, 2, 9, '/', '/'}, {dao::dbInteger, 2, 9, '\'', '\''},
        {dao::dbText, 5, 5, 'f', 'f'},     {dao::dbText, 5, 6, 'g', 0},     {dao::dbText, 5, 6, '\b', '\b'},
        {dao::dbText, 50, 0, '\'', '\''}, {dao::dbText, 50, 0, '"', '"'},  {dao::dbText, 50, 0, ';', 0},
        {dao::dbText, 50, 0, '!', '!'},    {dao::dbText, 50, 0, ' ', ' '},  {dao::dbText, 50, 0, '*', '*'},
        {dao::dbText, 50, 0, '?', '?'},    {dao::dbMemo, 0, 900, 'x', 'x'}, {dao::dbMemo, 0, 0, ';', 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(1, g.toets) + " in type " + std::to_string(g.type));
        EXPECT_EQ(ucSelectie::toegestaneToets(g.type, g.size, g.lengte, g.toets), g.uit);
    }
    // Accented letters and a character beyond Latin-1 pass the Text filter unchanged.
    for (const int letter : {0xE9, 0xFC, 0xC7, 0x20AC})   // é, ü, Ç, the euro sign
        EXPECT_EQ(ucSelectie::toegestaneToets(dao::dbText, 50, 0, letter), letter);
}

// Typing into the box goes through the key filter. "-1.000,5a" loses only its letter, and the date
// loses its slash. With size 5 the text stops at six characters, as the length-5 case of the
// filter predicts.
TEST_F(UcSelectieTest, TypingGoesThroughTheFilter)
{
    struct Geval {
        int type;
        int size;
        const char* getypt;
        const char* tekst;
    };
    const Geval gevallen[] = {
        {dao::dbDouble, 8, "-1.000,5a", "-1.000,5"}, {dao::dbDate, 8, "1-2-2004/", "1-2-2004"},
        {dao::dbInteger, 2, "a/'x", "a/'x"}, {dao::dbText, 5, "abcdefgh", "abcdef"},
        {dao::dbText, 20, "caf\xe9 O'Brien;!", "caf\xe9 O'Brien!"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        m_rij = std::make_unique<ucSelectie>();
        vul(g.type, g.size);
        // Operator 1 makes the lower box visible, so it can receive the typed keys.
        m_rij->setOperator(1);
        typ(vak("txtMinGrens"), QString::fromLatin1(g.getypt));
        EXPECT_EQ(vak("txtMinGrens")->text(), QString::fromLatin1(g.tekst));
    }
}

// With operator 1 the dialog opens with two columns and multi-select, and for the criterion "a;b;"
// it lists "A" and "b" as chosen. Taking them over gives "A;b;". Operators 5 and 2 open one column
// with nothing chosen; 5 is single-select and 2 is multi-select. The criterion stays "a;" because
// setOperator had already cut it.
TEST_F(UcSelectieTest, AsksThePickListPerOperator)
{
    struct Geval {
        int op;
        int kolommen;
        bool multi;
        std::vector<std::string> gekozen;
        const char* terug;
    };
    const Geval gevallen[] = {
        {1, 2, true, {"A", "b"}, "A;b;"},
        {5, 1, false, {}, "a;"},
        {2, 1, true, {}, "a;"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.op);
        m_rij = std::make_unique<ucSelectie>();
        vul(dao::dbText, 20);
        m_rij->setCriterium1(QStringLiteral("a;b;"));
        m_rij->setOperator(g.op);
        // The lambda checks the open dialog, which has no parent widget, and then presses
        // cmdOvernemen.
        bijModaal<dlg_BeschikbaarSelectie>([&g](dlg_BeschikbaarSelectie& d) {
            EXPECT_EQ(d.ToonAantalKolommen(), g.kolommen);
            EXPECT_EQ(d.MultiSelect(), g.multi);
            EXPECT_EQ(d.parentWidget(), nullptr);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Zoek op tekst"));
            std::vector<std::string> gekozen;
            for (int i = 0; i < d.gekozen().aantal(); ++i)
                gekozen.push_back(d.gekozen().tekst(i));
            EXPECT_EQ(gekozen, g.gekozen);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
        });
        QTest::mouseClick(zoekKnop(), Qt::LeftButton);
        EXPECT_EQ(m_rij->Criterium1(), QString::fromLatin1(g.terug));
    }
}

TEST_F(UcSelectieTest, APickListThatCannotLoadIsReportedAndChangesNothing)
{
    // The pick list for table "zonderstreep" does not load.
    vul(dao::dbText, 20, "zonderstreep", "tekst");
    m_rij->setOperator(2);
    m_rij->setCriterium1(QStringLiteral("x"));
    // The click produces exactly one message. Criterion1 keeps its value and only gains the
    // closing semicolon of the read-back rule.
    QTest::mouseClick(zoekKnop(), Qt::LeftButton);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Fout knpZoekInvoer_Click"));
    EXPECT_EQ(m_rij->Criterium1(), QStringLiteral("x;"));
}

} // namespace
