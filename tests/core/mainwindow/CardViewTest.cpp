// The card view on imported data sets: a transaction-line card shows every field with the
// descriptions of its journal, account and relation on their rows, follows the grid's current
// row (clicked or moved by the record navigator), scrolls when it is taller than its panel and
// is dragged with the left button only; the lookups' edge cases (a quote in a code, no master
// record, a Null code, a missing master table) keep every later pair on its own row; an
// ordinary table's card refreshes its values by position.
#include "ImportOmgeving.h"

#include "Algemeen.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/RecordKaart.h"
#include "mainwindow/LabelParen.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"

#include "ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace kpwtest {
namespace {

struct KaartRij {
    QString naam;
    QString waarde;
    QRect waardeTw;
    bool naamZichtbaar;
};

class CardViewTest : public ImportOmgeving {
protected:
    QTableView* grid() const { return vind<QTableView>("DGridOverzicht"); }
    kpw::GridModel* model() const { return kpw::GridViewHulp::model(grid()); }
    QFrame* kaart() const { return vind<QFrame>("picMutatieOverzicht"); }
    QPushButton* knpKaart() const { return vind<QPushButton>("knpKaart"); }
    const kpw::LabelParen& paren() const { return gebied<kpw::RecordKaart>().paren(); }

    std::vector<KaartRij> rijen() const
    {
        std::vector<KaartRij> uit;
        for (int k = 1; k < paren().aantal(); ++k)
            uit.push_back({paren().naam(k)->text(), paren().waarde(k)->text(), paren().waardePlaats(k),
                           !paren().naam(k)->isHidden()});
        return uit;
    }
    // The value shown for a field, and the description pair after it when there is one.
    QString waardeVan(const char* veld, int na = 0) const
    {
        const auto lijst = rijen();
        for (size_t i = 0; i + na < lijst.size(); ++i) {
            if (lijst[i].naam == QLatin1String(veld))
                return lijst[i + na].waarde;
        }
        ADD_FAILURE() << "no field " << veld;
        return {};
    }
    QString cel(int rij, const char* veld) const
    {
        return model()->index(rij, model()->kolomVan(QString::fromLatin1(veld))).data().toString();
    }
    void naarRij(int rij) { grid()->setCurrentIndex(model()->index(rij, 0)); }
    void navigeer(const char* knop) { QTest::mouseClick(vind<QToolButton>(knop), Qt::LeftButton); }
    // The top of card row r (from 1) by the row rule.
    static int rijBoven(int r) { return 150 + (r - 1) * 270; }
};

TEST_F(CardViewTest, XafMutationCardShowsDescriptionsFollowsTheGridScrollsAndDrags)
{
    ASSERT_NE(start(), nullptr);
    venster()->showNormal();
    venster()->resize(1280, 760);
    importeer(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker"));
    klik(1, "Mutaties_Anker");
    ASSERT_NE(model(), nullptr);
    EXPECT_FALSE(kaart()->isVisible());

    // Built from the first row while hidden: every field in table order, a description pair
    // after each code, on the code's row, right of its value.
    QStringList namen;
    for (const KaartRij& r : rijen()) {
        if (r.naamZichtbaar)
            namen << r.naam;
    }
    QStringList velden;
    for (int k = 0; k < model()->columnCount(); ++k)
        velden << model()->veldNaam(k);
    EXPECT_EQ(namen, velden);
    EXPECT_EQ(paren().aantal(), 1 + model()->columnCount() + 3);
    const struct {
        const char* veld;
        const char* omschrijving;
    } omschrijvingen[] = {{"journalID", "Kasboek"}, {"accountID", "Kas"}, {"custSupID", "Visserij Noord"}};
    const auto lijst = rijen();
    for (const auto& o : omschrijvingen) {
        EXPECT_EQ(waardeVan(o.veld, 1), QString::fromUtf8(o.omschrijving)) << o.veld;
        for (size_t i = 0; i + 1 < lijst.size(); ++i) {
            if (lijst[i].naam != QLatin1String(o.veld))
                continue;
            const QRect code = lijst[i].waardeTw;
            EXPECT_EQ(lijst[i + 1].naam, "Transactie omschrijving");
            EXPECT_FALSE(lijst[i + 1].naamZichtbaar);
            EXPECT_EQ(lijst[i + 1].waardeTw.topLeft(), QPoint(code.right() + 1 + 45, code.y())) << o.veld;
            EXPECT_EQ(lijst[i + 1].waardeTw.width(), 200 * static_cast<int>(qstrlen(o.omschrijving))) << o.veld;
        }
    }
    // Each field on its own row, the descriptions sharing their code's row.
    int rij = 0;
    for (const KaartRij& r : lijst) {
        if (r.naamZichtbaar)
            ++rij;
        EXPECT_EQ(r.waardeTw.y(), rijBoven(rij)) << r.naam.toStdString();
    }
    EXPECT_EQ(waardeVan("debitAmount"), "1.234,50");

    // Open: the caption switches, the card lies centred on the grid, shows the current row.
    knpKaart()->click();
    EXPECT_EQ(knpKaart()->text(), "&Lijst");
    ASSERT_TRUE(kaart()->isVisible());
    EXPECT_EQ(kaart()->geometry().center().x(), grid()->geometry().center().x());
    EXPECT_LE(std::abs(kaart()->geometry().center().y() - grid()->geometry().center().y()), 1);
    QCoreApplication::processEvents();
    schermafdruk(QStringLiteral("kaart_xaf.png"));

    // A clicked row, then the navigator's four steps.
    int zeeEnZout = -1;
    for (int r = 0; r < model()->rowCount(); ++r) {
        if (cel(r, "custSupID") == QLatin1String("C01"))
            zeeEnZout = r;
    }
    ASSERT_GT(zeeEnZout, 0);
    const QRect cell = grid()->visualRect(model()->index(zeeEnZout, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(grid()->currentIndex().row(), zeeEnZout);
    EXPECT_EQ(waardeVan("custSupID", 1), "Vishandel Zee & Zout");
    EXPECT_EQ(waardeVan("recordID"), cel(zeeEnZout, "recordID"));
    const struct {
        const char* knop;
        int rij;
    } stappen[] = {{"dtConnectieEerste", 0}, {"dtConnectieVolgende", 1}, {"dtConnectieVolgende", 2},
                   {"dtConnectieVorige", 1}, {"dtConnectieLaatste", model()->rowCount() - 1}};
    for (const auto& s : stappen) {
        navigeer(s.knop);
        EXPECT_EQ(grid()->currentIndex().row(), s.rij) << s.knop;
        EXPECT_EQ(waardeVan("recordID"), cel(s.rij, "recordID")) << s.knop;
        EXPECT_EQ(waardeVan("debitAmount"), cel(s.rij, "debitAmount")) << s.knop;
        // A row without a relation has an empty description, 800 wide.
        if (cel(s.rij, "custSupID").isEmpty()) {
            EXPECT_EQ(waardeVan("custSupID", 1), "") << s.knop;
        }
    }

    // 23 pairs are taller than the card: eight steps of 255 twips down from the top.
    QScrollBar* scroll = vind<QScrollBar>("VScroll1");
    ASSERT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->minimum(), 0);
    EXPECT_EQ(scroll->maximum(), 8);
    EXPECT_EQ(scroll->value(), 0);
    QWidget* inhoud = vind<QWidget>("picInhoudOverzicht");
    EXPECT_EQ(inhoud->y(), 0);
    scroll->setValue(2);
    EXPECT_EQ(inhoud->y(), ui::twipsToPixels(-510));
    QTest::keyClick(scroll, Qt::Key_Down);
    EXPECT_EQ(scroll->value(), 3);
    EXPECT_EQ(inhoud->y(), ui::twipsToPixels(-765));

    // Dragging: the left button moves the card and grabs, the right button only shows the
    // open hand; the scroll bar's focus brings the arrow back.
    const auto stuur = [&](QEvent::Type soort, QPoint plek, Qt::MouseButton knop, Qt::MouseButtons knoppen) {
        QMouseEvent e(soort, plek, inhoud->mapToGlobal(plek), knop, knoppen, Qt::NoModifier);
        QCoreApplication::sendEvent(inhoud, &e);
    };
    const QPoint voor = kaart()->pos();
    stuur(QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(kaart()->cursor().shape(), Qt::ClosedHandCursor);
    stuur(QEvent::MouseMove, {70, 60}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(kaart()->pos(), voor + QPoint(30, 20));
    stuur(QEvent::MouseButtonPress, {40, 40}, Qt::RightButton, Qt::RightButton);
    stuur(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(kaart()->pos(), voor + QPoint(30, 20));
    EXPECT_EQ(kaart()->cursor().shape(), Qt::OpenHandCursor);
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(scroll, &focus);
    EXPECT_EQ(kaart()->cursor().shape(), Qt::ArrowCursor);

    // Closing: the list again, the card centred once more.
    knpKaart()->click();
    EXPECT_EQ(knpKaart()->text(), "&Kaart");
    EXPECT_FALSE(kaart()->isVisible());
    EXPECT_EQ(kaart()->geometry().center().x(), grid()->geometry().center().x());
    EXPECT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
}

TEST_F(CardViewTest, AdfMutationCardLooksUpByCodeAndShowsTheRateWithSixDecimals)
{
    ASSERT_NE(start(), nullptr);
    importeer(0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Zon"));
    klik(0, "Mutaties_Zon");
    ASSERT_NE(model(), nullptr);
    knpKaart()->click();
    ASSERT_TRUE(kaart()->isVisible());
    auto omschrijving = [](const char* tabel, const QString& code, const char* kolom) {
        auto rs = kpw::gDatabase->OpenRecordset(std::string("SELECT ") + kolom + " FROM " + tabel + " WHERE code = '"
                                                    + code.toStdString() + "'",
                                                dao::dbOpenForwardOnly);
        return rs && !rs->IsEOF() ? QString::fromStdString(rs->GetValue(0)->AsText()) : QString();
    };
    for (int r = 0; r < 2; ++r) {
        naarRij(r);
        EXPECT_EQ(waardeVan("dagboekcode", 1), omschrijving("Zon_Dagboeken", cel(r, "dagboekcode"), "omschrijving"));
        EXPECT_EQ(waardeVan("grootboekrekeningcode", 1),
                  omschrijving("Zon_Grootboekrekeningen", cel(r, "grootboekrekeningcode"), "omschrijving"));
        EXPECT_EQ(waardeVan("relatiecode", 1), omschrijving("Zon_Relaties", cel(r, "relatiecode"), "naam"));
        EXPECT_FALSE(waardeVan("dagboekcode", 1).isEmpty());
        const double koers = model()->index(r, model()->kolomVan(QStringLiteral("koers"))).data(kpw::GridModel::WaardeRol).toDouble();
        EXPECT_EQ(waardeVan("koers"), QLocale().toString(koers, 'f', 6));
    }
    EXPECT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
}

// A table without rows (a file that misspells its relations leaves them empty) shows an empty
// card, not the mutation shown before under the name of the relations.
TEST_F(CardViewTest, ACardAfterATableWithoutRowsHoldsNoValuesOfAnotherTable)
{
    ASSERT_NE(start(), nullptr);
    importeer(0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Zon"));
    ASSERT_TRUE(kpw::gDatabase->Execute("DELETE FROM Zon_Relaties"));
    klik(0, "Mutaties_Zon");
    ASSERT_FALSE(rijen().empty());
    klik(0, "Relaties_Zon");
    EXPECT_TRUE(rijen().empty());
    if (knpKaart()->isEnabled())
        knpKaart()->click();
    EXPECT_TRUE(rijen().empty());
    QApplication::processEvents();
    schermafdruk(QStringLiteral("kaart_lege_tabel.png"));
    for (const QLabel* label : kaart()->findChildren<QLabel*>())
        EXPECT_TRUE(label->isHidden() || label->text().isEmpty() || label->text() == QLatin1String("naam"))
            << label->objectName().toStdString() << ": " << label->text().toStdString();
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(CardViewTest, LookupEdgeCasesKeepEveryPairOnItsRow)
{
    maakDataSet("Fx", "XAF");
    grootboekSql("DROP TABLE Fx_Mutaties; DROP TABLE Fx_Grootboekrekeningen; DROP TABLE Fx_Relaties;"
                 "CREATE TABLE Fx_Mutaties(transactionID TEXT(20) COLLATE NOCASE, accountID TEXT(15) COLLATE NOCASE, "
                 "custSupID TEXT(15) COLLATE NOCASE, debitAmount DOUBLE);"
                 "INSERT INTO Fx_Mutaties VALUES('T1', 'O''Brien', NULL, 1), (NULL, '9999', 'd01', 2), "
                 "(NULL, '1000', NULL, NULL);"
                 "CREATE TABLE Fx_Grootboekrekeningen(accountID TEXT(15) COLLATE NOCASE, accountDesc TEXT(50));"
                 "INSERT INTO Fx_Grootboekrekeningen VALUES('O''Brien', 'Twaalftekens'), ('1000', 'Eerste'), "
                 "('1000', 'Tweede');"
                 "CREATE TABLE Fx_Relaties(custSupID TEXT(15) COLLATE NOCASE, companyName TEXT(50));"
                 "INSERT INTO Fx_Relaties VALUES('D01', 'Visserij');");
    schrijfInstelling("Selectie", "XAF");
    ASSERT_NE(start(), nullptr);
    // The root shown at start-up misses the totals' columns in this mutation table.
    m_meldingen.clear();
    klik(1, "Mutaties_Fx");

    // The build: no transactions table for T1, so its lookup fails once; its description
    // pair still takes the code's row and every later field keeps its own row.
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Er is een onbekende fout opgetreden in zoekGerelateerdeGegevensAlgemeen().\r\n"
                                       "Neem a.u.b. contact op met de helpdesk!");
    EXPECT_EQ(m_meldingen.last().title, "Fout");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    const struct {
        const char* naam;
        const char* waarde;
        int rij;
        int breedte;
    } gebouwd[] = {
        {"transactionID", "T1", 1, 300},          {"Transactie omschrijving", "", 1, 800},
        {"accountID", "O'Brien", 2, 1050},        {"Transactie omschrijving", "Twaalftekens", 2, 2400},
        {"custSupID", "", 3, 400},                {"Transactie omschrijving", "", 3, 800},
        {"debitAmount", "1,00", 4, 1500},
    };
    auto lijst = rijen();
    ASSERT_EQ(lijst.size(), std::size(gebouwd));
    for (size_t i = 0; i < lijst.size(); ++i) {
        EXPECT_EQ(lijst[i].naam, gebouwd[i].naam) << i;
        EXPECT_EQ(lijst[i].waarde, gebouwd[i].waarde) << i;
        EXPECT_EQ(lijst[i].waardeTw.y(), rijBoven(gebouwd[i].rij)) << i;
        EXPECT_EQ(lijst[i].waardeTw.width(), gebouwd[i].breedte) << i;
    }

    // The refresh of the same row reports with its own text; the next rows find no master
    // record (no message), a code in another case, and the first of two master records.
    m_meldingen.clear();
    knpKaart()->click();
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Er is een onbekende fout opgetreden in zoekGerelateerdeGegevens().\r\n"
                                       "Neem a.u.b. contact op met de helpdesk!");
    naarRij(1);
    EXPECT_EQ(waardeVan("accountID", 1), "");
    EXPECT_EQ(waardeVan("custSupID", 1), "Visserij");
    naarRij(2);
    EXPECT_EQ(waardeVan("accountID", 1), "Eerste");
    EXPECT_EQ(waardeVan("debitAmount"), "");
    EXPECT_EQ(m_meldingen.count(), 1);
    lijst = rijen();
    EXPECT_EQ(lijst[6].waardeTw.y(), rijBoven(4));

    // A table node without rows empties the card: nothing of the mutation shown before stays
    // on it under the journals' name.
    knpKaart()->click();
    klik(1, "Dagboeken_Fx");
    if (knpKaart()->isEnabled())
        knpKaart()->click();
    EXPECT_TRUE(rijen().empty());
}

TEST_F(CardViewTest, OrdinaryTableCardRefreshesItsValuesByPosition)
{
    maakDataSet("Gw", "ADF");
    grootboekSql("DROP TABLE Gw_Grootboekrekeningen;"
                 "CREATE TABLE Gw_Grootboekrekeningen(code TEXT(15) COLLATE NOCASE, omschrijving TEXT(30) COLLATE NOCASE, "
                 "koers DOUBLE, soort SHORT);"
                 "INSERT INTO Gw_Grootboekrekeningen VALUES('1000', NULL, 1.5, 3), ('2000', 'Bank', 2.25, NULL);");
    ASSERT_NE(start(), nullptr);
    klik(0, "Grootboekrekeningen_Gw");
    const struct {
        const char* naam;
        const char* waarde;
        int breedte;
        bool rechts;
    } gebouwd[] = {{"code", "1000", 600, false}, {"omschrijving", "", 800, false}, {"koers", "1,50", 1500, true},
                   {"soort", "3", 1500, true}};
    auto lijst = rijen();
    ASSERT_EQ(lijst.size(), std::size(gebouwd));
    for (size_t i = 0; i < lijst.size(); ++i) {
        EXPECT_EQ(lijst[i].naam, gebouwd[i].naam);
        EXPECT_EQ(lijst[i].waarde, gebouwd[i].waarde) << gebouwd[i].naam;
        EXPECT_EQ(lijst[i].waardeTw.width(), gebouwd[i].breedte) << gebouwd[i].naam;
        EXPECT_EQ(bool(paren().waarde(int(i) + 1)->alignment() & Qt::AlignRight), gebouwd[i].rechts) << gebouwd[i].naam;
        EXPECT_EQ(lijst[i].waardeTw.y(), rijBoven(int(i) + 1)) << gebouwd[i].naam;
    }
    EXPECT_FALSE(vind<QScrollBar>("VScroll1")->isVisible());

    knpKaart()->click();
    naarRij(1);
    EXPECT_EQ(waardeVan("omschrijving"), "Bank");
    EXPECT_EQ(waardeVan("koers"), "2,25");
    EXPECT_EQ(waardeVan("soort"), "");
    EXPECT_EQ(rijen()[3].waardeTw.width(), 400);
    EXPECT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
}

} // namespace
} // namespace kpwtest
