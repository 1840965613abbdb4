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

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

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

class SelectieInvoerTest : public SelectieDatabase {
protected:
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
        m_dlg.reset();
        kpw::WisSelectieCriteria();
        SelectieDatabase::TearDown();
    }

    ucSelectie* open(const char* tabel, const char* veld, int op)
    {
        kpw::WisSelectieCriteria();
        m_dlg = std::make_unique<dlg_SelectieCriteria>();
        m_dlg->setTabelNaam(QString::fromLatin1(tabel));
        m_dlg->Init();
        m_dlg->show();
        QApplication::processEvents();
        for (ucSelectie* r : m_dlg->rijen()) {
            if (r->Omschrijving() == QLatin1String(veld)) {
                auto* optie = r->findChild<QRadioButton*>(QStringLiteral("optCriteria_%1").arg(op));
                QTest::mouseClick(optie, Qt::LeftButton, {}, QPoint(8, optie->height() / 2));
                return r;
            }
        }
        ADD_FAILURE() << "no row " << veld;
        return nullptr;
    }

    static QLineEdit* vak(ucSelectie* r) { return r->findChild<QLineEdit*>(QStringLiteral("txtMinGrens")); }

    // Uitvoeren; the ids the selection returns, or nothing when the builder refused.
    std::optional<Ids> voerUit()
    {
        QTest::mouseClick(m_dlg->findChild<QPushButton*>(QStringLiteral("cmdUitvoeren")), Qt::LeftButton);
        if (!m_dlg->SelectieAangepast())
            return std::nullopt;
        Ids ids;
        auto rs = m_db->OpenRecordset(m_dlg->GeefQueryResultaat().toStdString(), dao::dbOpenSnapshot);
        EXPECT_TRUE(rs) << m_dlg->GeefQueryResultaat().toStdString() << ": " << dao::LastError().Description;
        for (; rs && !rs->IsEOF(); (void)rs->MoveNext())
            ids.push_back(rs->GetValue("id")->AsLong());
        return ids;
    }

    std::unique_ptr<dlg_SelectieCriteria> m_dlg;
};

TEST_F(SelectieInvoerTest, TypedValuesAreKeptWholeAndSelectTheirRows)
{
    struct Geval {
        const char* veld;
        int op;
        QString getypt;
        Ids ids;
    };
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
        SCOPED_TRACE(g.veld + std::string(" ") + std::to_string(g.op) + " " + g.getypt.toStdString());
        ucSelectie* r = open("x_Boeking", g.veld, g.op);
        ASSERT_NE(r, nullptr);
        vak(r)->setFocus();
        typ(vak(r), g.getypt);
        EXPECT_EQ(vak(r)->text(), g.getypt);
        if (g.getypt == QStringLiteral("O'Brien"))
            bewaarSchermafdruk(*m_dlg, QStringLiteral("selectie_getypt.png"));
        EXPECT_EQ(voerUit(), std::optional<Ids>(g.ids));
        EXPECT_EQ(m_meldingen.count(), 0);
    }
}

TEST_F(SelectieInvoerTest, AFullBoxTypedOverTakesTheNewValue)
{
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
        QTest::keyClick(vak(r), Qt::Key_A, Qt::ControlModifier);
        typ(vak(r), dan);
        EXPECT_EQ(vak(r)->text(), dan);
        EXPECT_EQ(voerUit(), std::optional<Ids>(ids));
    }
}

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
                                                      "(dag-maand-jaar of jaar-maand-dag, met een jaar van vier cijfers)."));
}

// ">>" and "Overnemen" on a column of thousands of distinct 40-character values: the box holds
// every value and the selection every row (each value stands in two rows).
TEST_F(SelectieInvoerTest, EveryValueTakenFromThePickListSelectsEveryRow)
{
    for (const long aantal : {2000L, 20000L}) {
        SCOPED_TRACE(aantal);
        const std::string tabel = "x_Lang" + std::to_string(aantal);
        ASSERT_TRUE(m_db->Execute(
            "CREATE TABLE " + tabel + "(id LONG, w TEXT(50) COLLATE NOCASE);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(2 * aantal - 1) +
            ") INSERT INTO " + tabel + " SELECT i, printf('Waarde %033d', i % " + std::to_string(aantal) + ") FROM n"))
            << dao::LastError().Description;
        ucSelectie* r = open(tabel.c_str(), "w", 1);
        ASSERT_NE(r, nullptr);
        bijModaal<dlg_BeschikbaarSelectie>([aantal](dlg_BeschikbaarSelectie& d) {
            EXPECT_EQ(d.beschikbaar().aantal(), aantal);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdVoegtoeAlles")), Qt::LeftButton);
            bewaarSchermafdruk(d, QStringLiteral("keuzelijst_alles_gekozen.png"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOvernemen")), Qt::LeftButton);
        });
        QTest::mouseClick(r->findChild<QToolButton*>(QStringLiteral("knpZoekInvoer")), Qt::LeftButton);
        EXPECT_EQ(vak(r)->text().count(QLatin1Char(';')), aantal);
        EXPECT_EQ(vak(r)->text().size(), aantal * 41);
        bewaarSchermafdruk(*m_dlg, QStringLiteral("selectie_lange_lijst.png"));
        const auto ids = voerUit();
        ASSERT_TRUE(ids);
        EXPECT_EQ(static_cast<long>(ids->size()), 2 * aantal);
    }
}

} // namespace
