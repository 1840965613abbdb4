// The selection command: the query builder opened on a ledger table and on the payroll
// explorer, applied, changes the grid and the selection description, which the explanation
// and the export heading then show; leaving the builder without applying changes neither;
// showing a node afresh shows all data again.
#include "ImportOmgeving.h"
#include "../../Schermafdruk.h"
#include "../TabGescheiden.h"

#include "Algemeen.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/GrootboekGrid.h"
#include "mainwindow/RecordKaart.h"
#include "mainwindow/LabelParen.h"
#include "mainwindow/SelectieOpdrachten.h"
#include "views/GridModel.h"
#include "views/CriteriumWaarden.h"
#include "views/GridViewHulp.h"
#include "views/dlg_SelectieCriteria.h"
#include "views/ucSelectie.h"
#include "views/ucVerkenner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace kpwtest {
namespace {

class SelectionTest : public ImportOmgeving {
protected:
    void TearDown() override
    {
        kpw::WisSelectieCriteria();
        ImportOmgeving::TearDown();
    }

    void maakMutaties(const std::string& naam)
    {
        maakDataSet(naam, "ADF");
        grootboekSql("DROP TABLE [" + naam + "_Mutaties];"
                     "CREATE TABLE [" + naam + "_Mutaties](dagboekcode TEXT(20) COLLATE NOCASE, debet DOUBLE, "
                     "Koers TEXT(10) COLLATE NOCASE, koersverschil DOUBLE);"
                     "INSERT INTO [" + naam + "_Mutaties] VALUES('MEM', 1234.5, '1.5', 0.25), "
                     "('KAS', 7, '2', 1), ('MEM', 8, '3', 2);");
    }

    // Presses knpNieuweSelectie; while the builder is up, kies() sets its criteria, then
    // Uitvoeren applies them (or, with toepassen false, the window is closed without).
    void selecteer(const std::function<void(kpw::dlg_SelectieCriteria&)>& kies, bool toepassen = true)
    {
        QTimer::singleShot(0, [kies, toepassen] {
            auto* dlg = qobject_cast<kpw::dlg_SelectieCriteria*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            kies(*dlg);
            if (toepassen)
                dlg->findChild<QPushButton*>(QStringLiteral("cmdUitvoeren"))->click();
            else
                dlg->close();
        });
        vind<QPushButton>("knpNieuweSelectie")->click();
    }

    static void voorwaarde(kpw::dlg_SelectieCriteria& dlg, const char* veld, int operatorCode, const char* waarde)
    {
        for (kpw::ucSelectie* rij : dlg.rijen()) {
            if (rij->Omschrijving() == QLatin1String(veld)) {
                rij->setOperator(operatorCode);
                rij->setCriterium1(QString::fromLatin1(waarde));
            }
        }
    }

    QString toelichting()
    {
        QString getoond;
        QTimer::singleShot(0, [&getoond] {
            QWidget* dlg = QApplication::activeModalWidget();
            ASSERT_NE(dlg, nullptr);
            getoond = dlg->findChild<QPlainTextEdit*>(QStringLiteral("txtSelectieCriteria"))->toPlainText();
            dlg->close();
        });
        vind<QPushButton>("knpToelichting")->click();
        return getoond;
    }

    // Presses knpExporteren and confirms its dialog: the text put on the clipboard.
    QString exporteer()
    {
        QApplication::clipboard()->clear();
        QTimer::singleShot(0, [] {
            QWidget* dlg = QApplication::activeModalWidget();
            ASSERT_NE(dlg, nullptr);
            dlg->findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
        });
        vind<QPushButton>("knpExporteren")->click();
        return QApplication::clipboard()->text();
    }

    // The query builder the selection commands own.
    kpw::dlg_SelectieCriteria& selectieDialoog() const
    {
        return *venster()->findChild<kpw::dlg_SelectieCriteria*>();
    }

    kpw::GridModel* ledgerGrid() const { return kpw::GridViewHulp::model(vind<QTableView>("DGridOverzicht")); }
};

// A selection of picked values that would break the table (a TAB and a double quote in front,
// a TAB inside, a line break, a double quote in front): the ledger export under it, read back as
// a spreadsheet reads it, gives the heading's lines with the selection's description a field per
// line as the query builder wrote them, a blank line, the field names and one record per row as
// the grid shows them.
TEST_F(SelectionTest, LedgerExportUnderASelectionOfAwkwardValuesReadsBackAsTheWindowShowsIt)
{
    const std::vector<std::string> lastig = {"\t\"Kas", "a\tb", "regel 1\r\nregel 2", "\"MEM"};
    maakDataSet("x", "ADF");
    std::string rijen;
    for (const std::string& w : lastig)
        rijen += ", ('" + w + "', 1.5)";
    grootboekSql("DROP TABLE [x_Mutaties];"
                 "CREATE TABLE [x_Mutaties](dagboekcode TEXT(20) COLLATE NOCASE, debet DOUBLE);"
                 "INSERT INTO [x_Mutaties] VALUES ('KAS', 7)" + rijen + ";");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    std::string gekozen;
    for (const std::string& w : lastig)
        gekozen += kpw::CriteriumWaarden::Schrijf(w) + ";";
    selecteer([&gekozen](kpw::dlg_SelectieCriteria& dlg) {
        for (kpw::ucSelectie* rij : dlg.rijen()) {
            if (rij->Omschrijving() == QLatin1String("dagboekcode")) {
                rij->setOperator(1);
                rij->setCriterium1(QString::fromStdString(gekozen));
            }
        }
    });
    // The description's lines are those the explanation shows; a value's own line break stays
    // inside its line.
    const QStringList omschrijving = selectieDialoog().omschrijvingRegels();
    ASSERT_TRUE(omschrijving.join(QString()).contains(QStringLiteral("\t\"Kas")));
    EXPECT_EQ(omschrijving.join(QStringLiteral("\r\n")), venster()->selectieOmschrijving());
    EXPECT_EQ(omschrijving.filter(QStringLiteral("regel 1\r\nregel 2")).size(), 1);

    kpw::GridModel* model = ledgerGrid();
    while (model->canFetchMore({}))
        model->fetchMore({});
    ASSERT_EQ(model->rowCount(), static_cast<int>(lastig.size()));
    const QHeaderView* kop = vind<QTableView>("DGridOverzicht")->horizontalHeader();
    kpwtest::Tabel verwacht;
    for (const QString& regel : omschrijving)
        verwacht.push_back({regel});
    verwacht.push_back({QString()});
    verwacht.emplace_back();
    for (int p = 0; p < model->columnCount(); ++p)
        verwacht.back().push_back(model->headerData(kop->logicalIndex(p), Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r) {
        verwacht.emplace_back();
        for (int p = 0; p < model->columnCount(); ++p)
            verwacht.back().push_back(model->index(r, kop->logicalIndex(p)).data().toString());
    }

    const QString tekst = exporteer();
    const kpwtest::Tabel gelezen = kpwtest::leesTabGescheiden(tekst);
    ASSERT_EQ(gelezen.size(), verwacht.size() + 2) << tekst.toStdString();
    EXPECT_EQ(gelezen[0], std::vector<QString>{QStringLiteral("Gegevens: Mutaties van x")});
    ASSERT_EQ(gelezen[1].size(), 1u);
    EXPECT_TRUE(gelezen[1][0].startsWith(QStringLiteral("Datum: ")));
    for (std::size_t r = 0; r < verwacht.size(); ++r)
        EXPECT_EQ(QStringList(gelezen[r + 2].begin(), gelezen[r + 2].end()), QStringList(verwacht[r].begin(), verwacht[r].end()))
            << "line " << r + 2;
}

TEST_F(SelectionTest, LedgerSelectionChangesGridAndDescriptionAndCancelKeepsThem)
{
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    EXPECT_EQ(toelichting(), QStringLiteral("Toon alle gegevens"));

    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "dagboekcode", 1, "MEM;"); });
    const QString omschrijving = selectieDialoog().GeefQueryResultaatOmschrijving();
    ASSERT_NE(omschrijving, QStringLiteral("Toon alle gegevens"));
    EXPECT_EQ(venster()->selectieOmschrijving(), omschrijving);
    EXPECT_EQ(gebied<kpw::GrootboekGrid>().recordSource(), selectieDialoog().GeefQueryResultaat());
    kpw::GridModel* model = ledgerGrid();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->aantalRijen(), 2);
    // A column named Koers shows six decimals whatever its type; a double koersverschil two.
    const QModelIndex koers = model->index(0, model->kolomVan(QStringLiteral("Koers")));
    const QModelIndex verschil = model->index(0, model->kolomVan(QStringLiteral("koersverschil")));
    EXPECT_EQ(model->data(koers).toString(), QStringLiteral("1,500000"));
    EXPECT_EQ(model->data(verschil).toString(), QStringLiteral("0,25"));
    // Fitted as the table is: every header readable.
    auto* grid = vind<QTableView>("DGridOverzicht");
    for (int k = 0; k < model->columnCount(); ++k)
        EXPECT_GE(grid->columnWidth(k), grid->fontMetrics().horizontalAdvance(model->veldNaam(k))) << k;
    EXPECT_TRUE(vind<QPushButton>("knpExporteren")->isEnabled());
    EXPECT_EQ(toelichting(), QString(omschrijving).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // The export heading's third line is the description.
    QTimer::singleShot(0, [] {
        QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
    });
    vind<QPushButton>("knpExporteren")->click();
    const QString tekst = QApplication::clipboard()->text();
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\n") + omschrijving + QStringLiteral("\r\n\r\n"))) << tekst.toStdString();
    EXPECT_EQ(tekst.count(QStringLiteral("\r\nMEM\t")), 2);
    EXPECT_FALSE(tekst.contains(QStringLiteral("KAS")));

    // Leaving the builder without applying: grid and description stay.
    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "dagboekcode", 1, "KAS;"); }, false);
    EXPECT_EQ(venster()->selectieOmschrijving(), omschrijving);
    EXPECT_EQ(ledgerGrid()->aantalRijen(), 2);

    // A selection without rows leaves an empty grid, export and card switch disabled.
    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "dagboekcode", 1, "GEEN;"); });
    EXPECT_EQ(ledgerGrid()->aantalRijen(), 0);
    EXPECT_FALSE(vind<QPushButton>("knpExporteren")->isEnabled());
    EXPECT_FALSE(vind<QPushButton>("knpKaart")->isEnabled());
    EXPECT_TRUE(vind<QPushButton>("knpToelichting")->isEnabled());

    // Another node shown afresh: all data again.
    klik(kpw::DataSetBomen::kTabADF, "Dagboeken_x");
    EXPECT_EQ(toelichting(), QStringLiteral("Toon alle gegevens"));
}

// The card is built anew from a selection: a field left out does not stay on it under its old
// name, and the first row is the selection's.
TEST_F(SelectionTest, CardOfALedgerSelectionShowsTheSelectedFieldsOnly)
{
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    selecteer([](kpw::dlg_SelectieCriteria& dlg) {
        voorwaarde(dlg, "dagboekcode", 1, "KAS;");
        auto* gekozen = dlg.findChild<QListWidget*>(QStringLiteral("lstGekozenItems"));
        const QList<QListWidgetItem*> debet = gekozen->findItems(QStringLiteral("debet"), Qt::MatchExactly);
        ASSERT_EQ(debet.size(), 1);
        debet.front()->setSelected(true);
        dlg.findChild<QToolButton*>(QStringLiteral("cmdVerwijderSelectie"))->click();
    });
    ASSERT_EQ(ledgerGrid()->aantalRijen(), 1);
    vind<QPushButton>("knpKaart")->click();
    const kpw::LabelParen& paren = gebied<kpw::RecordKaart>().paren();
    QStringList namen;
    QStringList waarden;
    for (int k = 1; k < paren.aantal(); ++k) {
        if (!paren.naam(k)->isHidden()) {
            namen << paren.naam(k)->text();
            waarden << paren.waarde(k)->text();
        }
    }
    EXPECT_EQ(namen, (QStringList{"dagboekcode", "Koers", "koersverschil"}));
    EXPECT_EQ(waarden, (QStringList{"KAS", "2", "1,00"}));
}

TEST_F(SelectionTest, PayrollSelectionReplacesThePaymentsEvenWithoutRows)
{
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    toonLoonKnoop(QStringLiteral("Looncomponent"));
    kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
    ASSERT_GT(verkenner->Recordset().RecordCount(), 0);

    QString titel;
    selecteer([&titel](kpw::dlg_SelectieCriteria& dlg) {
        titel = dlg.windowTitle();
        voorwaarde(dlg, "Naam", 1, "Niemand;");
    });
    EXPECT_EQ(titel, QStringLiteral("Selectie uitbetaling"));
    EXPECT_EQ(verkenner->Recordset().RecordCount(), 0);
    EXPECT_NE(venster()->selectieOmschrijving(), QStringLiteral("Toon alle gegevens"));
    EXPECT_EQ(toelichting(), QString(venster()->selectieOmschrijving()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "Naam", 1, "Visser;"); });
    EXPECT_EQ(verkenner->Recordset().RecordCount(), 1);
    // Opened again for the same employer, the builder holds the selection applied.
    selecteer([](kpw::dlg_SelectieCriteria& dlg) { EXPECT_EQ(dlg.rijen().front()->Criterium1(), "Visser;"); }, false);
    EXPECT_TRUE(vind<QPushButton>("knpExporteren")->isEnabled());

    // By employee: the selection replaces the employees grid, also when it finds nobody.
    toonLoonKnoop(QStringLiteral("Werknemer"));
    ASSERT_GT(verkenner->WerkenemerRecordset().RecordCount(), 0);
    selecteer([&titel](kpw::dlg_SelectieCriteria& dlg) {
        titel = dlg.windowTitle();
        voorwaarde(dlg, "naam", 1, "Niemand;");
    });
    EXPECT_EQ(titel, QStringLiteral("Selectie werknemer"));
    EXPECT_EQ(verkenner->WerkenemerRecordset().RecordCount(), 0);
    EXPECT_EQ(verkenner->WerknemerGridObject()->model()->rowCount(), 0);
    EXPECT_EQ(venster()->selectieOmschrijving(), selectieDialoog().GeefQueryResultaatOmschrijving());
    EXPECT_TRUE(venster()->selectieOmschrijving().contains(QStringLiteral("_kpw_Werknemers")));
}

// The explorer refills the selection's grid with all payments when another wage component is
// chosen: the explanation then says so, as after a node shown afresh. Under the selection the
// captions stay as the grid showed them.
TEST_F(SelectionTest, AnotherWageComponentAfterAPayrollSelectionShowsAllDataAgain)
{
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    toonLoonKnoop(QStringLiteral("Looncomponent"));
    kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
    const auto koppen = [verkenner] {
        QStringList uit;
        const QTableView* grid = verkenner->GridObject();
        for (int k = 0; k < grid->model()->columnCount(); ++k)
            if (!grid->isColumnHidden(k))
                uit << grid->model()->headerData(k, Qt::Horizontal).toString();
        return uit;
    };
    const QStringList voor = koppen();
    ASSERT_TRUE(voor.contains(QStringLiteral("Sofi-nummer")) && voor.contains(QStringLiteral("Bedrag")));

    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "Naam", 1, "Visser;"); });
    ASSERT_NE(venster()->selectieOmschrijving(), QStringLiteral("Toon alle gegevens"));
    EXPECT_EQ(koppen(), voor);
    QApplication::processEvents();
    bewaarSchermafdruk(*verkenner, QStringLiteral("verkenner_na_selectie.png"));

    QTableView* componenten = verkenner->ucLCDV()->GridObject();
    const int rij = componenten->currentIndex().row() + 1;
    componenten->setCurrentIndex(componenten->model()->index(rij, verkenner->ucLCDV()->VerborgenKolommen()));
    QApplication::processEvents();
    EXPECT_EQ(toelichting(), QStringLiteral("Toon alle gegevens"));
    EXPECT_EQ(venster()->selectieOmschrijving(), QStringLiteral("Toon alle gegevens"));
}

// Without rows there is nothing to show on a card, browse or export: a ledger table without
// rows, a ledger selection without rows and a payroll selection without payments leave
// "Kaart", "Exporteren" and the record arrows off, and the export, run anyway, refuses
// instead of reporting success over a clipboard holding only its heading.
TEST_F(SelectionTest, WithoutRowsCardExportAndArrowsAreOffAndNoExportReportsSuccess)
{
    maakDataSet("leeg", "ADF");
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    const struct {
        const char* geval;
        std::function<void()> toon;
        std::function<long()> rijen;
    } gevallen[] = {
        {"grootboektabel", [this] { klik(kpw::DataSetBomen::kTabADF, "Mutaties_leeg"); },
         [this] { return ledgerGrid()->aantalRijen(); }},
        {"grootboekselectie",
         [this] {
             klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
             ASSERT_TRUE(vind<QPushButton>("knpExporteren")->isEnabled());
             selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "dagboekcode", 1, "GEEN;"); });
         },
         [this] { return ledgerGrid()->aantalRijen(); }},
        {"loonbetalingen",
         [this] {
             importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
             toonLoonKnoop(QStringLiteral("Looncomponent"));
             ASSERT_TRUE(vind<QPushButton>("knpExporteren")->isEnabled());
             selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "Naam", 1, "Niemand;"); });
         },
         [this] { return gebied<kpw::DataPaneel>().ucVerkenner1()->Recordset().RecordCount(); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.geval);
        g.toon();
        ASSERT_EQ(g.rijen(), 0);
        for (const char* naam : {"knpKaart", "knpExporteren", "dtConnectieEerste", "dtConnectieVorige",
                                 "dtConnectieVolgende", "dtConnectieLaatste"})
            EXPECT_FALSE(vind<QWidget>(naam)->isEnabled()) << naam;
        EXPECT_TRUE(vind<QPushButton>("knpNieuweSelectie")->isEnabled());

        // The command run anyway: whatever dialog it opens is confirmed.
        QApplication::clipboard()->setText(QStringLiteral("voorheen"));
        m_meldingen.clear();
        QTimer::singleShot(0, [] {
            if (QWidget* dlg = QApplication::activeModalWidget())
                if (auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("knpOK")))
                    ok->click();
        });
        gebied<kpw::SelectieOpdrachten>().knpExporteren_Click();
        QApplication::processEvents();
        ASSERT_EQ(m_meldingen.count(), 1);
        EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Er zijn geen regels voor de export aanwezig!"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("voorheen"));
    }
}

// Under a selection the payroll export's heading keeps its form, names the selection as the
// ledger export does, and totals the rows exported instead of all of the component's payments.
TEST_F(SelectionTest, PayrollExportAfterASelectionNamesItAndTotalsTheRowsExported)
{
    QFile bron(m_dossier + QStringLiteral("/voorbeeld.xas"));
    ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
    QString inhoud = QString::fromUtf8(bron.readAll());
    const QString betaling = QStringLiteral("<lnprlncmp><idlncmp>L001</idlncmp><bdr>%1</bdr></lnprlncmp>");
    inhoud.replace(QStringLiteral("<grprln>"), betaling.arg(QStringLiteral("3500.25")) + betaling.arg(QStringLiteral("4200"))
                                                   + betaling.arg(QStringLiteral("150")) + QStringLiteral("<grprln>"));
    QFile doel(m_dossier + QStringLiteral("/vier.xas"));
    ASSERT_TRUE(doel.open(QIODevice::WriteOnly));
    doel.write(inhoud.toUtf8());
    doel.close();
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("vier.xas"), QStringLiteral("Onderzoek1"));
    toonLoonKnoop(QStringLiteral("Looncomponent"));
    kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
    ASSERT_EQ(verkenner->Recordset().RecordCount(), 4);
    ASSERT_TRUE(verkenner->Kop().endsWith(QStringLiteral("Totaal: \t9.850,25")));

    selecteer([](kpw::dlg_SelectieCriteria& dlg) {
        for (kpw::ucSelectie* rij : dlg.rijen()) {
            if (rij->Omschrijving().compare(QLatin1String("bedrag"), Qt::CaseInsensitive) == 0) {
                rij->setOperator(2);
                rij->setCriterium1(QStringLiteral("3000"));
            }
        }
    });
    ASSERT_EQ(verkenner->Recordset().RecordCount(), 2);
    const QString omschrijving = venster()->selectieOmschrijving();
    ASSERT_NE(omschrijving, QStringLiteral("Toon alle gegevens"));

    const QString tekst = exporteer();
    const qsizetype scheiding = tekst.indexOf(QStringLiteral("\r\n\r\n"));
    ASSERT_GT(scheiding, 0) << tekst.toStdString();
    const QString kop = tekst.left(scheiding);
    // The heading's form, then the selection's description; the total is that of the rows.
    EXPECT_TRUE(kop.startsWith(QStringLiteral("Verkenner looncomponent \r\nLooncomponent Dravenhof: \t"))) << kop.toStdString();
    EXPECT_TRUE(kop.endsWith(QStringLiteral("Looncomponent: \tSalaris\tTotaal: \t7.700,25\r\n") + omschrijving))
        << kop.toStdString();
    double som = 0;
    const QStringList regels = tekst.mid(scheiding + 4).split(QStringLiteral("\r\n"));
    ASSERT_EQ(regels.size(), 3);
    for (const QString& regel : regels.mid(1))
        som += QLocale(QLocale::Dutch, QLocale::Netherlands).toDouble(regel.section(QLatin1Char('\t'), -1));
    EXPECT_DOUBLE_EQ(som, 7700.25);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Gegevens zijn op het klembord gezet."));
}

// A selection without rows leaves nothing of the table's first row on the card.
TEST_F(SelectionTest, ACardAfterASelectionWithoutRowsHoldsNoValues)
{
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    ASSERT_GT(gebied<kpw::RecordKaart>().paren().aantal(), 1);
    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "dagboekcode", 1, "GEEN;"); });
    ASSERT_EQ(ledgerGrid()->aantalRijen(), 0);
    const kpw::LabelParen& paren = gebied<kpw::RecordKaart>().paren();
    for (int k = 1; k < paren.aantal(); ++k)
        EXPECT_TRUE(paren.waarde(k)->text().isEmpty()) << paren.naam(k)->text().toStdString();
    EXPECT_EQ(paren.aantal(), 1);
}

// Choices in a builder left without applying are not kept for a payroll table: opened again,
// it shows every field.
TEST_F(SelectionTest, PayrollBuilderLeftWithoutApplyingStartsAfreshNextTime)
{
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    toonLoonKnoop(QStringLiteral("Looncomponent"));
    const auto gekozen = [](kpw::dlg_SelectieCriteria& dlg) {
        return dlg.findChild<QListWidget*>(QStringLiteral("lstGekozenItems"))->findItems(QStringLiteral("Naam"),
                                                                                         Qt::MatchExactly);
    };
    selecteer([&gekozen](kpw::dlg_SelectieCriteria& dlg) {
        const QList<QListWidgetItem*> naam = gekozen(dlg);
        ASSERT_EQ(naam.size(), 1);
        naam.front()->setSelected(true);
        dlg.findChild<QToolButton*>(QStringLiteral("cmdVerwijderSelectie"))->click();
        EXPECT_TRUE(gekozen(dlg).isEmpty());
    }, false);
    bool getoond = false;
    selecteer([&](kpw::dlg_SelectieCriteria& dlg) { getoond = gekozen(dlg).size() == 1; }, false);
    EXPECT_TRUE(getoond);
}

// A payroll node is shown afresh: with the builder left without applying, the explanation
// says that all data shows, not what an earlier selection on a ledger table chose.
TEST_F(SelectionTest, APayrollNodeShownAfreshShowsAllDataAfterAnUnappliedSelection)
{
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "dagboekcode", 1, "MEM;"); });
    ASSERT_NE(venster()->selectieOmschrijving(), QStringLiteral("Toon alle gegevens"));

    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    toonLoonKnoop(QStringLiteral("Looncomponent"));
    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "Naam", 1, "Niemand;"); }, false);
    EXPECT_EQ(toelichting(), QStringLiteral("Toon alle gegevens"));
    EXPECT_GT(gebied<kpw::DataPaneel>().ucVerkenner1()->Recordset().RecordCount(), 0);
}

// A selection the database still refuses is not applied: the grid keeps its rows, its card
// and its commands, the description stays, and the auditor reads why in Dutch.
TEST_F(SelectionTest, AFailingSelectionKeepsTheGridAndItsCommands)
{
    maakMutaties("x");
    ASSERT_NE(start(), nullptr);
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_x");
    kpw::GridModel* voor = ledgerGrid();
    ASSERT_NE(voor, nullptr);
    const QString bron = gebied<kpw::GrootboekGrid>().recordSource();
    ASSERT_TRUE(vind<QPushButton>("knpExporteren")->isEnabled());
    m_meldingen.clear();
    // Once the builder is filled, SQL texts longer than any selection's fail: the grid's query
    // fails after the builder said all is well.
    int grens = -1;
    selecteer([&grens](kpw::dlg_SelectieCriteria& dlg) {
        voorwaarde(dlg, "dagboekcode", 1, "MEM;");
        grens = sqlite3_limit(kpw::gDatabase->Handle(), SQLITE_LIMIT_SQL_LENGTH, 40);
    });
    sqlite3_limit(kpw::gDatabase->Handle(), SQLITE_LIMIT_SQL_LENGTH, grens);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_TRUE(m_meldingen.last().text.startsWith(QStringLiteral("De selectie kan niet worden uitgevoerd")))
        << m_meldingen.last().text.toStdString();
    EXPECT_EQ(ledgerGrid(), voor);
    EXPECT_EQ(voor->aantalRijen(), 3);
    EXPECT_EQ(gebied<kpw::GrootboekGrid>().recordSource(), bron);
    EXPECT_EQ(venster()->selectieOmschrijving(), QStringLiteral("Toon alle gegevens"));
    for (const char* knop : {"knpExporteren", "knpKaart", "knpToelichting"})
        EXPECT_TRUE(vind<QPushButton>(knop)->isEnabled()) << knop;
}

// A payroll selection the database refuses is not applied, in either mode: after its message
// the explanation and the export heading still describe the selection the grid shows.
TEST_F(SelectionTest, AFailingPayrollSelectionLeavesTheExplanationAndTheExportHeading)
{
    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
    const auto exportKop = [this] {
        const QString tekst = exporteer();
        return tekst.left(tekst.indexOf(QStringLiteral("\r\n\r\n")));
    };
    for (const char* soort : {"Looncomponent", "Werknemer"}) {
        SCOPED_TRACE(soort);
        toonLoonKnoop(QString::fromLatin1(soort));
        selecteer([](kpw::dlg_SelectieCriteria& dlg) {
            voorwaarde(dlg, "Naam", 1, "Visser;");
            voorwaarde(dlg, "naam", 1, "Visser;");
        });
        const QString omschrijving = venster()->selectieOmschrijving();
        ASSERT_TRUE(omschrijving.contains(QStringLiteral("Visser"))) << omschrijving.toStdString();
        const long rijen = verkenner->Recordset().RecordCount();
        ASSERT_GT(rijen, 0);
        const QString toelichtingVoor = toelichting();
        const QString kopVoor = exportKop();
        ASSERT_TRUE(kopVoor.endsWith(omschrijving)) << kopVoor.toStdString();

        m_meldingen.clear();
        // Once the builder is filled, SQL texts longer than any selection's fail.
        int grens = -1;
        selecteer([&grens](kpw::dlg_SelectieCriteria& dlg) {
            voorwaarde(dlg, "Naam", 1, "Niemand;");
            voorwaarde(dlg, "naam", 1, "Niemand;");
            grens = sqlite3_limit(kpw::gDatabase->Handle(), SQLITE_LIMIT_SQL_LENGTH, 40);
        });
        sqlite3_limit(kpw::gDatabase->Handle(), SQLITE_LIMIT_SQL_LENGTH, grens);
        ASSERT_EQ(m_meldingen.count(), 1);
        EXPECT_TRUE(m_meldingen.last().text.startsWith(QStringLiteral("De selectie kan niet worden uitgevoerd")))
            << m_meldingen.last().text.toStdString();
        EXPECT_EQ(verkenner->Recordset().RecordCount(), rijen);
        EXPECT_EQ(venster()->selectieOmschrijving(), omschrijving);
        EXPECT_EQ(toelichting(), toelichtingVoor);
        EXPECT_EQ(exportKop(), kopVoor);
    }
}

// A data set deleted after a selection on its mutations and another imported under its name:
// the builder opens on the new table's own fields and its selection runs.
TEST_F(SelectionTest, AKeptSelectionNeverComesBackOnAnotherTableOfTheSameName)
{
    ASSERT_NE(start(), nullptr);
    importeer(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker"));
    klik(kpw::DataSetBomen::kTabXAF, "Mutaties_Anker");
    selecteer([](kpw::dlg_SelectieCriteria& dlg) { voorwaarde(dlg, "period", 1, "1;"); });
    ASSERT_FALSE(kpw::gSelectieCriteria.IsEmpty());
    QTreeWidget* boom = gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAF);
    boom->setCurrentItem(gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAF, QStringLiteral("Root_Anker")));
    vind<QAction>("knp_Verwijderen")->trigger();
    ASSERT_EQ(gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAF, QStringLiteral("Root_Anker")), nullptr);
    EXPECT_TRUE(kpw::gSelectieCriteria.IsEmpty());

    importeer(0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Anker"));
    klik(kpw::DataSetBomen::kTabADF, "Mutaties_Anker");
    std::vector<std::string> velden;
    const auto tabel = kpw::gDatabase->TableDefs().Item("Anker_Mutaties");
    ASSERT_TRUE(tabel);
    for (const dao::Field& veld : tabel->Fields())
        velden.push_back(veld.Name());
    std::vector<std::string> rijen;
    m_meldingen.clear();
    selecteer([&rijen](kpw::dlg_SelectieCriteria& dlg) {
        EXPECT_EQ(dlg.GeefQueryResultaatOmschrijving(), QStringLiteral("Toon alle gegevens"));
        for (const kpw::ucSelectie* rij : dlg.rijen())
            rijen.push_back(rij->Omschrijving().toStdString());
    });
    EXPECT_EQ(rijen, velden);
    EXPECT_EQ(m_meldingen.count(), 0);
    ASSERT_NE(ledgerGrid(), nullptr);
    EXPECT_GT(ledgerGrid()->aantalRijen(), 0);
}

} // namespace
} // namespace kpwtest
