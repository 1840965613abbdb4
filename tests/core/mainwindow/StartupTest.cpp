// Start-up and shutdown of the main window: missing databases and folders, a data folder without
// room or write access, what a stopped ledger import left, the restored tab and node, the
// folders of the settings file, another running copy (also one on the same data folder with
// another runtime folder), and closing (also while an import runs).
#include "HoofdschermOmgeving.h"
#include "../../BeperkteSchijf.h"
#include "../../KleineCache.h"
#include "../../Schrijfbeperking.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "ModConstanten.h"
#include "OpenTabDatabase.h"
#include "import/dlg_ImportExport.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/HoofdschermOpdrachten.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace kpwtest {
namespace {

using StartupTest = HoofdschermOmgeving;

// The texts of every box shown, for a failure's report.
std::string alleTeksten(const ui::MessageRecorder& meldingen)
{
    QStringList teksten;
    for (const ui::MessageBoxRequest& melding : meldingen.messages())
        teksten << melding.text;
    return teksten.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(StartupTest, MissingDatabasesAreCreatedAndTheTreesStayEmpty)
{
    kpw::wnd_Hoofdscherm* scherm = start();
    ASSERT_NE(scherm, nullptr) << (m_meldingen.count() ? m_meldingen.last().text.toStdString() : "");
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_TRUE(scherm->isVisible());
    EXPECT_EQ(scherm->windowTitle(), QStringLiteral("Kalpawerk"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(grootboekPad())));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(loonPad())));
    EXPECT_EQ(kpw::gDataPad, dataMap().toStdString());
    EXPECT_EQ(kpw::gDossierPad, thuisMap().toStdString());
    for (const char* boom : {"trvADF", "trvXAF", "trvXAS"})
        EXPECT_EQ(vind<QTreeWidget>(boom)->topLevelItemCount(), 0) << boom;
    // Tab 0 restored by default: its database is the global connection and its empty tree shows.
    EXPECT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), grootboekPad());
    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_TRUE(vind<QTreeWidget>("trvADF")->isVisible());
    EXPECT_FALSE(vind<QWidget>("pnlDBGridOnderzoek")->isVisible());
    EXPECT_FALSE(kpwtest::gebied<kpw::HoofdschermOpdrachten>(scherm).mBestandVerwijderen()->isEnabled());
    EXPECT_TRUE(kpwtest::gebied<kpw::HoofdschermOpdrachten>(scherm).mImporteren()->isEnabled());
    EXPECT_TRUE(kpwtest::gebied<kpw::HoofdschermOpdrachten>(scherm).knp_Importeren()->isEnabled());
}

TEST_F(StartupTest, AnUnreadableDatabaseEndsTheStartWithItsName)
{
    struct Geval {
        const char* bestand;
        const char* naam;
    };
    for (const Geval& g : {Geval{"KPW.mdb", "KPW.mdb"}, Geval{"KPWXAS.mdb", "KPWXAS.mdb"}}) {
        QDir(dataMap()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dataMap()));
        std::ofstream(dataMap().toStdString() + "/" + g.bestand) << "dit is geen database";
        m_app.reset();
        m_gesloten = 0;
        EXPECT_EQ(start(), nullptr) << g.bestand;
        // One box, in Dutch: the engine's own text gets no box of its own before it.
        ASSERT_EQ(m_meldingen.count(), 1) << alleTeksten(m_meldingen);
        EXPECT_EQ(m_meldingen.last().text,
                  QStringLiteral("De database %1 kan niet worden gebruikt. Verwijder deze of \r\n"
                                 "neem contact op met de helpdesk!").arg(QString::fromLatin1(g.naam)));
        EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Probleem"));
        EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
        EXPECT_EQ(m_gesloten, 1);
        // The file that could not be read is left as it was.
        std::ifstream blijft(dataMap().toStdString() + "/" + g.bestand);
        std::string inhoud;
        std::getline(blijft, inhoud);
        EXPECT_EQ(inhoud, "dit is geen database");
    }
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> bestanden(const QString& map)
{
    std::map<std::string, std::string> uit;
    for (const QFileInfo& info : QDir(map).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly))
            uit[info.fileName().toStdString()] = f.readAll().toStdString();
    }
    return uit;
}

const QString kMapAlleenLezen = QStringLiteral(
    "De database %1 kan alleen worden gelezen: in de map %2 kan niet worden geschreven.\r\n"
    "Zorg dat in deze map geschreven mag worden en start de applicatie opnieuw.");

// Leaves the lock file at pad behind as a killed program does: held by a process that is gone.
void laatSlotAchter(const QString& pad)
{
    QFile::remove(pad);
    QProcess ander;
    ander.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--houd-slot"), pad});
    ASSERT_TRUE(ander.waitForReadyRead(5000));
    ASSERT_EQ(ander.readLine().trimmed(), "vast");
    ander.kill();
    ASSERT_TRUE(ander.waitForFinished(5000));
    ASSERT_TRUE(QFileInfo::exists(pad));
}

// A data folder that may not be written and a disk without room for it: after an import that failed
// for want of room both databases are whole. The program reads them as they are: its window
// starts with both trees filled, one box says what stands in the way (never advising to delete
// a database), and when it closes not a byte has changed and no file has come. So for a
// read-only file system, read-only database files, and a lock a killed program left in a folder
// that has become read-only. Each obstacle holds until the window has closed.
TEST_F(StartupTest, NoWriteAccessOrNoRoomIsNamedAndTheDatabasesAreReadAsTheyAre)
{
    maakDataSet("Alfa", "XAF");
    maakWerkgever(7, "Bakkerij De Korf");
    const auto voor = bestanden(dataMap());
    ASSERT_EQ(voor.size(), 2u);
    const std::string map = dataMap().toStdString();
    const QString slot = dataMap() + QStringLiteral("/Kalpawerk.lock");
    using Obstakel = std::shared_ptr<void>;
    struct Geval {
        const char* naam;
        std::function<Obstakel()> obstakel;
        QString melding;
    };
    const QString bestandAlleenLezen = QStringLiteral(
        "De database %1 kan alleen worden gelezen: het bestand %2/%1 is alleen-lezen.\r\n"
        "Zorg dat dit bestand gewijzigd mag worden en start de applicatie opnieuw.");
    const Geval gevallen[] = {
        {"no write access", [&] { return std::make_shared<GeenSchrijfrecht>(map); },
         kMapAlleenLezen.arg(QStringLiteral("KPW.mdb"), dataMap())},
        {"no room", [&] { return std::make_shared<BeperkteSchijf>(map, 0); },
         QStringLiteral("De database KPW.mdb kan alleen worden gelezen: er is geen ruimte meer op de schijf.\r\n"
                        "Maak ruimte vrij op de schijf van de map %1 en start de applicatie opnieuw.")
             .arg(dataMap())},
        // The ledger database's log files are there already (a program that was killed left
        // them; here another connection holds them until the folder may be written again), so
        // only the payroll database is read as it is.
        {"no write access, the ledger database's log there",
         [&] {
             sqlite3* log = nullptr;
             sqlite3_open_v2(grootboekPad().c_str(), &log, SQLITE_OPEN_READWRITE, nullptr);
             sqlite3_exec(log, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
             auto alleenLezen = std::make_shared<GeenSchrijfrecht>(map);
             return Obstakel(log, [alleenLezen](void* db) mutable {
                 alleenLezen.reset();
                 sqlite3_close(static_cast<sqlite3*>(db));
             });
         },
         kMapAlleenLezen.arg(QStringLiteral("KPWXAS.mdb"), dataMap())},
        // A read-only file system: the files open for reading only and the log cannot be made,
        // with "no such file" as SQLite's last reason.
        {"read-only folder and files",
         [&] {
             return std::make_shared<std::tuple<GeenSchrijfrecht, GeenSchrijfrecht, GeenSchrijfrecht>>(
                 grootboekPad(), loonPad(), map);
         },
         kMapAlleenLezen.arg(QStringLiteral("KPW.mdb"), dataMap())},
        {"read-only payroll database file", [&] { return std::make_shared<GeenSchrijfrecht>(loonPad()); },
         bestandAlleenLezen.arg(QStringLiteral("KPWXAS.mdb"), dataMap())},
        // A program killed before the folder became read-only: its lock cannot be removed, but
        // nobody holds it.
        {"stale lock in a folder that may not be written",
         [&] {
             laatSlotAchter(slot);
             auto alleenLezen = std::make_shared<GeenSchrijfrecht>(map);
             return Obstakel(alleenLezen.get(), [alleenLezen, slot](void*) mutable {
                 alleenLezen.reset();
                 QFile::remove(slot);
             });
         },
         kMapAlleenLezen.arg(QStringLiteral("KPW.mdb"), dataMap())},
        {"read-only ledger database file", [&] { return std::make_shared<GeenSchrijfrecht>(grootboekPad()); },
         bestandAlleenLezen.arg(QStringLiteral("KPW.mdb"), dataMap())},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        m_gesloten = 0;
        {
            const Obstakel obstakel = g.obstakel();
            ASSERT_NE(start(), nullptr) << alleTeksten(m_meldingen);
            ASSERT_EQ(m_meldingen.count(), 1) << alleTeksten(m_meldingen);
            EXPECT_EQ(m_meldingen.last().text.toStdString(), g.melding.toStdString());
            EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Probleem"));
            EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
            EXPECT_EQ(sleutels(vind<QTreeWidget>("trvXAF")).value(0), QStringLiteral("Root_Alfa=Alfa"));
            EXPECT_EQ(vind<QTreeWidget>("trvXAS")->topLevelItemCount(), 1);
            EXPECT_EQ(m_gesloten, 0);
            sluit();
            m_app.reset();
        }
        EXPECT_EQ(m_meldingen.count(), 1) << alleTeksten(m_meldingen);
        const auto na = bestanden(dataMap());
        for (const auto& [naam, inhoud] : voor) {
            ASSERT_EQ(na.count(naam), 1u) << naam;
            EXPECT_TRUE(na.at(naam) == inhoud) << naam << " changed";
        }
        for (const auto& [naam, inhoud] : na) {
            if (voor.count(naam) != 0)
                continue;
            ADD_FAILURE() << naam << " came";
            QFile::remove(dataMap() + QLatin1Char('/') + QString::fromStdString(naam));
        }
    }

    // With room and write access again the program starts on the same data without a word.
    ASSERT_NE(start(), nullptr) << alleTeksten(m_meldingen);
    EXPECT_EQ(m_meldingen.count(), 0) << alleTeksten(m_meldingen);
    EXPECT_EQ(sleutels(vind<QTreeWidget>("trvXAF")).value(0), QStringLiteral("Root_Alfa=Alfa"));
    EXPECT_EQ(vind<QTreeWidget>("trvXAS")->topLevelItemCount(), 1);
}

// A lock in a data folder that may not be written cannot be taken over, so what it records
// decides: process ids are reused, by any program and after every boot. It stops the start only
// while the program it names runs under its id in this boot, or when another machine wrote it.
// A load killed before it ended left an employer without investigation name, too large to
// delete on a disk with little room. The payroll database is opened twice at this start (trees,
// then the remembered tab), and the first employer's overview is built: the start says once what
// stands in the way, in the words for a full disk and never as a failed deletion, also when the
// overview finds no room either (at every start, not only the first of the process), keeps the
// employer and shows only the whole ones. With room it goes without a word.
TEST_F(StartupTest, AnUnfinishedLoadWithoutRoomToRemoveItIsNamedOnceAndNeverShown)
{
    maakWerkgever(7, "Bakkerij De Korf");
    loonSql("INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, Naam) VALUES(8, 'Half');"
            "INSERT INTO qs_Werknemer(InhoudingsPlichtigeId, Naam, Personeelsnummer) WITH RECURSIVE r(i) AS "
            "(SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 3000) SELECT 8, 'Werknemer ' || i, hex(randomblob(16)) "
            "FROM r;"
            // What the last overview showed: emptying it needs room as well.
            "INSERT INTO _qs_tempvls(WerknemerId, Naam) WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r "
            "WHERE i < 3000) SELECT i, hex(randomblob(32)) FROM r;");
    schrijfInstelling("Selectie", "XAS");
    const QStringList heel = {QStringLiteral("Root_7=Bakkerij De Korf"), QStringLiteral("  Looncomponent_7=Looncomponent"),
                              QStringLiteral("  Werknemer_7=Werknemer")};
    for (const rlim_t ruimte : {64 * 1024, 36 * 1024, 64 * 1024}) {
        SCOPED_TRACE(ruimte);
        m_meldingen.clear();
        {
            const KleineCache klein;
            const VolleSchijf vol(ruimte);
            ASSERT_NE(start(), nullptr);
        }
        EXPECT_EQ(alleTeksten(m_meldingen),
                  QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database KPWXAS.mdb: er is geen ruimte "
                                 "meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map %1 en start de applicatie "
                                 "daarna opnieuw.")
                      .arg(dataMap())
                      .toStdString());
        EXPECT_EQ(sleutels(vind<QTreeWidget>("trvXAS")), heel);
        EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = 8"), 3000);
        sluit();
        legLogLeeg(loonPad());
    }

    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(alleTeksten(m_meldingen), "");
    EXPECT_EQ(sleutels(vind<QTreeWidget>("trvXAS")), heel);
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = 8"), 0);
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige"), 1);
}

TEST_F(StartupTest, ALockThatCannotBeTakenOverCountsOnlyForTheProgramItNamesInThisBoot)
{
    maakDataSet("Alfa", "XAF");
    maakWerkgever(7, "Bakkerij De Korf");
    QProcess ander;     // a live process of another program than this one
    ander.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(ander.waitForStarted(5000));
    const QByteArray pid = QByteArray::number(ander.processId());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    ASSERT_FALSE(boot.isEmpty());
    struct Geval {
        const char* naam;
        QByteArray slot;
        bool geweigerd;
    };
    const Geval gevallen[] = {
        {"the program the lock names runs under its id", pid + "\nsleep\n" + host + "\n" + machine + "\n" + boot + "\n",
         true},
        {"its id now belongs to another program", pid + "\nkpw\n" + host + "\n" + machine + "\n" + boot + "\n", false},
        {"written before the machine last started",
         pid + "\nsleep\n" + host + "\n" + machine + "\n00000000-0000-0000-0000-000000000000\n", false},
        {"written by another machine", pid + "\nkpw\nergens-anders\n00000000000000000000000000000000\n" + boot + "\n",
         true},
    };
    const std::string map = dataMap().toStdString();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QFile slot(dataMap() + QStringLiteral("/Kalpawerk.lock"));
        ASSERT_TRUE(slot.open(QIODevice::WriteOnly | QIODevice::Truncate));
        slot.write(g.slot);
        slot.close();
        m_meldingen.clear();
        m_gesloten = 0;
        {
            const GeenSchrijfrecht alleenLezen(map);
            EXPECT_EQ(start() == nullptr, g.geweigerd);
            ASSERT_EQ(m_meldingen.count(), 1) << alleTeksten(m_meldingen);
            const QString melding = g.geweigerd ? QStringLiteral("De applicatie Kalpawerk is reeds gestart.")
                                                : kMapAlleenLezen.arg(QStringLiteral("KPW.mdb"), dataMap());
            EXPECT_EQ(m_meldingen.last().text.toStdString(), melding.toStdString());
            EXPECT_EQ(m_gesloten, g.geweigerd ? 1 : 0);
            sluit();
            m_app.reset();
        }
    }
    ander.kill();
    ander.waitForFinished(5000);
}

// A copy of the payroll template that was killed halfway is cleared at the start; the database
// is then made afresh.
TEST_F(StartupTest, AnUnfinishedTemplateCopyGoesAtTheStart)
{
    ASSERT_TRUE(QDir().mkpath(dataMap()));
    const QString kopie = dataMap() + QStringLiteral("/KPWXAS.mdb.copy-4711");
    std::ofstream(kopie.toStdString()) << std::string(4096, 'x');
    ASSERT_NE(start(), nullptr) << (m_meldingen.count() ? m_meldingen.last().text.toStdString() : "");
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(loonPad())));
}

// A new ledger database is built beside its place and moved there whole: what a start killed
// while building it left (here a database without its version, with a log) goes, and the
// program starts without a word on a whole new database.
TEST_F(StartupTest, ALedgerDatabaseCutOffWhileItWasMadeGoesAtTheStart)
{
    ASSERT_TRUE(QDir().mkpath(dataMap()));
    const QString half = dataMap() + QStringLiteral("/KPW.mdb.copy-4711");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(half.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Versie(RecID LONG)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::ofstream((half + QStringLiteral("-wal")).toStdString()) << std::string(512, 'x');
    ASSERT_NE(start(), nullptr) << (m_meldingen.count() ? m_meldingen.last().text.toStdString() : "");
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(half));
    EXPECT_FALSE(QFileInfo::exists(half + QStringLiteral("-wal")));
    EXPECT_EQ(kpw::GeefDbVersie(kpw::gDatabase.get()), std::string(kpw::kApplicatieVersie));
}

// The tables of a ledger import stopped after the loader had committed its rows (no file-type
// row) go when the program starts, every such data set at once; whole data sets stay.
TEST_F(StartupTest, TablesOfAStoppedLedgerImportGoAtTheStart)
{
    maakDataSet("Heel", "XAF");
    maakDataSet("Half", "");
    grootboekSql("INSERT INTO [Half_Mutaties](code) VALUES('1'), ('2'), ('3');");
    maakDataSet("Ook", "");
    kpw::wnd_Hoofdscherm* scherm = start();
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(m_meldingen.count(), 0);
    QStringList tabellen;
    for (const auto& def : kpw::gDatabase->TableDefs().All())
        tabellen << QString::fromStdString(def->Name());
    tabellen.sort();
    EXPECT_EQ(tabellen, (QStringList{QStringLiteral("Heel_Dagboeken"), QStringLiteral("Heel_Grootboekrekeningen"),
                                     QStringLiteral("Heel_Mutaties"), QStringLiteral("Heel_Relaties"),
                                     QStringLiteral("Heel_header"), QStringLiteral("Heel_vonkelier"),
                                     QStringLiteral("Versie")}));
    EXPECT_EQ(vind<QTreeWidget>("trvXAF")->topLevelItemCount(), 1);
    EXPECT_EQ(sleutels(vind<QTreeWidget>("trvXAF")).value(0), QStringLiteral("Root_Heel=Heel"));
}

TEST_F(StartupTest, ClosingSavesTheImportFolderAndClosesTheConnection)
{
    ASSERT_NE(start(), nullptr);
    kpw::gDossierPad = thuisMap().toStdString() + "/dossiers";
    sluit();
    EXPECT_EQ(leesInstelling("Dossierpad"), thuisMap().toStdString() + "/dossiers");
    EXPECT_FALSE(kpw::gDatabase);
    EXPECT_FALSE(kpw::GedeeldeVerbinding::instantie().workspace());
    EXPECT_EQ(m_gesloten, 1);
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(StartupTest, SavedImportFolderIsTheFirstChoice)
{
    const QString dossiers = thuisMap() + QStringLiteral("/dossiers");
    ASSERT_TRUE(QDir().mkpath(dossiers));
    schrijfInstelling("Dossierpad", dossiers.toStdString());
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(kpw::gDossierPad, dossiers.toStdString());
}

TEST_F(StartupTest, RestoresTheLastTabAndNode)
{
    maakDataSet("Alfa", "ADF");
    maakDataSet("Beta", "XAF");
    maakDataSet("Gamma", "XAF");
    maakWerkgever(7, "Bakkerij De Korf");
    schrijfInstelling("Selectie", "XAF");
    schrijfInstelling("ImportBestand", "Mutaties_Gamma");

    kpw::wnd_Hoofdscherm* scherm = start();
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_EQ(vind<QTabBar>("TabSelectieBoom")->currentIndex(), 1);
    EXPECT_EQ(scherm->huidigTab(), 1);
    EXPECT_FALSE(vind<QTreeWidget>("trvADF")->isVisible());
    EXPECT_TRUE(vind<QTreeWidget>("trvXAF")->isVisible());
    EXPECT_FALSE(vind<QTreeWidget>("trvXAS")->isVisible());
    EXPECT_EQ(kpw::DataSetBomen::sleutel(vind<QTreeWidget>("trvXAF")->currentItem()), QStringLiteral("Mutaties_Gamma"));
    EXPECT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), grootboekPad());
    EXPECT_EQ(leesInstelling("Selectie"), "XAF");
    EXPECT_EQ(leesInstelling("ImportBestand"), "Mutaties_Gamma");
}

TEST_F(StartupTest, OnlyTheExactTabNamesRestoreATab)
{
    maakDataSet("Alfa", "ADF");
    maakWerkgever(7, "Bakkerij De Korf");
    struct Geval {
        const char* selectie;
        int tab;
    };
    const Geval gevallen[] = {{"ADF", 0}, {"XAF", 1}, {"XAS", 2}, {"xaf", 0}, {"Xas", 0}, {"", 0}, {"XAS ", 0}};
    for (const Geval& g : gevallen) {
        schrijfInstelling("Selectie", g.selectie);
        schrijfInstelling("ImportBestand", "");
        ASSERT_NE(start(), nullptr) << g.selectie;
        EXPECT_EQ(vind<QTabBar>("TabSelectieBoom")->currentIndex(), g.tab) << g.selectie;
        EXPECT_EQ(kpw::GedeeldeVerbinding::instantie().bestand(), g.tab == 2 ? loonPad() : grootboekPad()) << g.selectie;
        // An empty remembered key selects the tree's first node.
        const QTreeWidget* boom = gebied<kpw::DataSetBomen>().boom(g.tab);
        if (boom->topLevelItemCount() > 0) {
            EXPECT_EQ(boom->currentItem(), boom->topLevelItem(0)) << g.selectie;
        }
        sluit();
    }
}

TEST_F(StartupTest, FoldersOfTheSettingsFileAreCreatedWithoutATrailingSeparator)
{
    const std::string basis = m_map.path().toStdString();
    ASSERT_TRUE(QDir().mkpath(m_map.filePath(QStringLiteral("bestaand"))));
    struct Geval {
        std::string dossier;
        std::string data;
        std::string verwachtDossier;
        std::string verwachtData;
    };
    const Geval gevallen[] = {
        {basis + "/nieuw/a/b/", basis + "/data/x\\", basis + "/nieuw/a/b", basis + "/data/x"},
        {basis + "/bestaand/", basis + "/bestaand", basis + "/bestaand/", basis + "/bestaand"},
    };
    for (const Geval& g : gevallen) {
        const std::string ini = basis + "/KPWOPTS.INI";
        std::ofstream(ini) << "DOSSIERPAD=" << g.dossier << "\nDATAPAD=" << g.data << "\n";
        kpw::gIniPad = ini;
        kpw::wnd_Hoofdscherm* scherm = kpw::wnd_Hoofdscherm::instantie();
        EXPECT_TRUE(scherm->LeesIni()) << g.dossier;
        EXPECT_EQ(kpw::gDossierPad, g.verwachtDossier);
        EXPECT_EQ(kpw::gDataPad, g.verwachtData);
        EXPECT_TRUE(QFileInfo(QString::fromStdString(g.verwachtDossier)).isDir());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(g.verwachtData)).isDir());
        delete scherm;
    }
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(StartupTest, AFolderThatCannotBeMadeIsReported)
{
    const std::string basis = m_map.path().toStdString();
    std::ofstream(basis + "/bestand") << "geen map";
    const std::string ini = basis + "/KPWOPTS.INI";
    std::ofstream(ini) << "DOSSIERPAD=" << basis << "\nDATAPAD=" << basis << "/bestand/data\n";
    kpw::gIniPad = ini;
    kpw::wnd_Hoofdscherm* scherm = kpw::wnd_Hoofdscherm::instantie();
    EXPECT_FALSE(scherm->LeesIni());
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QString::fromStdString("Map " + basis + "/bestand/data niet gevonden."));
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Fout"));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    delete scherm;
}

TEST_F(StartupTest, AnotherRunningCopyIsRefusedAndTheSavedFolderSurvives)
{
    schrijfInstelling("Dossierpad", "/opgeslagen/map");
    const QString slot = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                       + QStringLiteral("/Kalpawerk.lock");
    QProcess ander;
    ander.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--houd-slot"), slot});
    ASSERT_TRUE(ander.waitForReadyRead(5000));
    ASSERT_EQ(ander.readLine().trimmed(), "vast");

    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("De applicatie Kalpawerk is reeds gestart."));
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Kalpawerk"));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::None);
    EXPECT_EQ(m_gesloten, 1);
    EXPECT_EQ(leesInstelling("Dossierpad"), "/opgeslagen/map");

    ander.closeWriteChannel();
    ASSERT_TRUE(ander.waitForFinished(5000));
    // With the other copy gone the program starts.
    ASSERT_NE(start(), nullptr);
}

// The program itself, started from a shell with another runtime folder, holds the data folder:
// a second copy on that folder is refused as running already, and starts once the first is
// gone (killed: its lock is left behind, stale).
TEST_F(StartupTest, ASecondProgramOnTheSameDataFolderIsRefused)
{
    const QString eigenRun = m_map.filePath(QStringLiteral("run-eerste"));
    ASSERT_TRUE(QDir().mkpath(eigenRun));
    QFile::setPermissions(eigenRun, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QStringLiteral("HOME"), thuisMap());
    omgeving.insert(QStringLiteral("XDG_RUNTIME_DIR"), eigenRun);
    omgeving.insert(QStringLiteral("XDG_CONFIG_HOME"), m_map.filePath(QStringLiteral("config-eerste")));
    omgeving.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess eerste;
    eerste.setProcessEnvironment(omgeving);
    eerste.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kpw"), {});
    ASSERT_TRUE(eerste.waitForStarted(5000));
    const QFileInfo slot(dataMap() + QStringLiteral("/Kalpawerk.lock"));
    const bool gestart = QTest::qWaitFor([&] { return QFileInfo(slot.filePath()).size() > 0; }, 60000);
    if (!gestart)
        eerste.kill();
    ASSERT_TRUE(gestart) << eerste.readAllStandardError().toStdString();

    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("De applicatie Kalpawerk is reeds gestart."));
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Kalpawerk"));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::None);
    EXPECT_EQ(m_gesloten, 1);

    eerste.kill();
    ASSERT_TRUE(eerste.waitForFinished(5000));
    m_meldingen.clear();
    ASSERT_NE(start(), nullptr) << (m_meldingen.count() ? m_meldingen.last().text.toStdString() : "");
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(StartupTest, ClosingByMenuDuringAnImportAsksFirst)
{
    kpw::wnd_Hoofdscherm* scherm = start();
    ASSERT_NE(scherm, nullptr);
    scherm->findChild<kpw::dlg_ImportExport*>()->setIsKlaar(false);

    m_meldingen.queueAnswer(ui::Answer::Cancel);
    kpwtest::gebied<kpw::HoofdschermOpdrachten>(scherm).mSluiten()->trigger();
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text,
              QStringLiteral("De applicatie is bezig met importeren, weet u zeker dat u wilt afsuilten?"));
    EXPECT_EQ(m_meldingen.last().buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Kalpawerk"));
    EXPECT_NE(venster(), nullptr);
    EXPECT_EQ(m_gesloten, 0);

    m_meldingen.queueAnswer(ui::Answer::Ok);
    kpwtest::gebied<kpw::HoofdschermOpdrachten>(scherm).mSluiten()->trigger();
    ASSERT_EQ(m_meldingen.count(), 3);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Importeren is afgebroken"));
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(venster(), nullptr);
    EXPECT_EQ(m_gesloten, 1);
}

TEST_F(StartupTest, TheCloseBoxClosesAtOnce)
{
    for (const bool klaar : {true, false}) {
        kpw::wnd_Hoofdscherm* scherm = start();
        ASSERT_NE(scherm, nullptr);
        m_meldingen.clear();
        scherm->findChild<kpw::dlg_ImportExport*>()->setIsKlaar(klaar);
        sluit();
        EXPECT_EQ(venster(), nullptr);
        ASSERT_EQ(m_meldingen.count(), klaar ? 0 : 1);
        if (!klaar) {
            EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Importeren is afgebroken"));
        }
    }
}

} // namespace
} // namespace kpwtest
