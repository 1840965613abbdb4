// The import dialog driven through its widgets on the offscreen platform: name rules, the
// header preview of the three types, and the three runs against working databases in a
// temporary data folder, with a stand-in for the main window's progress widgets.
#include "dlg_ImportExport.h"
#include "../../AnderProgramma.h"
#include "../../Schermafdruk.h"
#include "../CompressieHulp.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "DataSetTabellen.h"
#include "ImportTestHulp.h"
#include "ImportVoortgang.h"
#include "OpenTabDatabase.h"
#include "TestStructuurDatabase.h"
#include "mainwindow/KnoppenPaneel.h"

#include "ui/MessageRecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <utility>

using namespace kpw;

namespace {

namespace fs = std::filesystem;

const QString kBegin = QStringLiteral("De omschrijving die is opgegeven onder 'Opslaan als' ");

std::string leesBestand(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void schrijf(const std::string& pad, const std::string& inhoud)
{
    std::ofstream(pad, std::ios::binary) << inhoud;
}

// The bytes as a split set of three equal parts, basis + "0", "1" and "2".
void schrijfInDrieDelen(const std::string& basis, const std::string& bytes)
{
    const std::size_t derde = bytes.size() / 3;
    schrijf(basis + "0", bytes.substr(0, derde));
    schrijf(basis + "1", bytes.substr(derde, derde));
    schrijf(basis + "2", bytes.substr(2 * derde));
}

// Every table of a database file with its definition and rows, read apart from the program's
// own connection: two equal results mean nothing in the file changed.
std::string databaseInhoud(const std::string& pad)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "kan niet geopend worden: " + pad;
    }
    std::vector<std::string> regels;
    const auto verzamel = [](void* doel, int kolommen, char** waarden, char**) {
        std::string regel;
        for (int i = 0; i < kolommen; ++i)
            regel += std::string(waarden[i] ? waarden[i] : "NULL") + "|";
        static_cast<std::vector<std::string>*>(doel)->push_back(regel);
        return 0;
    };
    sqlite3_exec(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name", verzamel, &regels, nullptr);
    std::vector<std::string> tabellen;
    sqlite3_exec(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", verzamel, &tabellen, nullptr);
    for (std::string tabel : tabellen) {
        tabel.pop_back();
        regels.push_back("-- " + tabel);
        sqlite3_exec(db, ("SELECT * FROM \"" + tabel + "\"").c_str(), verzamel, &regels, nullptr);
    }
    sqlite3_close(db);
    std::string inhoud;
    for (const std::string& regel : regels)
        inhoud += regel + "\n";
    return inhoud;
}

// A progress display that only calls bijStap with each payroll step text.
class LoonStapVolger : public ImportVoortgang {
public:
    explicit LoonStapVolger(std::function<void(const QString&)> bijStap) : m_bijStap(std::move(bijStap)) {}
    void toonPaneel() override {}
    void toonRegelTekst(const QString&) override {}
    void toonRegelAantal(int) override {}
    void verbergRegels() override {}
    void toonWachten(bool) override {}
    void toonLoonStap(const QString& tekst) override { m_bijStap(tekst); }
    void verbergLoonStap() override {}

private:
    std::function<void(const QString&)> m_bijStap;
};

class ImportDialoogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dossier = maakImportOmgeving(m_map);
        m_hoofdscherm = std::make_unique<QWidget>();
        m_hoofdscherm->setObjectName("wnd_Hoofdscherm");
        auto* paneel = new KnoppenPaneel(m_hoofdscherm.get());
        paneel->hide();
        m_dlg = new dlg_ImportExport(m_hoofdscherm.get());
        m_dlg->zetVoortgang(paneel);
    }

    void TearDown() override
    {
        delete m_dlg;
        m_hoofdscherm.reset();
        importOmgevingWeg();
    }

    void open(int tab)
    {
        m_dlg->setDossierPad(QString::fromStdString(m_dossier));
        m_dlg->setGeselecteerdeTabbladInHoofdscherm(tab);
        m_dlg->show();
    }

    template <typename T>
    T* w(const char* naam) const
    {
        T* gevonden = m_dlg->findChild<T*>(naam);
        EXPECT_NE(gevonden, nullptr) << naam;
        return gevonden;
    }

    QString vak(const char* naam) const { return w<QLineEdit>(naam)->text(); }

    void kies(const QString& bestand)
    {
        auto* lijst = w<QListWidget>("flbBestanden");
        const auto items = lijst->findItems(bestand, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << bestand.toStdString();
        lijst->setCurrentItem(items.front());
    }

    // Puts a name in the box as a paste would (no key filter) and presses OK.
    void importeerAls(const QString& naam)
    {
        auto* txt = w<QLineEdit>("txtDefinitieveNaam");
        txt->setText(naam);
        emit txt->textEdited(naam);
        auto* ok = w<QPushButton>("knpImpVerder");
        ASSERT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // lang.xas: the example payroll file of an employer whose name is longer than its box.
    void schrijfLangeWerkgever() const
    {
        std::ifstream in(fixture("voorbeeld.xas"), std::ios::binary);
        std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t begin = inhoud.find("<nm>") + 4;
        inhoud.replace(begin, inhoud.find("</nm>") - begin,
                       "Bouwbedrijf en Aannemingsmaatschappij Ter Horst &amp; Zn BV");
        std::ofstream(m_dossier + "/lang.xas", std::ios::binary) << inhoud;
    }

    QString laatsteMelding() const { return m_meldingen.count() ? m_meldingen.last().text : QString(); }

    TijdelijkeMap m_map;
    std::string m_dossier;
    std::unique_ptr<QWidget> m_hoofdscherm;
    dlg_ImportExport* m_dlg = nullptr;
    ui::MessageRecorder m_meldingen;
};

TEST_F(ImportDialoogTest, NameRulesShowTheirMessages)
{
    open(0);
    kies("voorbeeld.adf");
    auto* txt = w<QLineEdit>("txtDefinitieveNaam");
    auto* ok = w<QPushButton>("knpImpVerder");
    EXPECT_FALSE(ok->isEnabled());

    // The key filter drops "_", blanks and points; letters and digits pass and enable OK.
    QTest::keyClicks(txt, "a_b. c");
    EXPECT_EQ(txt->text(), "abc");
    QApplication::clipboard()->setText("x y");
    QTest::keySequence(txt, QKeySequence::Paste);
    EXPECT_EQ(txt->text(), "abc");
    EXPECT_TRUE(ok->isEnabled());
    txt->clear();
    QTest::keyClicks(txt, " ");
    EXPECT_FALSE(ok->isEnabled());

    const std::pair<QString, QString> gevallen[] = {
        {"2005", kBegin + "mag niet alleen uit cijfers bestaan"},
        {"a_b!", kBegin + "mag geen underscore bevatten"},
        {"a b", kBegin + "bevat ongeldige tekens.\r\nOngeldige tekens zijn: spaties, punten, uitroeptekens, accenttekens, haken e.d."},
    };
    for (const auto& [naam, melding] : gevallen) {
        importeerAls(naam);
        EXPECT_EQ(laatsteMelding(), melding) << naam.toStdString();
        EXPECT_EQ(m_meldingen.last().title, "Foutmelding");
        EXPECT_TRUE(m_dlg->isVisible());
        EXPECT_TRUE(txt->isEnabled());
    }

    // A double click: its first click empties the name, so it ends with the empty-name message.
    auto* lijst = w<QListWidget>("flbBestanden");
    const int voor = m_meldingen.count();
    const QPoint plek = lijst->visualItemRect(lijst->currentItem()).center();
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, plek);
    EXPECT_EQ(txt->text(), "");
    QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, plek);
    EXPECT_EQ(m_meldingen.count(), voor + 1);
    EXPECT_EQ(laatsteMelding(), kBegin + "mag niet leeg zijn");
    EXPECT_TRUE(m_dlg->IsGeannuleerd());
}

TEST_F(ImportDialoogTest, PreviewShowsEachTypesHeader)
{
    open(0);
    kies("voorbeeld.adf");
    EXPECT_EQ(w<QLabel>("lblNaam")->text(), "Naam");
    EXPECT_EQ(vak("txtNaam"), QStringLiteral("Caf\u00e9 de Zon BV"));
    EXPECT_EQ(vak("txtVersie"), "VESPO1.00.00");
    EXPECT_EQ(vak("txtDebet"), "1.234,56");
    EXPECT_EQ(vak("txtAanaalMutaties"), "4");
    EXPECT_EQ(m_dlg->bestandsPad(), QString::fromStdString(m_dossier + "/voorbeeld.adf"));

    // A first line with another version tag is refused with a message and an empty preview.
    std::ofstream(m_dossier + "/ander.adf") << "VESPO1.00.01" << std::string(300, ' ') << "\r\n";
    w<QComboBox>("CmbType")->setCurrentIndex(1);
    w<QComboBox>("CmbType")->setCurrentIndex(0);
    kies("ander.adf");
    EXPECT_EQ(laatsteMelding(), QString::fromStdString(m_dossier + "/ander.adf") + "is geen geldig ADF bestand!");
    EXPECT_EQ(vak("txtNaam"), "");
    EXPECT_TRUE(w<QLineEdit>("txtDefinitieveNaam")->isEnabled());

    // An empty file cannot be read: the reason is shown and only another file or cancel remains.
    std::ofstream(m_dossier + "/leeg.adf");
    w<QComboBox>("CmbType")->setCurrentIndex(1);
    w<QComboBox>("CmbType")->setCurrentIndex(0);
    kies("leeg.adf");
    EXPECT_EQ(laatsteMelding(), "Invoer voorbij het einde van het bestand");
    EXPECT_EQ(m_meldingen.last().title, "Fout");
    EXPECT_FALSE(w<QLineEdit>("txtDefinitieveNaam")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("knpImpAnnuleren")->isEnabled());

    w<QComboBox>("CmbType")->setCurrentIndex(1);
    EXPECT_EQ(w<QListWidget>("flbBestanden")->count(), 2);
    kies("voorbeeld.xaf");
    EXPECT_EQ(vak("txtNaam"), QStringLiteral("Caf\u00e9 Het Anker"));
    EXPECT_EQ(vak("txtPlaats"), "Harlingen");
    EXPECT_EQ(vak("txtJaar"), "2024");
    EXPECT_EQ(vak("txtDatumAanmaak"), "20-01-2025");
    EXPECT_EQ(vak("txtDebet"), "1.234,50");
    EXPECT_EQ(vak("txtCredit"), "1.234,50");
    EXPECT_EQ(vak("txtAanaalMutaties"), "1");
    EXPECT_EQ(w<QLineEdit>("txtDebet")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QApplication::processEvents();
    EXPECT_TRUE(bewaarSchermafdruk(*m_dlg, QStringLiteral("import-dialoog-xaf.png")));

    kies("kapot.xaf");
    EXPECT_EQ(vak("txtNaam"), "<<<geen header ingelezen>>>");
    EXPECT_EQ(vak("txtDebet"), "");

    w<QComboBox>("CmbType")->setCurrentIndex(2);
    kies("voorbeeld.xas");
    EXPECT_EQ(w<QLabel>("lblNaam")->text(), "Inhoudingsplichtige");
    EXPECT_EQ(vak("txtNaam"), QStringLiteral("Bakkerij M\u00fcller & Zn"));
    EXPECT_EQ(vak("txtAdres"), "Noord");
    EXPECT_EQ(vak("txtPlaats"), "2006");
    EXPECT_EQ(vak("txtAanaalMutaties"), "12-a");
    EXPECT_EQ(vak("txtDatumAanmaak"), "LH010");
    EXPECT_EQ(vak("txtVersie"), "31-01-2006");
    EXPECT_EQ(vak("txtBoekhoudpakket"), "123456789L01");
    EXPECT_FALSE(w<QLineEdit>("txtDebet")->isVisibleTo(m_dlg));
    EXPECT_FALSE(w<QPushButton>("knpImpVerder")->isEnabled());
}

// A name longer than its box reads from its beginning, as the auditor recognises it.
TEST_F(ImportDialoogTest, ALongEmployerNameShowsFromItsBeginning)
{
    schrijfLangeWerkgever();
    open(2);
    kies("lang.xas");
    auto* naam = w<QLineEdit>("txtNaam");
    EXPECT_EQ(naam->text(), "Bouwbedrijf en Aannemingsmaatschappij Ter Horst & Zn BV");
    QApplication::processEvents();
    ASSERT_GT(naam->fontMetrics().horizontalAdvance(naam->text()), naam->width());
    EXPECT_EQ(naam->cursorPosition(), 0);
    EXPECT_TRUE(bewaarSchermafdruk(*m_dlg, QStringLiteral("import-dialoog-xas.png")));
}

// While the import runs its controls are off; the focus leaving OK must not land in the
// read-only name box, which would select its text and show the long name's end.
TEST_F(ImportDialoogTest, DuringAnImportTheHeaderPreviewKeepsALongNamesBeginning)
{
    schrijfLangeWerkgever();
    open(2);
    kies("lang.xas");
    QApplication::setActiveWindow(m_dlg);
    auto* naam = w<QLineEdit>("txtNaam");
    auto* txt = w<QLineEdit>("txtDefinitieveNaam");
    txt->setText(QStringLiteral("Lang"));
    emit txt->textEdited(txt->text());
    auto* ok = w<QPushButton>("knpImpVerder");
    ok->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(ok->hasFocus());

    int stappen = 0;
    int positie = -1;
    bool geselecteerd = true;
    QWidget* focus = nullptr;
    LoonStapVolger volger([&](const QString&) {
        if (stappen++ > 0)
            return;
        positie = naam->cursorPosition();
        geselecteerd = naam->hasSelectedText();
        focus = QApplication::focusWidget();
        EXPECT_TRUE(bewaarSchermafdruk(*m_dlg, QStringLiteral("import-dialoog-xas-tijdens-import.png")));
    });
    m_dlg->zetVoortgang(&volger);
    ok->click();
    ASSERT_GT(stappen, 0);
    EXPECT_EQ(positie, 0);
    EXPECT_FALSE(geselecteerd);
    EXPECT_NE(focus, naam);
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
}

TEST_F(ImportDialoogTest, AdfImportCreatesTheDataSetAndTakesItsName)
{
    open(0);
    kies("voorbeeld.adf");
    importeerAls("Zon");
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    EXPECT_FALSE(m_dlg->IsGeannuleerd());
    EXPECT_FALSE(m_dlg->XMLDLLFout());
    EXPECT_EQ(m_dlg->DossierNaam(), "Zon");
    EXPECT_EQ(m_dlg->SoortImportBestand(), "ADF");
    EXPECT_EQ(m_dlg->DossierPad(), QString::fromStdString(m_dossier));
    ASSERT_TRUE(gDatabase);
    EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT count(*) FROM Zon_Mutaties"), 4);
    EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT \"telling debet\" FROM Zon_Bedrijf"), 84.5);
    EXPECT_EQ(tekst(*gDatabase, "SELECT Type FROM Zon_vonkelier"), "ADF");
    EXPECT_TRUE(m_hoofdscherm->findChild<QWidget*>("pnlKnoppenOnderin")->isVisibleTo(m_hoofdscherm.get()));
    EXPECT_FALSE(m_hoofdscherm->findChild<QWidget*>("lblRegels")->isVisibleTo(m_hoofdscherm.get()));

    // The name is taken now, for either ledger type and in any case.
    for (const int tab : {0, 1}) {
        open(tab);
        kies(tab == 0 ? "voorbeeld.adf" : "voorbeeld.xaf");
        importeerAls("zon");
        EXPECT_EQ(laatsteMelding(), "zon bestaat al. Geef een andere naam");
        EXPECT_TRUE(m_dlg->isVisible());
        m_dlg->reject();
    }
    EXPECT_FALSE(tabelBestaat(*gDatabase, "zon_header"));
}

TEST_F(ImportDialoogTest, CloseDuringAnAdfImportWaitsForTheImport)
{
    std::string inhoud = adfRegel(274, {{1, "VESPO1.00.00"}}) + "\r\n";
    for (int i = 0; i < 600; ++i)
        inhoud += adfRegel(496, {{1, "MEM"}, {101, "1000"}, {286, "100"}}) + "\r\n";
    std::ofstream(m_dossier + "/groot.adf", std::ios::binary) << inhoud;
    open(0);
    kies("groot.adf");
    // Arrives while the reader lets window messages run at line 500.
    bool gesloten = false;
    QTimer::singleShot(0, m_dlg, [this, &gesloten] {
        m_dlg->close();
        m_dlg->reject();
        gesloten = true;
        EXPECT_TRUE(m_dlg->isVisible());
    });
    importeerAls("Groot");
    EXPECT_TRUE(gesloten);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->IsGeannuleerd());
    EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT count(*) FROM Groot_Mutaties"), 600);
}

// What an auditor reads of an imported flat file: every mutation with its codes, text and
// amounts, the master tables' rows with their totals, and the header's control totals.
std::string adfCijfers(const std::string& naam)
{
    return tekst(*gDatabase,
                 "SELECT (SELECT group_concat(dagboekcode || '/' || grootboekrekeningcode || '/' || coalesce(omschrijving, '') "
                 "|| '/' || debet || '/' || credit || '/' || coalesce(relatiecode, ''), ' ') FROM " + naam + "_Mutaties) "
                 "|| ' # ' || (SELECT group_concat(code || '=' || \"totaal debet\" || '/' || \"totaal credit\", ' ') FROM "
                 + naam + "_Dagboeken) "
                 "|| ' # ' || (SELECT group_concat(coalesce(code, omschrijving) || '=' || \"Saldo debet\" || '/' || "
                 "\"Saldo credit\", ' ') FROM " + naam + "_Grootboekrekeningen) "
                 "|| ' # ' || (SELECT group_concat(code || '=' || coalesce(naam, '') || '/' || coalesce(land, ''), ' ') FROM "
                 + naam + "_Relaties) "
                 "|| ' # ' || (SELECT Naam || '/' || \"telling debet\" || '/' || \"telling credit\" || '/' || "
                 "\"aantal mutaties\" FROM " + naam + "_Bedrijf)");
}

// A flat file that an interrupted copy cut short was taken for a whole one: the half record
// became a mutation of empty fields and the lines after it were silently missing. A file that
// stops inside a record without a line end is refused with one box and leaves the database as
// it was; every way a whole file may end reads as the uncut file.
TEST_F(ImportDialoogTest, AFlatFileCutShortIsRefusedAndAWholeOneReadsAsBefore)
{
    const std::string kop = adfRegel(274, {{1, "VESPO1.00.00"}, {113, "Drie Regels BV"}, {233, "31122005"}});
    const std::string m1 = adfRegel(496, {{1, "MEM"}, {21, "Memoriaal"}, {101, "1000"}, {136, "Kas"}, {256, "Opening"},
                                          {286, "12500"}, {346, "K1"}, {382, "Klant Een"}, {482, "Nederland"}});
    const std::string m2 = adfRegel(496, {{1, "BNK"}, {101, "1100"}, {256, "Betaling"}, {302, "2550"}, {346, "K1"},
                                          {482, "Nederland"}});
    // Blank from its VAT code on: the record a trimming writer shortens.
    const std::string m3 = adfRegel(496, {{1, "MEM"}, {101, "8000"}, {256, "Omzet"}, {302, "9950"}});
    const std::string m3Kaal = m3.substr(0, m3.find_last_not_of(' ') + 1);
    ASSERT_LT(m3Kaal.size(), 496u);
    const std::string heel = kop + "\r\n" + m1 + "\r\n" + m2 + "\r\n" + m3 + "\r\n";
    const struct {
        const char* naam;
        std::string inhoud;
        const char* reden;      // the refusal's account of the cut; none: read whole
    } gevallen[] = {
        {"midden in mutatie 2", kop + "\r\n" + m1 + "\r\n" + m2.substr(0, 234), "regel 3 houdt op na 234 van de 496 tekens"},
        {"direct na de CR", kop + "\r" + m1 + "\r" + m2 + "\r" + m3 + "\r", nullptr},
        {"tussen CR en LF", heel.substr(0, heel.size() - 1), nullptr},
        {"in de kop", kop.substr(0, 100), "regel 1 houdt op na 100 van de 274 tekens"},
        {"laatste mutatie zonder afsluitende spaties", kop + "\r" + m1 + "\r" + m2 + "\r" + m3Kaal + "\r", nullptr},
        {"laatste mutatie van volle lengte zonder regeleinde", heel.substr(0, heel.size() - 2), nullptr},
        {"lege regel en spaties na de laatste CR", heel + "\r\n \t  ", nullptr},
    };
    schrijf(m_dossier + "/heel.adf", heel);
    for (std::size_t i = 0; i < std::size(gevallen); ++i)
        schrijf(m_dossier + "/geval" + std::to_string(i) + ".adf", gevallen[i].inhoud);

    open(0);
    kies("heel.adf");
    importeerAls("Heel");
    ASSERT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    const std::string heleCijfers = adfCijfers("Heel");
    EXPECT_EQ(heleCijfers, "MEM/1000/Opening/125.0/0.0/K1 BNK/1100/Betaling/0.0/25.5/K1 MEM/8000/Omzet/0.0/99.5/"
                           " # MEM=125.0/99.5 BNK=0.0/25.5"
                           " # 1000=125.0/0.0 1100=0.0/25.5 8000=0.0/99.5 Totaal=125.0/125.0"
                           " # K1=Klant Een/Nederland # Drie Regels BV/125.0/125.0/3");

    const std::string ledger = gDataPad + "/KPW.mdb";
    for (std::size_t i = 0; i < std::size(gevallen); ++i) {
        const auto& g = gevallen[i];
        SCOPED_TRACE(g.naam);
        const std::string bestand = "geval" + std::to_string(i) + ".adf";
        const std::string naam = "Geval" + std::string(1, static_cast<char>('A' + i));
        const std::string voor = databaseInhoud(ledger);
        m_meldingen.clear();
        open(0);
        kies(QString::fromStdString(bestand));
        importeerAls(QString::fromStdString(naam));
        if (!g.reden) {
            EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
            EXPECT_EQ(m_meldingen.count(), 0);
            EXPECT_EQ(adfCijfers(naam), heleCijfers);
            continue;
        }
        ASSERT_EQ(m_meldingen.count(), 1) << laatsteMelding().toStdString();
        EXPECT_EQ(laatsteMelding().toStdString(),
                  "Het bestand " + m_dossier + "/" + bestand + " is niet volledig: " + g.reden + ". Er is niets ingelezen.");
        EXPECT_EQ(m_meldingen.last().title, "Fout");
        EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
        // The input is given back, for the whole file or a cancel.
        EXPECT_TRUE(m_dlg->isVisible());
        EXPECT_TRUE(m_dlg->IsGeannuleerd());
        EXPECT_TRUE(w<QPushButton>("knpImpVerder")->isEnabled());
        EXPECT_EQ(databaseInhoud(ledger), voor);
        m_dlg->reject();
    }
}

TEST_F(ImportDialoogTest, XafImportCreatesTheDataSet)
{
    open(1);
    kies("voorbeeld.xaf");
    importeerAls("Anker");
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    EXPECT_FALSE(m_dlg->XMLDLLFout());
    EXPECT_FALSE(m_dlg->IsGeannuleerd());
    EXPECT_EQ(m_dlg->SoortImportBestand(), "XAF");
    // The main window reopens the ledger database after a completed import.
    ASSERT_TRUE(OpenTabDatabase(1));
    EXPECT_EQ(tekst(*gDatabase, "SELECT Type || '|' || bestandsnaam FROM Anker_vonkelier"),
              "XAF|" + m_dossier + "/voorbeeld.xaf");
    EXPECT_EQ(tekst(*gDatabase, "SELECT companyName FROM Anker_header"), "Caf\xC3\xA9 Het Anker");
    EXPECT_GE(getal(*gDatabase, "SELECT count(*) FROM Anker_mutaties"), 2);
}

TEST_F(ImportDialoogTest, RejectedXafIsReportedAndLeftToTheMainWindow)
{
    open(1);
    kies("kapot.xaf");
    importeerAls("Kapot");
    EXPECT_EQ(laatsteMelding(), "Er is een fout opgetreden omdat " + QString::fromStdString(m_dossier)
                                    + "/kapot.xaf geen geldige XAF bestand is.\r\n"
                                      "De ingelezen gegevens worden weer verwijderd. Even geduld a.u.b.");
    EXPECT_EQ(m_meldingen.last().title, "Kalpawerk");
    EXPECT_TRUE(m_dlg->XMLDLLFout());
    EXPECT_FALSE(m_dlg->IsGeannuleerd());
    EXPECT_FALSE(m_dlg->isVisible());
    // The main window removes the tables; until then they have no file-type row, so nothing of
    // them looks imported.
    ASSERT_TRUE(OpenTabDatabase(1));
    EXPECT_FALSE(DataSetTabellen(*gDatabase, "Kapot").empty());
    EXPECT_TRUE(IsOnvoltooideImport(*gDatabase, "Kapot"));
}

// A ledger run that fails once the input is locked (here: no structure database) says so,
// leaves no tables, and gives the input back after its message; a second try goes through.
TEST_F(ImportDialoogTest, LateLedgerFailureLeavesNoTablesAndGivesTheInputBack)
{
    for (const int tab : {0, 1}) {
        ZetStructuurPad(m_map.pad("ontbreekt.001"));
        open(tab);
        kies(tab == 0 ? "voorbeeld.adf" : "voorbeeld.xaf");
        const QString naam = tab == 0 ? QStringLiteral("Zon") : QStringLiteral("Anker");
        importeerAls(naam);
        ZetStructuurPad({});
        ASSERT_GT(m_meldingen.count(), 0) << tab;
        EXPECT_EQ(laatsteMelding(), "Er is een onbekende fout opgetreden.\r\nNeem a.u.b. contact op met de helpdesk!");
        EXPECT_EQ(m_meldingen.last().title, "Fout");
        EXPECT_TRUE(m_dlg->isVisible());
        EXPECT_TRUE(m_dlg->IsGeannuleerd());
        ASSERT_TRUE(gDatabase && gDatabase->IsOpen());
        EXPECT_TRUE(DataSetTabellen(*gDatabase, naam.toStdString()).empty());
        for (const char* besturing : {"DrvPadDrive", "DirDossier", "CmbType", "flbBestanden", "txtDefinitieveNaam",
                                      "knpImpVerder", "knpImpAnnuleren"})
            EXPECT_TRUE(m_dlg->findChild<QWidget*>(besturing)->isEnabled()) << besturing;
        for (const char* label : {"LabelRegel", "lblRegels", "lblEvengeduld"})
            EXPECT_FALSE(m_hoofdscherm->findChild<QWidget*>(label)->isVisibleTo(m_hoofdscherm.get())) << label;
        QTest::mouseClick(w<QPushButton>("knpImpVerder"), Qt::LeftButton);
        EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
        EXPECT_FALSE(m_dlg->IsGeannuleerd());
    }
}

// Names whose tables the database layer would hide, or SQLite refuses, never reach the
// database: such a data set could not be seen, deleted or told from a second one.
TEST_F(ImportDialoogTest, LedgerNamesOfSystemTablesAreRefusedBeforeAnythingIsWritten)
{
    for (const int tab : {0, 1}) {
        for (const char* naam : {"MSysGegevens", "msys", "sqlite", "SQLiteBoek"}) {
            open(tab);
            kies(tab == 0 ? "voorbeeld.adf" : "voorbeeld.xaf");
            importeerAls(naam);
            EXPECT_EQ(laatsteMelding(), kBegin + "mag niet beginnen met 'MSys' of 'sqlite'") << naam;
            EXPECT_EQ(m_meldingen.last().title, "Foutmelding");
            EXPECT_TRUE(m_dlg->isVisible());
            EXPECT_TRUE(w<QLineEdit>("txtDefinitieveNaam")->isEnabled());
            m_dlg->reject();
        }
    }
    EXPECT_FALSE(fs::exists(gDataPad + "/KPW.mdb"));
}

// An import cut off after the tables were made (killed during the load, say) leaves tables
// without a file-type row: no data set, and the name can be used again, for either type.
TEST_F(ImportDialoogTest, TablesOfAnUnfinishedImportGiveWayToANewImport)
{
    for (const int tab : {0, 1}) {
        ASSERT_TRUE(OpenTabDatabase(1));
        const std::string naam = tab == 0 ? "Rest" : "Anker";
        ASSERT_FALSE(TestStructuurDatabase(gDatabase.get(), "XAF", naam).pending());
        ASSERT_TRUE(gDatabase->Execute("INSERT INTO " + naam + "_mutaties (description) VALUES ('van eerder')"));
        open(tab);
        kies(tab == 0 ? "voorbeeld.adf" : "voorbeeld.xaf");
        importeerAls(QString::fromStdString(naam));
        EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
        EXPECT_FALSE(m_dlg->XMLDLLFout());
        ASSERT_TRUE(OpenTabDatabase(1));
        EXPECT_EQ(tekst(*gDatabase, "SELECT Type FROM " + naam + "_vonkelier"), tab == 0 ? "ADF" : "XAF");
        EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT count(*) FROM " + naam + "_vonkelier"), 1);
        // Only the new import's tables and rows.
        EXPECT_EQ(DataSetTabellen(*gDatabase, naam).size(), 6u);
        EXPECT_FALSE(tabelBestaat(*gDatabase, naam + (tab == 0 ? "_header" : "_Bedrijf")));
        EXPECT_EQ(tekst(*gDatabase, "SELECT count(*) FROM " + naam + "_mutaties WHERE "
                                    + (tab == 0 ? "omschrijving" : "description") + " = 'van eerder'"),
                  "0");
    }
    // A table of the database's own, without "_", is no leftover: its name stays taken.
    open(0);
    kies("voorbeeld.adf");
    importeerAls("versie");
    EXPECT_EQ(laatsteMelding(), "versie bestaat al. Geef een andere naam");
    m_dlg->reject();
    EXPECT_TRUE(tabelBestaat(*gDatabase, "Versie"));
}

// Every skipped name is named as the file writes it, with its count: the most frequent in the
// box's text, every one in its details, a misspelt line among many harmless notes too.
TEST_F(ImportDialoogTest, XafWithSkippedElementsShowsTheLoadersWarnings)
{
    std::ifstream in(fixture("voorbeeld.xaf"), std::ios::binary);
    std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A misspelt parent: the relations inside it are skipped with it.
    for (std::size_t p; (p = inhoud.find("customersSuppliers>")) != std::string::npos;)
        inhoud.replace(p, std::strlen("customersSuppliers"), "klantenLeveranciers");
    // More harmless names than the box's text lists, then a misspelt line.
    std::string extra;
    for (int keer = 0; keer < 3; ++keer) {
        extra += "<extraInfo>zie   dossier - map 3</extraInfo>";
        for (int i = 1; i <= 25; ++i)
            extra += "<notitie" + std::to_string(i) + ">x</notitie" + std::to_string(i) + ">";
    }
    const std::size_t tweedeRegel = inhoud.find("<line><recordID>2</recordID>");
    ASSERT_NE(tweedeRegel, std::string::npos);
    inhoud.replace(tweedeRegel, std::strlen("<line>"), extra + "<lline>");
    inhoud.replace(inhoud.find("</line>", tweedeRegel + extra.size()), std::strlen("</line>"), "</lline>");
    std::ofstream(m_dossier + "/verschreven.xaf", std::ios::binary) << inhoud;
    open(1);
    kies("verschreven.xaf");
    importeerAls("Verschreven");
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    EXPECT_FALSE(m_dlg->XMLDLLFout());
    ASSERT_EQ(m_meldingen.count(), 1);
    const ui::MessageBoxRequest& melding = m_meldingen.last();
    EXPECT_EQ(melding.title, "Waarschuwing");
    EXPECT_TRUE(melding.text.startsWith("Tijdens het inlezen zijn de volgende onbekende elementen overgeslagen:\r\n"
                                        "extraInfo (3 keer)\r\nnotitie1 (3 keer)\r\n"));
    EXPECT_TRUE(melding.text.endsWith("\r\n... en nog 3 andere namen (5 keer)\r\n\r\nIn totaal 80 elementen met 28 "
                                      "verschillende namen; de details noemen elke naam met zijn aantal."))
        << melding.text.toStdString();
    // Each skipped name once, as written, with how often it was skipped.
    const QStringList details = melding.details.split(QStringLiteral("\r\n"));
    ASSERT_EQ(details.size(), 28) << melding.details.toStdString();
    EXPECT_EQ(details[0], "extraInfo (3 keer)");
    EXPECT_EQ(details[25], "notitie25 (3 keer)");
    EXPECT_EQ(details[26], "klantenLeveranciers (1 keer)");
    EXPECT_EQ(details[27], "lline (1 keer)");

    // A file the loader knows whole shows nothing.
    open(1);
    kies("voorbeeld.xaf");
    importeerAls("Heel");
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_meldingen.count(), 1);
}

TEST_F(ImportDialoogTest, PayrollImportAddsTheEmployer)
{
    open(2);
    kies("voorbeeld.xas");
    importeerAls("Onderzoek1");
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    EXPECT_FALSE(m_dlg->XMLDLLFout());
    EXPECT_FALSE(m_dlg->IsGeannuleerd());
    EXPECT_EQ(m_dlg->SoortImportBestand(), "XAS");
    EXPECT_EQ(m_dlg->NaamBeoordeling(), "Onderzoek1");
    ASSERT_GT(m_dlg->InhoudingsplichtigeId(), 0);
    EXPECT_EQ(gInhoudingsplichtigeId, m_dlg->InhoudingsplichtigeId());
    ASSERT_TRUE(gDatabase);
    const auto def = gDatabase->QueryDefs().Item("q_tempverzamelloonstaat");
    ASSERT_TRUE(def);
    EXPECT_NE(def->SQL().find("WN.InhoudingsPlichtigeId = " + std::to_string(m_dlg->InhoudingsplichtigeId())),
              std::string::npos);
    // The query runs, and leaves out the auxiliary components 18-2 and 52-2.
    auto rs = gDatabase->OpenRecordset("q_tempverzamelloonstaat", dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << dao::LastError().Description;
    int rijen = 0;
    for (; !rs->IsEOF(); (void)rs->MoveNext(), ++rijen) {
        const std::string code = rs->GetValue("CodeLoonComponentDV").value_or(dao::Value()).AsText();
        EXPECT_NE(code, "18-2");
        EXPECT_NE(code, "52-2");
    }
    EXPECT_GT(rijen, 0);
    if (!gWaarschuwing.empty()) {
        bool getoond = false;
        for (const auto& m : m_meldingen.messages())
            getoond |= m.title == "Waarschuwing" && m.text.startsWith("Tijdens het inlezen zijn de volgende fouten gevonden:\r\n");
        EXPECT_TRUE(getoond);
    }
    auto* melding = m_hoofdscherm->findChild<QLabel*>("lblXASMelding");
    EXPECT_FALSE(melding->isVisibleTo(m_hoofdscherm.get()));
    // The pipeline's steps come on the same display as the run's own: its last step stays.
    EXPECT_TRUE(melding->text().startsWith("Uitvoeren van tellingen. Dit kan enige tijd in beslag nemen.\r\n\r\nEven geduld a.u.b."));
    EXPECT_TRUE(melding->text().endsWith("\r\nInitialiseren database stap 3 van 3"));
}

// A misspelt payments element and unknown leaves are skipped by the loader; the auditor is told
// which, each name once with its count (the rarest in the box's details), and the payments that
// were read stay as they are.
TEST_F(ImportDialoogTest, PayrollWithSkippedElementsShowsTheLoadersWarnings)
{
    std::ifstream in(fixture("voorbeeld.xas"), std::ios::binary);
    const std::string voorbeeld((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string inhoud = voorbeeld;
    std::string verschreven;
    for (int i = 0; i < 12; ++i)
        verschreven += "<lnprlncmpp><idlncmp>L001</idlncmp><bdr>2058.51</bdr></lnprlncmpp>\n";
    const std::size_t grprln = inhoud.find("<grprln>");
    ASSERT_NE(grprln, std::string::npos);
    inhoud.insert(grprln, verschreven);
    // Many harmless elements of many names, their value holding the text's own separators.
    std::string opmerkingen = "<schoenmaat>44</schoenmaat>";
    for (int i = 0; i < 150; ++i)
        opmerkingen += "<opmerking>zie   dossier - map 3</opmerking>";
    for (int keer = 0; keer < 20; ++keer) {
        for (int i = 1; i <= 40; ++i)
            opmerkingen += "<notitie" + std::to_string(i) + ">x</notitie" + std::to_string(i) + ">";
    }
    inhoud.insert(inhoud.find("<persnr>"), opmerkingen);
    std::ofstream(m_dossier + "/verschreven.xas", std::ios::binary) << inhoud;
    // Three hundred names, each its own number of times.
    std::string velen;
    for (int i = 1; i <= 300; ++i) {
        for (int keer = 0; keer < i % 4 + 1; ++keer)
            velen += "<veld" + std::to_string(i) + ">x</veld" + std::to_string(i) + ">";
    }
    inhoud = voorbeeld;
    std::ofstream(m_dossier + "/velen.xas", std::ios::binary) << inhoud.insert(inhoud.find("<persnr>"), velen);

    const auto onbekende = [this](qsizetype vanaf) {
        std::vector<ui::MessageBoxRequest> gevonden;
        for (auto i = vanaf; i < m_meldingen.count(); ++i) {
            const ui::MessageBoxRequest& m = m_meldingen.messages()[static_cast<std::size_t>(i)];
            if (m.text.startsWith("Tijdens het inlezen zijn de volgende onbekende elementen overgeslagen:\r\n"))
                gevonden.push_back(m);
        }
        return gevonden;
    };
    open(2);
    kies("verschreven.xas");
    importeerAls("Verschreven");
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    EXPECT_FALSE(m_dlg->XMLDLLFout());
    auto meldingen = onbekende(0);
    ASSERT_EQ(meldingen.size(), 1u);
    EXPECT_TRUE(meldingen[0].text.contains("\r\nopmerking (150 keer)\r\nnotitie1 (20 keer)\r\n"));
    EXPECT_TRUE(meldingen[0].text.contains("In totaal 963 elementen met 43 verschillende namen"));
    const QStringList details = meldingen[0].details.split(QStringLiteral("\r\n"));
    ASSERT_EQ(details.size(), 43) << meldingen[0].details.toStdString();
    EXPECT_EQ(details[0], "opmerking (150 keer)");
    EXPECT_EQ(details[41], "lnprlncmpp (12 keer)");
    EXPECT_EQ(details[42], "schoenmaat (1 keer)");
    ASSERT_TRUE(gDatabase);
    auto rs = gDatabase->OpenRecordset("SELECT Count(*) AS n, Sum(Waarde) AS s FROM qs_LoonBetalingsComponent",
                                       dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << dao::LastError().Description;
    EXPECT_EQ(rs->GetValue("n").value_or(dao::Value()).AsText(), "1");
    EXPECT_EQ(rs->GetValue("s").value_or(dao::Value()).AsDouble(), 2000.0);

    auto voor = m_meldingen.count();
    open(2);
    kies("velen.xas");
    importeerAls("Velen");
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    meldingen = onbekende(voor);
    ASSERT_EQ(meldingen.size(), 1u);
    const QStringList alle = meldingen[0].details.split(QStringLiteral("\r\n"));
    ASSERT_EQ(alle.size(), 300);
    for (int i = 1; i <= 300; ++i) {
        const QString regel = QStringLiteral("veld%1 (%2 keer)").arg(i).arg(i % 4 + 1);
        EXPECT_EQ(alle.count(regel), 1) << regel.toStdString();
    }

    // A file the loader knows whole shows no such message.
    voor = m_meldingen.count();
    open(2);
    kies("voorbeeld.xas");
    importeerAls("Heel");
    EXPECT_TRUE(onbekende(voor).empty());
}

TEST_F(ImportDialoogTest, FailedPayrollRunKeepsTheDialogOpenForAnotherTry)
{
    // A message without employer: the loader refuses it.
    std::ofstream(m_dossier + "/fout.xas") << "<?xml version=\"1.0\"?>\n<Message><bralg><brcd>LH010</brcd></bralg></Message>\n";
    open(2);
    kies("fout.xas");
    importeerAls("Onderzoek2");
    EXPECT_TRUE(laatsteMelding().startsWith("Foutnummer: ")) << laatsteMelding().toStdString();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_TRUE(m_dlg->XMLDLLFout());
    EXPECT_EQ(gInhoudingsplichtigeId, 0);
    for (const char* naam : {"flbBestanden", "CmbType", "DirDossier", "txtDefinitieveNaam", "knpImpVerder", "knpImpAnnuleren"})
        EXPECT_TRUE(m_dlg->findChild<QWidget*>(naam)->isEnabled()) << naam;
    EXPECT_FALSE(w<QComboBox>("DrvPadDrive")->isEnabled());

    kies("voorbeeld.xas");
    importeerAls("Onderzoek2");
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    EXPECT_FALSE(m_dlg->XMLDLLFout());
    EXPECT_GT(m_dlg->InhoudingsplichtigeId(), 0);
}

// Calls bijStap once, at the pipeline's last step: after it nothing of the run reaches the file
// before its commit.
std::function<void(const QString&)> bijLaatsteStap(std::function<void()> bijStap)
{
    return [bijStap = std::move(bijStap)](const QString& tekst) mutable {
        if (bijStap && tekst.startsWith(QStringLiteral("Uitvoeren van tellingen")))
            std::exchange(bijStap, nullptr)();
    };
}

// The payroll run holds its file from its begin to its commit, through the loader's checks of
// the file: another program that tries to write it meanwhile is refused, and the run's commit
// lands whole.
TEST_F(ImportDialoogTest, AnotherProgramCannotWriteThePayrollFileDuringTheRun)
{
    open(2);
    const std::string database = TabDatabasePad(2);
    auto poging = kpwtest::AndereSchrijver::Mislukt;
    LoonStapVolger haak(bijLaatsteStap([&] {
        poging = kpwtest::schrijfAlsAnderProgramma(database, 100, "CREATE TABLE AnderProgramma (x); "
                                                                  "INSERT INTO AnderProgramma VALUES (1)");
    }));
    m_dlg->zetVoortgang(&haak);
    ASSERT_TRUE(OpenTabDatabase(2));
    const double voor = getal(*gDatabase, "SELECT count(*) FROM qs_InhoudingsPlichtige");
    kies("voorbeeld.xas");
    importeerAls("Onderzoek1");
    EXPECT_EQ(poging, kpwtest::AndereSchrijver::Geweigerd);
    EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    EXPECT_FALSE(m_dlg->XMLDLLFout());
    ASSERT_TRUE(gDatabase);
    EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT count(*) FROM qs_InhoudingsPlichtige"), voor + 1);
    EXPECT_FALSE(tabelBestaat(*gDatabase, "AnderProgramma"));
    EXPECT_EQ(tekst(*gDatabase, "PRAGMA integrity_check"), "ok");
}

// Another program reading the payroll file at the run's commit: a short read is waited for and
// the run lands; one held past the busy time leaves the file as it was, and the auditor is told
// that the file is in use, not that the import failed. Once it let go, the same import lands.
TEST_F(ImportDialoogTest, AReadOfAnotherProgramAtThePayrollCommitIsWaitedForOrNamed)
{
    const QString inGebruik = QStringLiteral(
        "De database KPWXAS.mdb is in gebruik door een ander programma.\r\n"
        "Sluit dat programma of wacht tot het klaar is en importeer het bestand opnieuw.\r\n"
        "Er is niets van dit bestand ingelezen.");
    for (const bool kort : {true, false}) {
        SCOPED_TRACE(kort ? "a short read" : "a read held past the busy time");
        delete m_dlg;
        m_dlg = new dlg_ImportExport(m_hoofdscherm.get());
        open(2);
        const std::string database = TabDatabasePad(2);
        std::unique_ptr<kpwtest::AnderProgramma> lezer;
        LoonStapVolger haak(bijLaatsteStap([&] {
            lezer = std::make_unique<kpwtest::AnderProgramma>(database, kpwtest::AnderProgramma::Lezen, kort ? 300 : -1);
        }));
        m_dlg->zetVoortgang(&haak);
        ASSERT_TRUE(OpenTabDatabase(2));
        const std::string voor = databaseInhoud(database);
        const int meldingenVoor = m_meldingen.count();
        kies("voorbeeld.xas");
        importeerAls("Onderzoek1");
        ASSERT_TRUE(lezer && lezer->holdt());
        EXPECT_EQ(lezer->laatLos(), 0);
        for (int i = meldingenVoor; i < m_meldingen.count(); ++i)
            EXPECT_FALSE(m_meldingen.messages()[i].text.startsWith("Initialiseren")) << m_meldingen.messages()[i].text.toStdString();
        if (kort) {
            EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
            EXPECT_NE(databaseInhoud(database), voor);
            continue;
        }
        ASSERT_EQ(m_meldingen.count(), meldingenVoor + 1);
        EXPECT_EQ(laatsteMelding(), inGebruik);
        EXPECT_TRUE(m_dlg->isVisible());
        EXPECT_TRUE(m_dlg->XMLDLLFout());
        EXPECT_EQ(databaseInhoud(database), voor);
        EXPECT_FALSE(fs::exists(database + "-journal"));

        kies("voorbeeld.xas");
        importeerAls("Onderzoek1");
        EXPECT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
        EXPECT_NE(databaseInhoud(database), voor);
    }
}

// What the auditor reads of one imported employer: the employer's own figures, each payment
// and each line of the wage statements, per employee.
std::vector<std::string> loonCijfers(std::int32_t id)
{
    const std::string ih = std::to_string(id);
    return {
        tekst(*gDatabase, "SELECT Naam || '|' || Loonbelastingnummer || '|' || Belastingjaar || '|' || TotLoonGeld "
                          "FROM qs_InhoudingsPlichtige WHERE InhoudingsPlichtigeId = " + ih),
        tekst(*gDatabase, "SELECT group_concat(r, ';') FROM (SELECT W.SofiNummer || '|' || ifnull(B.IdentLoonComponent, '') "
                          "|| '|' || B.Waarde AS r FROM qs_LoonBetalingsComponent AS B INNER JOIN qs_Werknemer AS W "
                          "ON W.WerknemerId = B.WerknemerId WHERE B.InhoudingsPlichtigeId = " + ih + " ORDER BY 1)"),
        tekst(*gDatabase, "SELECT group_concat(r, ';') FROM (SELECT W.SofiNummer || '|' || V.LoonComponentDVHId || '|' "
                          "|| V.Waarde AS r FROM qs_VerzamelLoonStaat AS V INNER JOIN qs_Werknemer AS W "
                          "ON W.WerknemerId = V.WerknemerId WHERE V.InhoudingsPlichtigeId = " + ih + " ORDER BY 1)"),
    };
}

const char* const kKopVakken[] = {"txtNaam", "txtAdres", "txtPlaats", "txtFiscaalnummer", "txtAanaalMutaties",
                                  "txtDatumAanmaak", "txtVersie", "txtBoekhoudpakket", "txtAdmincode", "txtJaar"};

// A payroll file compressed, whole (under its own extension or the plain one) and split over
// three parts, is listed beside its plain twin (the later parts are not), previews the same
// header and imports the same figures.
TEST_F(ImportDialoogTest, CompressedPayrollFilesAreListedPreviewedAndImportedAsTheirPlainTwin)
{
    const std::string bytes = kpwtest::gecomprimeerdLoonbestand(leesBestand(m_dossier + "/voorbeeld.xas"));
    schrijf(m_dossier + "/loon.xsc", bytes);
    schrijf(m_dossier + "/loon.xas", bytes);
    schrijfInDrieDelen(m_dossier + "/delen.xs", bytes);
    open(2);
    QStringList getoond;
    auto* lijst = w<QListWidget>("flbBestanden");
    for (int i = 0; i < lijst->count(); ++i)
        getoond.append(lijst->item(i)->text());
    EXPECT_EQ(getoond, QStringList({"delen.xs0", "loon.xas", "loon.xsc", "voorbeeld.xas"}));

    const auto kop = [this](const QString& bestand) {
        kies(bestand);
        QStringList vakken;
        for (const char* naam : kKopVakken)
            vakken.append(vak(naam));
        return vakken;
    };
    const QStringList platteKop = kop("voorbeeld.xas");
    ASSERT_EQ(platteKop.front(), QStringLiteral("Bakkerij M\u00fcller & Zn"));
    ASSERT_EQ(platteKop[7], "123456789L01");
    for (const QString bestand : {"loon.xsc", "loon.xas", "delen.xs0"}) {
        EXPECT_EQ(kop(bestand), platteKop) << bestand.toStdString();
        EXPECT_TRUE(w<QLineEdit>("txtDefinitieveNaam")->isEnabled());
    }
    EXPECT_EQ(m_meldingen.count(), 0) << laatsteMelding().toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(bewaarSchermafdruk(*m_dlg, QStringLiteral("import-dialoog-xas-gesplitst.png")));

    m_dlg->reject();

    std::map<std::string, std::vector<std::string>> cijfers;
    for (const auto& [bestand, naam] : {std::pair{"voorbeeld.xas", "Plat"}, {"loon.xsc", "Enkel"}, {"loon.xas", "Vermomd"}, {"delen.xs0", "Delen"}}) {
        open(2);
        kies(bestand);
        importeerAls(naam);
        ASSERT_FALSE(m_dlg->isVisible()) << bestand << ": " << laatsteMelding().toStdString();
        EXPECT_FALSE(m_dlg->XMLDLLFout());
        ASSERT_GT(m_dlg->InhoudingsplichtigeId(), 0);
        cijfers[naam] = loonCijfers(m_dlg->InhoudingsplichtigeId());
    }
    ASSERT_NE(cijfers["Plat"][1], "");
    ASSERT_NE(cijfers["Plat"][2], "");
    EXPECT_EQ(cijfers["Enkel"], cijfers["Plat"]);
    EXPECT_EQ(cijfers["Vermomd"], cijfers["Plat"]);
    EXPECT_EQ(cijfers["Delen"], cijfers["Plat"]);
}

// A damaged compressed file, or one that holds no payroll message, is refused at its preview, a
// set with a missing or damaged part at its import, with the part named (every part that may
// hold the damage, when only the checksum shows it); neither working database changes.
TEST_F(ImportDialoogTest, DamagedOrIncompleteCompressedPayrollFilesChangeNothing)
{
    open(0);
    kies("voorbeeld.adf");
    importeerAls("Zon");
    open(2);
    kies("voorbeeld.xas");
    importeerAls("Plat");
    ASSERT_FALSE(m_dlg->isVisible()) << laatsteMelding().toStdString();
    // The sets hold a long remark that does not compress, so that their damage lies beyond what
    // the preview inflates.
    std::string xml = leesBestand(m_dossier + "/voorbeeld.xas");
    std::mt19937 toeval(44);
    std::string opmerking;
    for (int i = 0; i < 16000; ++i)
        opmerking += "0123456789abcdef"[toeval() % 16];
    xml.insert(xml.rfind("</Message>"), "<opmerking>" + opmerking + "</opmerking>\n");
    const std::string bytes = kpwtest::gecomprimeerdLoonbestand(xml);
    ASSERT_GT(bytes.size(), 2 * 4096u);
    std::string kapot = kpwtest::gecomprimeerdLoonbestand(leesBestand(m_dossier + "/voorbeeld.xas"));
    kapot[78] = static_cast<char>(kapot[78] | 0x06);     // the first block of a reserved type
    schrijf(m_dossier + "/kapot.xsc", kapot);
    schrijfInDrieDelen(m_dossier + "/zonder.xs", bytes);
    fs::remove(m_dossier + "/zonder.xs1");
    std::string beschadigd = bytes;
    beschadigd.back() = static_cast<char>(beschadigd.back() ^ 0x01);    // the stream's checksum
    schrijfInDrieDelen(m_dossier + "/beschadigd.xs", beschadigd);
    // A changed letter of the remark in the middle part: only the checksum behind the last
    // part shows it.
    std::string midden = bytes;
    midden[midden.size() / 2] = static_cast<char>(midden[midden.size() / 2] ^ 0x01);
    schrijfInDrieDelen(m_dossier + "/midden.xs", midden);
    const std::string databases[] = {gDataPad + "/KPW.mdb", gDataPad + "/KPWXAS.mdb"};
    std::vector<std::string> voor;
    for (const std::string& database : databases) {
        ASSERT_TRUE(fs::exists(database)) << database;
        voor.push_back(databaseInhoud(database));
    }

    // A sound stream that holds no payroll message is no compressed payroll file either.
    schrijf(m_dossier + "/geenloon.xsc", kpwtest::gecomprimeerdLoonbestand("<Factuur><nummer>12</nummer></Factuur>"));
    for (const char* bestand : {"kapot.xsc", "geenloon.xsc"}) {
        open(2);
        kies(bestand);
        EXPECT_EQ(laatsteMelding(), "Het gecomprimeerde bestand " + QString::fromStdString(m_dossier) + "/" + bestand
                                        + " kan niet gelezen worden: het is beschadigd of geen gecomprimeerd loonbestand.");
        EXPECT_EQ(m_meldingen.last().title, "Fout");
        for (const char* naam : kKopVakken)
            EXPECT_EQ(vak(naam), "") << naam;
        EXPECT_FALSE(w<QLineEdit>("txtDefinitieveNaam")->isEnabled());
        EXPECT_FALSE(w<QPushButton>("knpImpVerder")->isEnabled());
        m_dlg->reject();
    }

    const std::pair<const char*, std::string> sets[] = {
        {"zonder.xs0", "onverwacht einde van het bestand: deel " + m_dossier + "/zonder.xs1 is niet gevonden"},
        {"beschadigd.xs0", "beschadigd gecomprimeerd bestand (de controlesom klopt niet: elk deel van "
                               + m_dossier + "/beschadigd.xs0 tot en met " + m_dossier + "/beschadigd.xs2 kan beschadigd zijn)"},
        {"midden.xs0", "beschadigd gecomprimeerd bestand (de controlesom klopt niet: elk deel van "
                           + m_dossier + "/midden.xs0 tot en met " + m_dossier + "/midden.xs2 kan beschadigd zijn)"},
    };
    for (const auto& [eerste, reden] : sets) {
        open(2);
        kies(eerste);
        EXPECT_EQ(vak("txtNaam"), QStringLiteral("Bakkerij M\u00fcller & Zn")) << eerste;
        importeerAls("Onvolledig");
        EXPECT_EQ(laatsteMelding().toStdString(), "Foutnummer: 910  Er heeft zich een fout voorgedaan in het lezen van bestand "
                                                      + m_dossier + "/" + eerste + ":\n" + reden);
        EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(m_dlg->isVisible());
        EXPECT_TRUE(m_dlg->XMLDLLFout());
        m_dlg->reject();
    }
    for (std::size_t i = 0; i < std::size(databases); ++i)
        EXPECT_EQ(databaseInhoud(databases[i]), voor[i]) << databases[i];
}

} // namespace
