// The payroll views of a large employer read by name: 300 employees whose names run from
// "Vos" to "van den Heuvel-Oudenallen", each paid twelve months, and two pension premiums whose
// descriptions differ only after their twentieth character. At 1024x768 and 1280x800 every
// name shows whole in the explorer's employee grid (scrolled through from top to bottom) and
// in the employer overview, and both premium descriptions show whole beside each other.
#include "HoofdschermOmgeving.h"

#include "Algemeen.h"
#include "VerwerkLoonGegevens.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/DataSetBomen.h"
#include "views/GridModel.h"
#include "views/GridTitel.h"
#include "views/GridViewHulp.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <dao/NoCase.h>

#include <algorithm>
#include <string>

namespace kpwtest {
namespace {

constexpr int kWerknemers = 300;
constexpr int kPerioden = 12;

// A name for employee i: a family name, often with a prefix, now and then a double one.
std::string naam(int i)
{
    static const char* voorvoegsels[] = {"", "de ", "van ", "van den ", "van der ", "ter "};
    static const char* namen[] = {"Vos", "Bakker", "Jansen", "Berg", "Visser", "Smit", "Meijer", "Mulder", "Bos",
                                  "Heuvel", "Dijkstra", "Hendriks", "Wit", "Brink", "Kok", "Veen"};
    std::string uit = std::string(voorvoegsels[i % 6]) + namen[(i / 6) % 16];
    if (i % 7 == 3)
        uit += std::string("-") + (i % 2 == 0 ? "Oudenallen" : "Schoonderwoerd");
    return uit + " " + std::to_string(i);
}

std::string loonSqlVoorWerkgever()
{
    std::string sql =
        "INSERT INTO qs_InhoudingsPlichtige (InhoudingsPlichtigeId, Loonbelastingnummer, Naam, Belastingjaar) "
        "VALUES (1, '123456789L01', 'Bouwbedrijf Ter Horst & Zn BV', 2005);"
        "INSERT INTO qs_LoonComponent (LoonComponentId, InhoudingsPlichtigeId, IdentLoonComponent, "
        "OmschrijvingLoonComponent, CodeWijzeBelastValue, CodeLoonComponentDV) VALUES "
        "(1, 1, 'SAL', 'Salaris', 'T', '03'), "
        "(2, 1, 'PWG', 'Premie pensioenregeling werkgeversdeel', 'T', '07'), "
        "(3, 1, 'PWN', 'Premie pensioenregeling werknemersdeel', 'T', '07');";
    std::string werknemers;
    std::string verhoudingen;
    for (int i = 1; i <= kWerknemers; ++i) {
        const std::string sep = i > 1 ? ", " : "";
        const std::string id = std::to_string(i);
        werknemers += sep + "(" + id + ", 1, 'P" + id + "', '" + std::to_string(100000000 + i) + "', '" + naam(i)
                    + "', '1970-01-01')";
        verhoudingen += sep + "(" + id + ", " + id + ", 1, '2005-01-01', 15)";
    }
    sql += "INSERT INTO qs_Werknemer (WerknemerId, InhoudingsPlichtigeId, Personeelsnummer, SofiNummer, Naam, "
           "Geboortedatum) VALUES " + werknemers + ";";
    sql += "INSERT INTO qs_InkomstenVerhoudingVast (InkomstenVerhoudingVastId, WerknemerId, InhoudingsPlichtigeId, "
           "Begindatum, SoortInkomenCode) VALUES " + verhoudingen + ";";
    // One variable relation per fixed one; twelve pay periods each; three payments a period.
    sql += "INSERT INTO qs_InkomstenVerhoudingVar (InkomstenVerhoudingVarId, InhoudingsPlichtigeId, CodeAutoCode, "
           "VakBonCode, LoonBelKleurCode, LoonBelTijdvakCode, LoonBelTabelCode, LoonBelSpeciaalCode) "
           "SELECT InkomstenVerhoudingVastId, 1, 1, '0', 1, 4, 1, 0 FROM qs_InkomstenVerhoudingVast;";
    sql += "INSERT INTO qs_LoonTijdvak (LoonTijdvakId, InkomstenVerhoudingVastId, InkomstenVerhoudingVarId, "
           "InhoudingsPlichtigeId, VolgnrPeriode, Begindatum, Einddatum, AantalSVDagen) "
           "WITH RECURSIVE p(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < " + std::to_string(kPerioden) + ") "
           "SELECT (v.InkomstenVerhoudingVastId - 1) * " + std::to_string(kPerioden) + " + p.n, "
           "v.InkomstenVerhoudingVastId, v.InkomstenVerhoudingVastId, 1, p.n, "
           "printf('2005-%02d-01', p.n), printf('2005-%02d-28', p.n), 20 "
           "FROM qs_InkomstenVerhoudingVast AS v, p;";
    sql += "INSERT INTO qs_LoonBetalingsComponent (LoonBetalingsComponentId, LoonTijdvakId, WerknemerId, "
           "InhoudingsPlichtigeId, Waarde, IdentLoonComponent) "
           "SELECT t.LoonTijdvakId * 3 + c.k, t.LoonTijdvakId, t.InkomstenVerhoudingVastId, 1, c.w, c.id "
           "FROM qs_LoonTijdvak AS t, (SELECT 0 AS k, 'SAL' AS id, 2500.0 AS w UNION ALL "
           "SELECT 1, 'PWG', -120.5 UNION ALL SELECT 2, 'PWN', -80.25) AS c;";
    return sql;
}

class PayrollNamesTest : public HoofdschermOmgeving {
protected:
    void SetUp() override
    {
        HoofdschermOmgeving::SetUp();
        loonSql(loonSqlVoorWerkgever());
        ASSERT_TRUE(kpw::VerwerkLoonGegevens(loonPad(), "groot.xas", "Controle 2005", 0, 1));
        schrijfInstelling("Selectie", "XAS");
    }

    void klikLoon(const char* sleutel)
    {
        QTreeWidgetItem* knoop = gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS, QString::fromLatin1(sleutel));
        ASSERT_NE(knoop, nullptr) << sleutel;
        gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAS)->setCurrentItem(knoop);
        QApplication::processEvents();
    }

    kpw::ucVerkenner* verkenner() const { return vind<kpw::ucVerkenner>("ucVerkenner1"); }

    // The texts of rows van to tot of a column that the view cannot show whole (it would elide
    // them): each needs its delegate's width and the grid line.
    static QStringList afgekapt(const QTableView* view, int kolom, int van, int tot)
    {
        QStringList uit;
        QStyleOptionViewItem optie;
        optie.initFrom(view);
        const QAbstractItemModel* m = view->model();
        for (int r = std::max(0, van); r <= tot && r < m->rowCount(); ++r) {
            const QModelIndex cel = m->index(r, kolom);
            if (view->itemDelegateForIndex(cel)->sizeHint(optie, cel).width() + 1 > view->columnWidth(kolom))
                uit << cel.data().toString();
        }
        return uit;
    }

    // Scrolls the grid from its first row to its last and collects every name cut off in view.
    static QStringList afgekaptBijScrollen(QTableView* view, int kolom)
    {
        QStringList uit;
        kpw::GridModel* model = kpw::GridViewHulp::model(view);
        EXPECT_EQ(model->aantalRijen(), kWerknemers);
        for (int r = 0; r < model->rowCount(); r += 5) {
            view->scrollTo(model->index(r, kolom));
            QApplication::processEvents();
            const auto [van, tot] = kpw::GridViewHulp::rijenInBeeld(view);
            uit << afgekapt(view, kolom, van, tot);
        }
        uit.removeDuplicates();
        return uit;
    }
};

TEST_F(PayrollNamesTest, EveryNameAndBothPremiumsShowWholeAt1024And1280)
{
    schrijfInstelling("ImportBestand", "Root_1");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
    venster()->showNormal();
    const QSize maten[] = {{1024, 768}, {1280, 800}};
    for (const QSize& maat : maten) {
        SCOPED_TRACE(testing::Message() << maat.width() << "x" << maat.height());
        const QString achtervoegsel = QStringLiteral("_%1.png").arg(maat.width());
        venster()->resize(maat);
        QApplication::processEvents();

        // The overview: all 300 names and the total row.
        klikLoon("Root_1");
        QTableView* overzicht = vind<kpw::ucGrid>("ucgDetail")->GridObject();
        const kpw::GridModel* rijen = kpw::GridViewHulp::model(overzicht);
        ASSERT_NE(rijen, nullptr);
        ASSERT_EQ(const_cast<kpw::GridModel*>(rijen)->aantalRijen(), kWerknemers + 1);
        EXPECT_EQ(afgekapt(overzicht, rijen->kolomVan(QStringLiteral("Naam")), 0, rijen->rowCount() - 1).join(" | "), "");
        schermafdruk(QStringLiteral("namen_overzicht") + achtervoegsel);

        // The explorer by employee: every name whole, however far the grid is scrolled.
        klikLoon("Werknemer_1");
        QTableView* werknemers = verkenner()->ucWerknemer()->GridObject();
        const int naamKolom = kpw::GridViewHulp::model(werknemers)->kolomVan(QStringLiteral("Naam"));
        EXPECT_EQ(afgekaptBijScrollen(werknemers, naamKolom).join(" | "), "");
        werknemers->scrollToTop();
        QApplication::processEvents();
        schermafdruk(QStringLiteral("namen_verkenner_werknemer") + achtervoegsel);

        // By wage component: the two premiums under code 07, told apart by their whole texts.
        klikLoon("Looncomponent_1");
        QTableView* dv = verkenner()->ucLCDV()->GridObject();
        const kpw::GridModel* codes = kpw::GridViewHulp::model(dv);
        int rij07 = -1;
        for (int r = 0; r < codes->rowCount(); ++r)
            if (codes->data(codes->index(r, codes->kolomVan(QStringLiteral("CodeLoonComponentDV")))).toString() == "07")
                rij07 = r;
        ASSERT_GE(rij07, 0);
        dv->setCurrentIndex(codes->index(rij07, verkenner()->ucLCDV()->VerborgenKolommen()));
        QApplication::processEvents();
        QTableView* componenten = verkenner()->ucLC()->GridObject();
        const kpw::GridModel* lc = kpw::GridViewHulp::model(componenten);
        ASSERT_EQ(lc->rowCount(), 2);
        const int omschrijving = lc->kolomVan(QStringLiteral("Omschrijving"));
        EXPECT_NE(lc->data(lc->index(0, omschrijving)).toString(), lc->data(lc->index(1, omschrijving)).toString());
        EXPECT_EQ(afgekapt(componenten, omschrijving, 0, 1).join(" | "), "");
        // The payments below them: every column within the grid, the amounts in sight.
        QTableView* betalingen = verkenner()->ucUitbetaling()->GridObject();
        QApplication::processEvents();
        int rechts = 0;
        for (int k = 0; k < betalingen->model()->columnCount(); ++k)
            if (!betalingen->isColumnHidden(k))
                rechts = std::max(rechts, betalingen->columnViewportPosition(k) + betalingen->columnWidth(k));
        EXPECT_LE(rechts, betalingen->viewport()->width());
        schermafdruk(QStringLiteral("namen_verkenner_looncomponent") + achtervoegsel);
    }
}

// The texts of one column of a grid's rows, all of them, read through their own cursor.
QStringList kolomTeksten(const kpw::GridRecordset& rijen, const std::string& veld)
{
    QStringList uit;
    const auto cursor = rijen.OpenCursor();
    EXPECT_NE(cursor, nullptr);
    int index = -1;
    for (int k = 0; cursor && k < cursor->FieldCount(); ++k)
        if (QString::fromStdString(cursor->FieldName(k)).compare(QString::fromStdString(veld), Qt::CaseInsensitive) == 0)
            index = k;
    EXPECT_GE(index, 0) << veld;
    std::vector<dao::Value> blok;
    while (index >= 0 && cursor->Fetch(512, blok) > 0) {
        for (std::size_t i = static_cast<std::size_t>(index); i < blok.size(); i += cursor->FieldCount())
            uit << QString::fromStdString(blok[i].AsText());
        blok.clear();
    }
    return uit;
}

bool opVolgorde(const QStringList& namen)
{
    return std::is_sorted(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        return dao::CompareNoCase(a.toStdString(), b.toStdString()) < 0;
    });
}

// Names with a letter outside A to Z sort as the selections compare them, in the overview and
// in the explorer: "Çelik" among the C's and "Ñúñez" among the N's, not after "van ...".
TEST_F(PayrollNamesTest, NamesSortAsTheSelectionsCompareThem)
{
    loonSql("UPDATE qs_Werknemer SET Naam = 'Çelik 1' WHERE WerknemerId = 1;"
            "UPDATE qs_Werknemer SET Naam = 'Ñúñez 2' WHERE WerknemerId = 2;");
    schrijfInstelling("ImportBestand", "Root_1");
    ASSERT_NE(start(), nullptr);
    klikLoon("Root_1");
    QStringList overzicht = kolomTeksten(vind<kpw::ucGrid>("ucgDetail")->Recordset(), "Naam");
    ASSERT_EQ(overzicht.size(), kWerknemers + 1);
    EXPECT_EQ(overzicht.takeFirst(), QStringLiteral("Totaal"));

    klikLoon("Werknemer_1");
    const QStringList verkend = kolomTeksten(verkenner()->WerkenemerRecordset(), "Naam");
    ASSERT_EQ(verkend.size(), kWerknemers);
    for (const QStringList& namen : {overzicht, verkend}) {
        EXPECT_TRUE(opVolgorde(namen)) << namen.join(QStringLiteral(" | ")).toStdString();
        const qsizetype celik = namen.indexOf(QStringLiteral("Çelik 1"));
        const qsizetype nunez = namen.indexOf(QStringLiteral("Ñúñez 2"));
        ASSERT_GE(celik, 0);
        ASSERT_GE(nunez, 0);
        EXPECT_TRUE(namen.at(celik + 1).startsWith(QLatin1String("d"), Qt::CaseInsensitive)) << namen.at(celik + 1).toStdString();
        EXPECT_TRUE(namen.at(nunez - 1).startsWith(QLatin1String("M"))) << namen.at(nunez - 1).toStdString();
    }
}

// At 1024 px the detail caption of an employee with a long name shortens the name and keeps
// the sofi-nummer, the one unique key, whole.
TEST_F(PayrollNamesTest, TheCaptionOfALongNamedEmployeeKeepsItsSofiNummerAt1024)
{
    const QString naam = QStringLiteral("Çelik-Ñúñez van den Heuvel-Oudenallen tot Schoonderwoerd-Vermeulen");
    loonSql("UPDATE qs_Werknemer SET Naam = '" + naam.toStdString() + "' WHERE WerknemerId = 1;");
    schrijfInstelling("ImportBestand", "Werknemer_1");
    ASSERT_NE(start(), nullptr);
    venster()->showNormal();
    venster()->resize(1024, 768);
    klikLoon("Root_1");
    klikLoon("Werknemer_1");
    QTableView* werknemers = verkenner()->ucWerknemer()->GridObject();
    const kpw::GridModel* model = kpw::GridViewHulp::model(werknemers);
    const int naamKolom = model->kolomVan(QStringLiteral("Naam"));
    int rij = 0;
    while (rij < model->rowCount() && model->data(model->index(rij, naamKolom)).toString() != naam)
        ++rij;
    ASSERT_LT(rij, model->rowCount());
    werknemers->setCurrentIndex(model->index(rij, naamKolom));
    QApplication::processEvents();
    auto* titel = verkenner()->ucLCDV()->findChild<kpw::GridTitel*>(QStringLiteral("dgDataCaption"));
    ASSERT_NE(titel, nullptr);
    ASSERT_TRUE(titel->text().contains(naam)) << titel->text().toStdString();
    const QString getoond = titel->getoondeTekst();
    EXPECT_TRUE(getoond.startsWith(QStringLiteral("Detail looncomponent Dravenhof Çelik"))) << getoond.toStdString();
    EXPECT_TRUE(getoond.endsWith(QStringLiteral("\u2026 100000001"))) << getoond.toStdString();
    EXPECT_LE(titel->fontMetrics().horizontalAdvance(getoond), titel->width());
    EXPECT_EQ(titel->toolTip(), titel->text());
    schermafdruk(QStringLiteral("verkenner_titel_lange_naam_1024.png"));
}

// The explorer reports the payments its grid has reached, not a count over all of them at every
// click, and the export command follows whether there are any. An export still writes every
// payment of the wage component, however few the grid has read.
TEST_F(PayrollNamesTest, RowCountChangedReportsThePaymentsReachedAndTheExportTakesThemAll)
{
    schrijfInstelling("ImportBestand", "Looncomponent_1");
    ASSERT_NE(start(), nullptr);
    QSignalSpy geteld(verkenner(), &kpw::ucVerkenner::RowCountChanged);
    klikLoon("Root_1");
    klikLoon("Looncomponent_1");
    ASSERT_FALSE(geteld.isEmpty());
    const auto* betalingen = qobject_cast<const kpw::GridModel*>(verkenner()->GridObject()->model());
    ASSERT_NE(betalingen, nullptr);
    const long bereikt = geteld.last().at(0).toLongLong();
    EXPECT_EQ(bereikt, betalingen->rowCount());
    EXPECT_GT(bereikt, 0);
    EXPECT_LT(bereikt, kWerknemers * kPerioden);
    auto* exporteren = vind<QPushButton>("knpExporteren");
    EXPECT_TRUE(exporteren->isEnabled());

    QApplication::clipboard()->clear();
    QTimer::singleShot(0, [] {
        QWidget* dialoog = QApplication::activeModalWidget();
        ASSERT_NE(dialoog, nullptr);
        dialoog->findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    });
    exporteren->click();
    const QStringList regels = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    const auto kopRegel = std::find_if(regels.begin(), regels.end(),
                                       [](const QString& r) { return r.startsWith(QStringLiteral("Naam\t")); });
    ASSERT_NE(kopRegel, regels.end());
    EXPECT_EQ(regels.end() - kopRegel - 1, kWerknemers * kPerioden);
}

} // namespace
} // namespace kpwtest
