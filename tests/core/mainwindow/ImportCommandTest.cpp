// The import command through the window's toolbar button and the real import dialog: each file
// type ends in its tree and shows its new node, the progress labels show their texts while the
// runs go, a failed ledger import leaves nothing behind, a cancel changes nothing, and a close
// that arrives during an import waits for it.
#include "ImportOmgeving.h"
#include "../../KleineCache.h"
#include "../../Schrijfbeperking.h"
#include "VolBijLoonStap.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "OpenTabDatabase.h"
#include "import/dlg_ImportExport.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/GegevensOpdrachten.h"
#include "mainwindow/KnoppenPaneel.h"
#include "views/ucGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

namespace kpwtest {
namespace {

// What is wrong with the bottom panel's visible progress labels: a label that overlaps another
// or the button frame, or that is smaller than its text or reaches out of the panel.
QStringList plaatsingsFouten(const kpw::KnoppenPaneel& paneel)
{
    QStringList fouten;
    QList<const QLabel*> zichtbaar;
    for (const QLabel* l : {paneel.LabelRegel(), paneel.lblRegels(), paneel.lblEvengeduld(), paneel.lblXASMelding()})
        if (l->isVisibleTo(&paneel))
            zichtbaar << l;
    const QString frame = paneel.frmKnoppen()->objectName();
    for (const QLabel* l : zichtbaar) {
        const QString wie = l->objectName() + QStringLiteral(" '") + QString(l->text()).replace(QStringLiteral("\r\n"), QStringLiteral(" | "))
            + QStringLiteral("'");
        if (l->width() < l->sizeHint().width() || l->height() < l->sizeHint().height())
            fouten << wie + QStringLiteral(" is smaller than its text");
        if (!paneel.rect().contains(l->geometry()))
            fouten << wie + QStringLiteral(" reaches out of the panel");
        if (l->geometry().intersects(paneel.frmKnoppen()->geometry()))
            fouten << wie + QStringLiteral(" overlaps ") + frame;
        for (const QLabel* ander : zichtbaar)
            if (ander != l && l->objectName() < ander->objectName() && l->geometry().intersects(ander->geometry()))
                fouten << wie + QStringLiteral(" overlaps ") + ander->objectName();
    }
    return fouten;
}

// Checks the panel at every paint of one of its progress labels.
class PlaatsingsControle : public QObject {
public:
    explicit PlaatsingsControle(const kpw::KnoppenPaneel& paneel) : m_paneel(paneel)
    {
        for (QLabel* l : {paneel.LabelRegel(), paneel.lblRegels(), paneel.lblEvengeduld(), paneel.lblXASMelding()})
            l->installEventFilter(this);
    }
    QStringList fouten;
    int verfbeurten = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && static_cast<QWidget*>(object)->isVisible()) {
            ++verfbeurten;
            for (const QString& f : plaatsingsFouten(m_paneel))
                if (!fouten.contains(f))
                    fouten << f;
        }
        return false;
    }

private:
    const kpw::KnoppenPaneel& m_paneel;
};

// The disk fills the moment a run shows its wait text: the run has begun, and every write into
// a file from then on fails as on a disk without room, until leeg().
class VolBijWachten : public QObject {
public:
    explicit VolBijWachten(QLabel* wachten, Ruimte ruimte = {}) : m_ruimte(std::move(ruimte))
    {
        wachten->installEventFilter(this);
    }
    void leeg() { m_vol.reset(); }
    bool gevuld() const { return m_gevuld; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_gevuld) {
            m_gevuld = true;
            m_vol.emplace(m_ruimte ? m_ruimte() : 0);
        }
        return false;
    }

private:
    Ruimte m_ruimte;
    bool m_gevuld = false;
    std::optional<VolleSchijf> m_vol;
};

// The disk fills the moment a statement on the employer's totals query starts, on every
// connection opened while this lives; armed by vulBijQuery(), full until leeg().
class VolBijQuery {
public:
    VolBijQuery() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&volg)); }
    ~VolBijQuery()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&volg));
        s_actief = nullptr;
    }
    VolBijQuery(const VolBijQuery&) = delete;
    VolBijQuery& operator=(const VolBijQuery&) = delete;

    void vulBijQuery() { s_actief = this; }
    void leeg()
    {
        s_actief = nullptr;
        m_vol.reset();
    }
    bool gevuld() const { return m_gevuld; }

private:
    static int volg(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &begint, nullptr);
        return SQLITE_OK;
    }
    static int begint(unsigned, void*, void*, void* sql)
    {
        VolBijQuery* vol = s_actief;
        if (vol && !vol->m_gevuld && QByteArray(static_cast<const char*>(sql)).contains("q_tempverzamelloonstaat")) {
            vol->m_gevuld = true;
            vol->m_vol.emplace();
        }
        return 0;
    }

    static inline VolBijQuery* s_actief = nullptr;
    bool m_gevuld = false;
    std::optional<VolleSchijf> m_vol;
};

// Room for the log of a run to grow past the page cache and then be refused. Where the run
// commits work of its own before its rows (the ledger runs' tables), the database file must take
// that work when the log is emptied, so every file may grow a little beyond the database file.
Ruimte ruimteNaastDatabase(const std::string& pad)
{
    return [pad] { return static_cast<rlim_t>(std::filesystem::file_size(pad) + legLogLeeg(pad) + 64 * 1024); };
}

// Room for a little more than the log holds already, for a step after the payroll loader: what
// the run wrote so far stays where it is and takes its room, as on a real disk.
Ruimte ruimteNaLog(const std::string& pad)
{
    return [pad] {
        std::error_code fout;
        const std::uintmax_t log = std::filesystem::file_size(pad + "-wal", fout);
        return static_cast<rlim_t>((fout ? 0 : log) + 64 * 1024);
    };
}

// A fixture file with its first block from begin to the end of eind repeated, so that its
// rows take far more pages than a small page cache holds.
void vergroot(const QString& map, const char* bron, const char* doel, const std::string& begin,
              const std::string& eind, int keer)
{
    std::ifstream in(std::string(KPW_MAINWINDOW_FIXTURES "/") + bron, std::ios::binary);
    std::stringstream inhoud;
    inhoud << in.rdbuf();
    const std::string tekst = inhoud.str();
    const std::size_t van = tekst.find(begin);
    const std::size_t tot = tekst.find(eind, van + begin.size()) + eind.size();
    ASSERT_NE(van, std::string::npos) << bron;
    std::string blokken;
    for (int i = 0; i < keer; ++i)
        blokken += tekst.substr(van, tot - van);
    std::ofstream(map.toStdString() + "/" + doel, std::ios::binary) << tekst.substr(0, van) << blokken
                                                                    << tekst.substr(tot);
}

class ImportCommandTest : public ImportOmgeving {
protected:
    QTreeWidget* boom(int tab) const { return gebied<kpw::DataSetBomen>().boom(tab); }
    QString gekozenSleutel(int tab) const { return kpw::DataSetBomen::sleutel(boom(tab)->currentItem()); }
    bool aan(const char* naam) const { return vind<QAction>(naam)->isEnabled(); }

    static std::vector<std::string> tabellen(const std::string& voorvoegsel)
    {
        std::vector<std::string> namen;
        for (const auto& def : kpw::gDatabase->TableDefs().All()) {
            const QString naam = QString::fromStdString(def->Name());
            if (naam.startsWith(QString::fromStdString(voorvoegsel) + QLatin1Char('_'), Qt::CaseInsensitive))
                namen.push_back(def->Name());
        }
        return namen;
    }

    void toonOpname(const char* titel, const QStringList& regels) const
    {
        std::cout << "[ progress labels, " << titel << " ]\n";
        for (const QString& r : regels)
            std::cout << "  " << QString(r).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).toStdString() << "\n";
    }

    // What a refused import must leave as it was: a ledger data set with one mutation, and an
    // employer.
    void maakBestaandeGegevens()
    {
        maakDataSet("Bestaand", "XAF");
        grootboekSql("INSERT INTO Bestaand_Mutaties(code) VALUES('m1');");
        maakWerkgever(7, "Bakkerij De Korf");
    }

    void sluitTijdensImport(bool viaMenu);
};

TEST_F(ImportCommandTest, EachFileTypeEndsInItsTreeWithItsProgressShown)
{
    maakDataSet("Bestaand", "ADF");
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(venster()));
    LabelOpname opname;
    opname.volg(venster());

    importeer(0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Zon"));
    toonOpname("ADF", opname.regels);
    EXPECT_EQ(sleutels(boom(0)).mid(5), (QStringList{"Root_Zon=Zon", "  Grootboekrekeningen_Zon=Grootboekrekeningen",
                                                       "  Dagboeken_Zon=Dagboeken", "  Mutaties_Zon=Mutaties",
                                                       "  Relaties_Zon=Relaties"}));
    EXPECT_EQ(gekozenSleutel(0), "Root_Zon");
    EXPECT_TRUE(boom(0)->topLevelItem(1)->isExpanded());
    EXPECT_TRUE(opname.regels.contains("LabelRegel: Het aantal ingelezen regels: "));
    EXPECT_TRUE(opname.regels.contains("lblEvengeduld: Even geduld a.u.b."));
    EXPECT_TRUE(opname.regels.contains("lblRegels: 0"));

    // Another type than the selected tab: its tab is selected and its new data set shown.
    opname.wis();
    importeer(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker"));
    toonOpname("XAF", opname.regels);
    EXPECT_EQ(vind<QTabBar>("TabSelectieBoom")->currentIndex(), 1);
    EXPECT_EQ(sleutels(boom(1)), (QStringList{"Root_Anker=Anker", "  Grootboekrekeningen_Anker=Grootboekrekeningen",
                                              "  Dagboeken_Anker=Dagboeken", "  Mutaties_Anker=Mutaties",
                                              "  Relaties_Anker=Relaties"}));
    EXPECT_EQ(gekozenSleutel(1), "Root_Anker");
    EXPECT_EQ(venster()->bestandsType(), "XAF");
    EXPECT_TRUE(opname.regels.contains("lblEvengeduld: Even geduld a.u.b."));
    EXPECT_TRUE(opname.regels.contains("LabelRegel: Een ogenblik geduld a.u.b."));
    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_EQ(kpw::gDatabase->Name(), grootboekPad());

    opname.wis();
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    toonOpname("XAS", opname.regels);
    EXPECT_EQ(vind<QTabBar>("TabSelectieBoom")->currentIndex(), 2);
    const int id = dialoog()->InhoudingsplichtigeId();
    ASSERT_GT(id, 0);
    const QString root = QStringLiteral("Root_%1").arg(id);
    EXPECT_EQ(sleutels(boom(2)), (QStringList{root + "=Onderzoek1", QStringLiteral("  Looncomponent_%1=Looncomponent").arg(id),
                                              QStringLiteral("  Werknemer_%1=Werknemer").arg(id)}));
    EXPECT_EQ(gekozenSleutel(2), root);
    EXPECT_EQ(kpw::gInhoudingsplichtigeId, id);
    EXPECT_TRUE(opname.regels.contains("lblEvengeduld: Even geduld a.u.b."));
    EXPECT_TRUE(opname.regels.contains("lblXASMelding: Inlezen van de XML gegevens. Dit kan enige tijd in beslag nemen"
                                       "\r\n\r\nEven geduld a.u.b.\r\nInitialiseren database stap 1 van 3"));
    // The core's progress steps replace the text with two lines of their own.
    EXPECT_GT(opname.regels.filter(QStringLiteral("lblXASMelding: ")).size(), 1);

    // The end of every command: labels hidden, tree and import commands enabled, not importing.
    for (const char* naam : {"LabelRegel", "lblEvengeduld", "lblXASMelding"})
        EXPECT_FALSE(vind<QLabel>(naam)->isVisible()) << naam;
    EXPECT_TRUE(boom(2)->isEnabled());
    EXPECT_TRUE(aan("mImporteren"));
    EXPECT_TRUE(aan("knp_Importeren"));
    EXPECT_TRUE(aan("mBestandVerwijderen"));
    EXPECT_TRUE(venster()->IsKlaar());
    EXPECT_EQ(QString::fromStdString(kpw::gDossierPad), QDir::cleanPath(m_dossier));
    // The only message: the payroll fixture's codes missing from the reference tables.
    for (const auto& m : m_meldingen.messages())
        EXPECT_EQ(m.title, "Waarschuwing") << m.text.toStdString();

    // A new start lists the same nodes.
    const QStringList voor[3] = {sleutels(boom(0)), sleutels(boom(1)), sleutels(boom(2))};
    sluit();
    ASSERT_NE(start(), nullptr);
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(sleutels(boom(tab)), voor[tab]) << tab;
}

// The progress labels were placed for another font: the count was painted over its caption and
// the payroll text over the buttons, cut off after its first line. Each import's labels must
// neither overlap each other nor the button frame, and show their whole text; the panel holds
// every line of the payroll text and returns to its height afterwards.
TEST_F(ImportCommandTest, ProgressLabelsNeitherOverlapNorClip)
{
    ASSERT_NE(start(), nullptr);
    kpw::KnoppenPaneel& paneel = gebied<kpw::KnoppenPaneel>();
    const int ontwerpHoogte = paneel.height();
    for (const QSize maat : {QSize(1280, 800), QSize(760, 560)}) {
        venster()->showNormal();
        venster()->resize(maat);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(venster()));
        QCoreApplication::processEvents();
        const QString bij = QStringLiteral("%1x%2").arg(maat.width()).arg(maat.height());
        {
            PlaatsingsControle controle(paneel);
            importeer(0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Zon") + QString::number(maat.width()));
            importeer(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker") + QString::number(maat.width()));
            importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek"));
            EXPECT_GT(controle.verfbeurten, 5) << bij.toStdString();
            EXPECT_TRUE(controle.fouten.isEmpty()) << bij.toStdString() << "\n" << controle.fouten.join('\n').toStdString();
        }
        EXPECT_EQ(paneel.height(), ontwerpHoogte) << bij.toStdString();

        // A large count, and the payroll text with its step line, as the runs write them.
        paneel.toonRegelTekst(QStringLiteral("Het aantal ingelezen regels: "));
        paneel.toonWachten(true);
        paneel.toonRegelAantal(1234500);
        EXPECT_EQ(plaatsingsFouten(paneel).join('\n').toStdString(), "") << bij.toStdString();
        const int naTekst = paneel.LabelRegel()->x() + paneel.LabelRegel()->sizeHint().width();
        EXPECT_GE(paneel.lblRegels()->x(), naTekst);
        EXPECT_LE(paneel.lblRegels()->x(), naTekst + 6);
        schermafdruk(QStringLiteral("voortgang_regels_") + bij + QStringLiteral(".png"));
        paneel.verbergRegels();
        paneel.toonLoonStap(QStringLiteral("Inlezen van de XML gegevens. Dit kan enige tijd in beslag nemen\r\n\r\n"
                                           "Even geduld a.u.b.\r\nInitialiseren database stap 1 van 3"));
        EXPECT_EQ(plaatsingsFouten(paneel).join('\n').toStdString(), "") << bij.toStdString();
        EXPECT_GT(paneel.height(), ontwerpHoogte);
        schermafdruk(QStringLiteral("voortgang_loon_") + bij + QStringLiteral(".png"));
        paneel.toonWachten(false);
        paneel.verbergLoonStap();
        EXPECT_EQ(paneel.height(), ontwerpHoogte);
    }
}

TEST_F(ImportCommandTest, ImportedXafMutationsShowInTheGrid)
{
    ASSERT_NE(start(), nullptr);
    venster()->showNormal();
    venster()->resize(1280, 760);
    importeer(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker"));
    QTreeWidgetItem* mutaties = gebied<kpw::DataSetBomen>().zoekKnoop(1, QStringLiteral("Mutaties_Anker"));
    ASSERT_NE(mutaties, nullptr);
    boom(1)->setCurrentItem(mutaties);

    auto* grid = vind<QTableView>("DGridOverzicht");
    ASSERT_TRUE(grid->isVisible());
    const QAbstractItemModel* model = grid->model();
    ASSERT_NE(model, nullptr);
    while (model->canFetchMore({}))
        const_cast<QAbstractItemModel*>(model)->fetchMore({});
    EXPECT_EQ(model->rowCount(), 10);
    QStringList kolommen;
    for (int k = 0; k < model->columnCount(); ++k)
        kolommen << model->headerData(k, Qt::Horizontal).toString();
    const int debet = kolommen.indexOf(QStringLiteral("debitAmount"));
    const int periode = kolommen.indexOf(QStringLiteral("period"));
    ASSERT_GE(debet, 0);
    ASSERT_GE(periode, 0);
    EXPECT_EQ(model->index(0, debet).data().toString(), "1.234,50");
    // The text column "period" is right-aligned.
    EXPECT_TRUE(Qt::Alignment(model->index(0, periode).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
    EXPECT_EQ(model->index(0, periode).data().toString(), "1");
    QCoreApplication::processEvents();
    schermafdruk(QStringLiteral("hoofdscherm_xaf_mutaties.png"));
}

TEST_F(ImportCommandTest, FailedLedgerImportLeavesNoTablesAndCompactsTheFile)
{
    maakDataSet("Bestaand", "XAF");
    grootboekSql("CREATE TABLE Bestaand_Extra(x TEXT(10)); INSERT INTO Bestaand_Extra VALUES('a');"
                 "INSERT INTO Bestaand_Mutaties(code) VALUES('m1'), ('m2');");
    schrijfInstelling("Selectie", "XAF");
    schrijfInstelling("ImportBestand", "Mutaties_Bestaand");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(gekozenSleutel(1), "Mutaties_Bestaand");
    // Pages freed by an earlier drop: only a compaction gives them back.
    ASSERT_TRUE(kpw::gDatabase->Execute("CREATE TABLE Vulsel(x LONGTEXT); INSERT INTO Vulsel "
                                        "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 400) "
                                        "SELECT hex(randomblob(500)) FROM r; DROP TABLE Vulsel;"));

    importeer(1, QStringLiteral("kapot.xaf"), QStringLiteral("Kapot"));
    EXPECT_EQ(sleutels(boom(1)).size(), 5);
    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_TRUE(kpw::gDatabase->IsOpen());
    EXPECT_TRUE(tabellen("Kapot").empty());
    EXPECT_EQ(tabellen("Bestaand").size(), 7u);
    auto vrij = kpw::gDatabase->OpenRecordset("PRAGMA freelist_count", dao::dbOpenForwardOnly);
    ASSERT_TRUE(vrij);
    EXPECT_EQ(vrij->GetValue(0)->AsInt64(), 0);
    EXPECT_TRUE(venster()->IsKlaar());
    EXPECT_TRUE(boom(1)->isEnabled());
    EXPECT_TRUE(aan("knp_Importeren"));
    // The table that was on view shows again.
    auto* grid = vind<QTableView>("DGridOverzicht");
    EXPECT_TRUE(grid->isVisible());
    ASSERT_NE(grid->model(), nullptr);
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "m2");
}

// A disk that fills during an import is no bad file: each run says there is no room, in the
// start-up's words, keeps what was there, and the same import goes through once there is room.
TEST_F(ImportCommandTest, ADiskThatFillsDuringAnImportIsNamedAndChangesNothing)
{
    maakBestaandeGegevens();
    ASSERT_NE(start(), nullptr);
    struct Geval {
        int type;
        const char* bestand;
        const char* naam;
        const char* database;
    };
    const Geval gevallen[] = {
        {0, "voorbeeld.adf", "Vol0", "KPW.mdb"},
        {1, "anker.xaf", "Vol1", "KPW.mdb"},
        {2, "voorbeeld.xas", "Vol2", "KPWXAS.mdb"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.bestand);
        const QStringList voor[3] = {sleutels(boom(0)), sleutels(boom(1)), sleutels(boom(2))};
        const long long werknemers = getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer");
        const long long werkgevers = getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige");
        m_meldingen.clear();
        VolBijWachten vol(gebied<kpw::KnoppenPaneel>().lblEvengeduld());
        metDialoog([&](kpw::dlg_ImportExport& dlg) {
            vulIn(dlg, g.type, QString::fromLatin1(g.bestand), QString::fromLatin1(g.naam));
            knop(dlg, "knpImpVerder");
            vol.leeg();
            if (dlg.isVisible())
                knop(dlg, "knpImpAnnuleren");
        });
        ASSERT_TRUE(vol.gevuld());
        ASSERT_GE(m_meldingen.count(), 1);
        const QString verwacht = importZonderRuimte(g.database);
        EXPECT_EQ(m_meldingen.last().text, verwacht);
        for (const ui::MessageBoxRequest& m : m_meldingen.messages()) {
            for (const char* fout : {"geen geldige", "helpdesk", "mislukt", "Foutnummer"})
                EXPECT_FALSE(m.text.contains(QLatin1String(fout))) << m.text.toStdString();
        }
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(sleutels(boom(tab)), voor[tab]) << tab;
        EXPECT_EQ(getalUit(grootboekPad(), "SELECT count(*) FROM Bestaand_Mutaties"), 1);
        EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige"), werkgevers);
        EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer"), werknemers);

        // With room again the same import goes through.
        importeer(g.type, QString::fromLatin1(g.bestand), QString::fromLatin1(g.naam));
        EXPECT_GT(sleutels(boom(g.type)).size(), voor[g.type].size());
    }
}

// The payroll loader has committed the employer when the disk fills under the post-import
// pipeline: the same one message as for the loader, no employer added, and the import goes
// through once there is room again.
TEST_F(ImportCommandTest, ADiskThatFillsDuringThePayrollPipelineIsNamedAndChangesNothing)
{
    maakWerkgever(7, "Bakkerij De Korf");
    ASSERT_NE(start(), nullptr);
    const QStringList voor = sleutels(boom(2));
    const long long werknemers = getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer");
    const long long werkgevers = getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige");
    const long long loonstaten = getalUit(loonPad(), "SELECT count(*) FROM qs_LoonStaat");
    m_meldingen.clear();
    VolBijLoonStap vol(gebied<kpw::KnoppenPaneel>().lblXASMelding(), QStringLiteral("Uitvoeren van bewerkingen"));
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, 2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Vol"));
        knop(dlg, "knpImpVerder");
        vol.leeg();
        if (dlg.isVisible())
            knop(dlg, "knpImpAnnuleren");
    });
    ASSERT_TRUE(vol.gevuld());
    ASSERT_EQ(m_meldingen.count(), 1) << meldingTeksten();
    EXPECT_EQ(m_meldingen.last().text, importZonderRuimte("KPWXAS.mdb"));
    EXPECT_EQ(sleutels(boom(2)), voor);
    // What the loader had written went with the refused run, before anything opens the file again.
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige"), werkgevers);
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer"), werknemers);
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_LoonStaat"), loonstaten);

    // With room again the same import goes through.
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Vol"));
    EXPECT_GT(sleutels(boom(2)).size(), voor.size());
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige"), werkgevers + 1);
}

// The disk fills when the new employer's totals query is written, after the loader and the
// pipeline: the query is part of the import, so the whole import goes back, told once as the
// import's refusal, without a log taking the room; with room the employer shows.
TEST_F(ImportCommandTest, ADiskThatFillsAtTheEmployersTotalsQueryTakesTheWholeImportBack)
{
    maakWerkgever(7, "Bakkerij De Korf");
    VolBijQuery vol;
    ASSERT_NE(start(), nullptr);
    const QStringList voor = sleutels(boom(2));
    const char* telling[] = {"SELECT count(*) FROM qs_InhoudingsPlichtige", "SELECT count(*) FROM qs_Werknemer",
                             "SELECT count(*) FROM qs_LoonStaat", "SELECT count(*) FROM MSysQueries"};
    long long tellingVoor[4];
    for (int i = 0; i < 4; ++i)
        tellingVoor[i] = getalUit(loonPad(), telling[i]);
    const long long hoogsteVoor = getalUit(loonPad(), "SELECT max(InhoudingsPlichtigeId) FROM qs_InhoudingsPlichtige");
    m_meldingen.clear();
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, 2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Vol"));
        vol.vulBijQuery();
        knop(dlg, "knpImpVerder");
        vol.leeg();
        EXPECT_TRUE(dlg.isVisible()) << "the import is reported done";
        if (dlg.isVisible())
            knop(dlg, "knpImpAnnuleren");
    });
    ASSERT_TRUE(vol.gevuld());
    EXPECT_EQ(meldingTeksten(), importZonderRuimte("KPWXAS.mdb").toStdString());
    EXPECT_EQ(sleutels(boom(2)), voor);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(getalUit(loonPad(), telling[i]), tellingVoor[i]) << telling[i];
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige WHERE NaamBeoordeling IS NULL"), 0);
    std::error_code fout;
    const std::uintmax_t log = std::filesystem::file_size(loonPad() + "-wal", fout);
    EXPECT_TRUE(fout || log < 1024 * 1024) << "a log of " << log << " bytes stayed behind";

    // With room the same import goes through, and its employer is on view.
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Vol"));
    const long long nieuw = getalUit(loonPad(), "SELECT max(InhoudingsPlichtigeId) FROM qs_InhoudingsPlichtige");
    ASSERT_GT(nieuw, hoogsteVoor);
    EXPECT_EQ(getalUit(loonPad(), telling[0]), tellingVoor[0] + 1);
    ASSERT_NE(boom(2)->currentItem(), nullptr);
    EXPECT_EQ(kpw::DataSetBomen::sleutel(boom(2)->currentItem()), QStringLiteral("Root_%1").arg(nieuw));
    EXPECT_EQ(boom(2)->currentItem()->text(0), QStringLiteral("Vol"));
    EXPECT_EQ(kpw::gInhoudingsplichtigeId, nieuw);
    EXPECT_TRUE(vind<kpw::ucGrid>("ucgDetail")->isVisible());
}

// The disk fills while rows are written: a run larger than the page cache has its INSERTs (or the
// pipeline its UPDATEs) refused, and SQLite has undone the transaction itself by the time the
// run rolls back. Each run says the no-room text and nothing else, keeps what was there, leaves
// no log taking the room, and goes through once there is room.
TEST_F(ImportCommandTest, ADiskThatFillsWhileRowsAreWrittenIsNamedAndLeavesNoLog)
{
    maakBestaandeGegevens();
    vergroot(m_dossier, "voorbeeld.adf", "groot.adf", "\n", "\n", 8000);
    vergroot(m_dossier, "anker.xaf", "groot.xaf", "<transaction>", "</transaction>", 3000);
    vergroot(m_dossier, "voorbeeld.xas", "groot.xas", "<wrknmr>", "</wrknmr>", 1000);
    ASSERT_NE(start(), nullptr);
    struct Geval {
        int type;
        const char* bestand;
        const char* naam;
        const char* database;
        const char* stap;   // the payroll step line that fills the disk; none: the wait text
        Ruimte (*ruimte)(const std::string& pad);
    };
    const Geval gevallen[] = {
        {1, "groot.xaf", "Vol1", "KPW.mdb", nullptr, ruimteNaastDatabase},
        {0, "groot.adf", "Vol0", "KPW.mdb", nullptr, ruimteNaastDatabase},
        {2, "groot.xas", "Lader", "KPWXAS.mdb", nullptr, ruimteNaastDatabase},
        {2, "groot.xas", "Pijplijn", "KPWXAS.mdb", "Uitvoeren van bewerkingen", ruimteNaLog},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.bestand) + " " + g.naam);
        const std::string pad = QString(dataMap() + QLatin1Char('/') + QLatin1String(g.database)).toStdString();
        const QStringList voor[3] = {sleutels(boom(0)), sleutels(boom(1)), sleutels(boom(2))};
        const char* telling[] = {"SELECT count(*) FROM Bestaand_Mutaties",
                                 "SELECT count(*) FROM qs_InhoudingsPlichtige",
                                 "SELECT count(*) FROM qs_Werknemer",
                                 "SELECT count(*) FROM qs_LoonStaat"};
        const std::string databases[] = {grootboekPad(), loonPad(), loonPad(), loonPad()};
        long long tellingVoor[4];
        for (int i = 0; i < 4; ++i)
            tellingVoor[i] = getalUit(databases[i], telling[i]);
        ASSERT_EQ(legLogLeeg(pad), 0u);
        m_meldingen.clear();
        {
            const KleineCache kleineCache;
            const Ruimte ruimte = g.ruimte(pad);
            std::optional<VolBijWachten> volBijWachten;
            std::optional<VolBijLoonStap> volBijStap;
            if (g.stap)
                volBijStap.emplace(gebied<kpw::KnoppenPaneel>().lblXASMelding(), QString::fromLatin1(g.stap), ruimte);
            else
                volBijWachten.emplace(gebied<kpw::KnoppenPaneel>().lblEvengeduld(), ruimte);
            metDialoog([&](kpw::dlg_ImportExport& dlg) {
                vulIn(dlg, g.type, QString::fromLatin1(g.bestand), QString::fromLatin1(g.naam));
                knop(dlg, "knpImpVerder");
                volBijWachten ? volBijWachten->leeg() : volBijStap->leeg();
                if (dlg.isVisible())
                    knop(dlg, "knpImpAnnuleren");
            });
            ASSERT_TRUE(volBijWachten ? volBijWachten->gevuld() : volBijStap->gevuld());
        }
        EXPECT_EQ(meldingTeksten(), importZonderRuimte(g.database).toStdString());
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(sleutels(boom(tab)), voor[tab]) << tab;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(getalUit(databases[i], telling[i]), tellingVoor[i]) << telling[i];
        std::error_code fout;
        const std::uintmax_t log = std::filesystem::file_size(pad + "-wal", fout);
        EXPECT_TRUE(fout || log == 0) << "a log of " << log << " bytes stayed behind";

        // The next start has nothing to clean up and nothing to hide.
        sluit();
        m_meldingen.clear();
        ASSERT_NE(start(), nullptr);
        for (const ui::MessageBoxRequest& m : m_meldingen.messages())
            ADD_FAILURE() << "at the next start: " << m.text.toStdString();
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(sleutels(boom(tab)), voor[tab]) << tab;

        // With room again the same import goes through.
        m_meldingen.clear();
        importeer(g.type, QString::fromLatin1(g.bestand), QString::fromLatin1(g.naam));
        EXPECT_GT(sleutels(boom(g.type)).size(), voor[g.type].size());
    }
}

// A flat file that an interrupted copy cut short: the window shows one box, its trees and the
// ledger database stay as they were, and the whole file then goes in under the same name.
TEST_F(ImportCommandTest, AFlatFileCutShortChangesNothingAndTheWholeFileGoesInAfterwards)
{
    maakBestaandeGegevens();
    {
        std::ifstream in(m_dossier.toStdString() + "/voorbeeld.adf", std::ios::binary);
        std::stringstream heel;
        heel << in.rdbuf();
        // The header, the first mutation and 200 characters of the second.
        std::ofstream(m_dossier.toStdString() + "/afgebroken.adf", std::ios::binary)
            << heel.str().substr(0, 276 + 498 + 200);
    }
    ASSERT_NE(start(), nullptr);
    const QStringList voor[3] = {sleutels(boom(0)), sleutels(boom(1)), sleutels(boom(2))};
    const char* telling[] = {"SELECT count(*) FROM sqlite_master", "SELECT count(*) FROM Bestaand_Mutaties"};
    long long tellingVoor[2];
    for (int i = 0; i < 2; ++i)
        tellingVoor[i] = getalUit(grootboekPad(), telling[i]);

    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, 0, QStringLiteral("afgebroken.adf"), QStringLiteral("Zon"));
        knop(dlg, "knpImpVerder");
        if (dlg.isVisible())
            knop(dlg, "knpImpAnnuleren");
    });
    EXPECT_EQ(meldingTeksten(), "Het bestand " + m_dossier.toStdString()
                                    + "/afgebroken.adf is niet volledig: regel 3 houdt op na 200 van de 496 tekens. "
                                      "Er is niets ingelezen.");
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(sleutels(boom(tab)), voor[tab]) << tab;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(getalUit(grootboekPad(), telling[i]), tellingVoor[i]) << telling[i];
    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_TRUE(tabellen("Zon").empty());
    EXPECT_TRUE(venster()->IsKlaar());
    EXPECT_TRUE(aan("knp_Importeren"));

    m_meldingen.clear();
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, 0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Zon"));
        knop(dlg, "knpImpVerder");
        if (dlg.isVisible())
            knop(dlg, "knpImpAnnuleren");
    });
    EXPECT_EQ(meldingTeksten(), "");
    EXPECT_EQ(sleutels(boom(0)).mid(voor[0].size()),
              (QStringList{"Root_Zon=Zon", "  Grootboekrekeningen_Zon=Grootboekrekeningen", "  Dagboeken_Zon=Dagboeken",
                           "  Mutaties_Zon=Mutaties", "  Relaties_Zon=Relaties"}));
    EXPECT_EQ(gekozenSleutel(0), "Root_Zon");
    EXPECT_EQ(getalUit(grootboekPad(), "SELECT count(*) FROM Zon_Mutaties"), 4);
}

TEST_F(ImportCommandTest, PayrollTabKeepsItsDatabaseAfterAFailedLedgerImport)
{
    maakWerkgever(7, "Bakkerij De Korf");
    schrijfInstelling("Selectie", "XAS");
    ASSERT_NE(start(), nullptr);
    importeer(1, QStringLiteral("kapot.xaf"), QStringLiteral("Kapot"));
    EXPECT_EQ(vind<QTabBar>("TabSelectieBoom")->currentIndex(), 2);
    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_TRUE(kpw::gDatabase->IsOpen());
    EXPECT_EQ(kpw::gDatabase->Name(), loonPad());
    EXPECT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), loonPad());
}

TEST_F(ImportCommandTest, CancelChangesNothingAndReleasesTheWindow)
{
    maakDataSet("Alfa", "ADF");
    ASSERT_NE(start(), nullptr);
    const QStringList voor = sleutels(boom(0));
    bool klaarTijdens = true;
    bool boomAanTijdens = true;
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        klaarTijdens = venster()->IsKlaar();
        boomAanTijdens = boom(0)->isEnabled();
        EXPECT_FALSE(aan("knp_Importeren"));
        EXPECT_FALSE(aan("knp_Verwijderen"));
        EXPECT_FALSE(vind<QPushButton>("knpNieuweSelectie")->isEnabled());
        knop(dlg, "knpImpAnnuleren");
    });
    EXPECT_FALSE(klaarTijdens);
    EXPECT_FALSE(boomAanTijdens);
    EXPECT_EQ(sleutels(boom(0)), voor);
    EXPECT_TRUE(venster()->IsKlaar());
    EXPECT_TRUE(boom(0)->isEnabled());
    EXPECT_TRUE(aan("mImporteren"));
    EXPECT_TRUE(aan("knp_Importeren"));
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(ImportCommandTest, GridOnViewStillReadsItsTableAfterARefusedNameAndACancel)
{
    maakDataSet("Alfa", "ADF");
    // More rows than the grid reads at once, so that the rows further down come from the file.
    grootboekSql("INSERT INTO Alfa_Mutaties WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r "
                 "WHERE i < 5000) SELECT 'm' || i FROM r;");
    schrijfInstelling("ImportBestand", "Mutaties_Alfa");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(gekozenSleutel(0), "Mutaties_Alfa");
    // The dialog switches the global connection for its run, here to refuse the taken name.
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, 0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Alfa"));
        knop(dlg, "knpImpVerder");
        knop(dlg, "knpImpAnnuleren");
    });
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Alfa bestaat al. Geef een andere naam");
    auto* grid = vind<QTableView>("DGridOverzicht");
    ASSERT_TRUE(grid->isVisible());
    QAbstractItemModel* model = grid->model();
    ASSERT_NE(model, nullptr);
    while (model->canFetchMore({}))
        model->fetchMore({});
    ASSERT_EQ(model->rowCount(), 5000);
    EXPECT_EQ(model->index(4999, 0).data().toString(), "m5000");
    EXPECT_EQ(model->index(1, 0).data().toString(), "m2");
}

// Starts a payroll import and asks to close while its run lets window messages run: by the
// close box, or by the menu item (which asks first). The window closes once the run returned.
void ImportCommandTest::sluitTijdensImport(bool viaMenu)
{
    ASSERT_NE(start(), nullptr);
    bool sluitVerzocht = false;
    bool openNaVerzoek = false;
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, 2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Laat"));
        QTimer::singleShot(0, venster(), [&] {
            ASSERT_TRUE(dlg.importBezig());
            if (viaMenu)
                vind<QAction>("mSluiten")->trigger();
            else
                venster()->close();
            sluitVerzocht = true;
            openNaVerzoek = venster() != nullptr && venster()->isVisible() && kpw::gDatabase && kpw::gDatabase->IsOpen();
        });
        knop(dlg, "knpImpVerder");
    });
    EXPECT_TRUE(sluitVerzocht);
    EXPECT_TRUE(openNaVerzoek);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(venster(), nullptr);
    EXPECT_EQ(m_gesloten, 1);
    QStringList teksten;
    for (const auto& m : m_meldingen.messages()) {
        if (m.title != QLatin1String("Waarschuwing"))
            teksten << m.text;
    }
    QStringList verwacht;
    if (viaMenu)
        verwacht << "De applicatie is bezig met importeren, weet u zeker dat u wilt afsuilten?";
    verwacht << "Importeren is afgebroken";
    EXPECT_EQ(teksten, verwacht);
    // The run itself completed on an open database.
    kpw::gDataPad = dataMap().toStdString();
    kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    auto ws = kpw::gDBEngine->CreateWorkspace("Controle", "admin", "");
    auto db = ws->OpenDatabase(loonPad());
    ASSERT_TRUE(db);
    auto rs = db->OpenRecordset("SELECT count(*) FROM qs_InhoudingsPlichtige WHERE NaamBeoordeling = 'Laat'",
                                dao::dbOpenForwardOnly);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetValue(0)->AsInt64(), 1);
    db->Close();
    ws->Close();
}

TEST_F(ImportCommandTest, CloseBoxDuringAnImportWaitsUntilTheImportReturns)
{
    sluitTijdensImport(false);
}

TEST_F(ImportCommandTest, MenuCloseDuringAnImportAsksAndWaitsUntilTheImportReturns)
{
    sluitTijdensImport(true);
}

} // namespace
} // namespace kpwtest
