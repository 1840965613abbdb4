// The main-window test fixture; see HoofdschermOmgeving.h.
#include "HoofdschermOmgeving.h"
#include "../../Schermafdruk.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "OpenTabDatabase.h"
#include "aPPLICATIE.h"
#include "mainwindow/DataSetBomen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTreeWidget>

#include <sqlite3.h>

#include <filesystem>

namespace kpwtest {
namespace {

// Implements the main-window fixture. SetUp points HOME, XDG_RUNTIME_DIR and the QSettings path
// into a temporary folder and clears the process-wide globals; TearDown releases the entry object,
// runs deferred deletions and clears the globals again. The database helpers open a tab's ledger
// or payroll database on a temporary workspace, run SQL, then close it and reset the globals, so
// the program later opens the files itself. start() creates aPPLICATIE and counts its Closed
// signal, venster() finds the live window, and LabelOpname records label texts as they change on
// screen.
void leegProcesStaat()
{
    kpw::gDossierPad.clear();
    kpw::gDataPad.clear();
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    kpw::GedeeldeVerbinding::instantie().zetWorkspace(nullptr);
    kpw::gInhoudingsplichtigeId = 0;
    kpw::gOpdrachtRegel.clear();
    kpw::gIniPad.clear();
}

} // namespace

// All four labels must exist in the window when volg is called.
void LabelOpname::volg(QWidget* venster)
{
    for (const char* naam : {"LabelRegel", "lblRegels", "lblEvengeduld", "lblXASMelding"})
        venster->findChild<QLabel*>(QString::fromLatin1(naam))->installEventFilter(this);
}

void LabelOpname::wis()
{
    regels.clear();
    m_laatste.clear();
}

// Text is taken when a visible label paints, and added only if it differs from what that label
// last recorded, so repaints of the same text add nothing; returning false lets the paint go on.
bool LabelOpname::eventFilter(QObject* object, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (label && event->type() == QEvent::Paint && label->isVisible()) {
        const QString regel = label->objectName() + QStringLiteral(": ") + label->text();
        if (m_laatste.value(label->objectName()) != regel) {
            m_laatste[label->objectName()] = regel;
            regels << regel;
        }
    }
    return false;
}

void HoofdschermOmgeving::SetUp()
{
    ASSERT_TRUE(m_map.isValid());
    for (const char* sub : {"home", "run", "config"})
        ASSERT_TRUE(QDir(m_map.path()).mkpath(QString::fromLatin1(sub)));
    // The runtime folder gets owner-only permissions, which Qt expects of XDG_RUNTIME_DIR.
    QFile::setPermissions(m_map.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", thuisMap().toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_map.filePath(QStringLiteral("run")).toUtf8());
    // Settings in the user scope go to the test's own config folder, so leesInstelling and
    // schrijfInstelling never touch real settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_map.filePath(QStringLiteral("config")));
    leegProcesStaat();
    // The payroll database is copied from the program folder's template.
    kpw::ZetSjabloonPad({});
}

void HoofdschermOmgeving::TearDown()
{
    // The entry object goes first, and posted deletions are flushed before the workspace closes
    // and the globals are cleared.
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kpw::GedeeldeVerbinding::instantie().sluitWorkspace();
    leegProcesStaat();
}

void HoofdschermOmgeving::voerUit(int tab, const std::string& sql)
{
    // gDataPad must name the data folder before OpenTabDatabase, which creates the database there
    // when it is missing.
    ASSERT_TRUE(QDir().mkpath(dataMap()));
    kpw::gDataPad = dataMap().toStdString();
    if (!kpw::gDBEngine)
        kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    kpw::GedeeldeVerbinding::instantie().zetWorkspace(kpw::gDBEngine->CreateWorkspace("Voorbereiding", "admin", ""));
    // The tab picks the database: 0 is the ledger one and 2 the payroll one, as grootboekSql and
    // loonSql pass them.
    ASSERT_TRUE(kpw::OpenTabDatabase(static_cast<std::int16_t>(tab))) << dao::LastError().Description;
    const bool gelukt = kpw::gDatabase->Execute(sql);
    // The error text is read before cleanup, so the assertion after it still reports the failure
    // while no workspace is left open.
    const std::string fout = dao::LastError().Description;
    kpw::GedeeldeVerbinding::instantie().sluitWorkspace();
    leegProcesStaat();
    ASSERT_TRUE(gelukt) << fout;
}

void HoofdschermOmgeving::grootboekSql(const std::string& sql)
{
    voerUit(0, sql);
}

void HoofdschermOmgeving::loonSql(const std::string& sql)
{
    voerUit(2, sql);
}

void HoofdschermOmgeving::maakDataSet(const std::string& naam, const std::string& type)
{
    // Table names are bracketed because a data-set name may start with a digit, as 2005a does.
    std::string sql = "CREATE TABLE [" + naam + "_vonkelier](Type TEXT(3) COLLATE NOCASE, bestandsnaam TEXT(255) COLLATE NOCASE);\n";
    if (!type.empty())
        sql += "INSERT INTO [" + naam + "_vonkelier] VALUES('" + type + "', '/audit/" + naam + ".bestand');\n";
    // The header table without rows, and for XAF the columns of the control totals.
    const bool xaf = type == "XAF" || type == "xaf";
    for (const char* tabel : {"Grootboekrekeningen", "Dagboeken", "Mutaties", "Relaties"}) {
        sql += "CREATE TABLE [" + naam + "_" + tabel + "](code TEXT(20) COLLATE NOCASE";
        // Only an XAF Mutaties table gets journalID, debitAmount and creditAmount, the columns the
        // control totals read.
        sql += xaf && tabel == std::string("Mutaties") ? ", journalID TEXT(20), debitAmount DOUBLE, creditAmount DOUBLE);\n"
                                                       : ");\n";
    }
    // XAF gets an empty _header table; any other type gets a _Bedrijf table.
    sql += "CREATE TABLE [" + naam + (xaf ? "_header" : "_Bedrijf") + "](Naam TEXT(50) COLLATE NOCASE);\n";
    grootboekSql(sql);
}

void HoofdschermOmgeving::maakWerkgever(std::int32_t id, const std::string& naam)
{
    loonSql("INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, NaamBeoordeling) VALUES(" + std::to_string(id)
            + ", '" + naam + "');");
}

long long getalUit(const std::string& pad, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    long long getal = -1;
    // Each step runs only if the one before succeeded, else getal stays -1; finalize and close
    // accept null handles, so they run in every case.
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        getal = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return getal;
}

std::uintmax_t legLogLeeg(const std::string& pad)
{
    sqlite3* db = nullptr;
    // A TRUNCATE checkpoint copies the write-ahead log into the database and cuts the -wal file to
    // zero bytes when no other connection holds it.
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        (void)sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::error_code fout;
    const std::uintmax_t grootte = std::filesystem::file_size(pad + "-wal", fout);
    // file_size with an error_code does not throw; a missing -wal file gives 0.
    return fout ? 0 : grootte;
}

std::string HoofdschermOmgeving::leesInstelling(const char* sleutel)
{
    // Both setting helpers use the same store, Kalpawerk/Kalpawerk, and the same group, Historie.
    QSettings s(QStringLiteral("Kalpawerk"), QStringLiteral("Kalpawerk"));
    s.beginGroup(QStringLiteral("Historie"));
    return s.value(QString::fromLatin1(sleutel)).toString().toStdString();
}

void HoofdschermOmgeving::schrijfInstelling(const char* sleutel, const std::string& waarde)
{
    QSettings s(QStringLiteral("Kalpawerk"), QStringLiteral("Kalpawerk"));
    s.beginGroup(QStringLiteral("Historie"));
    s.setValue(QString::fromLatin1(sleutel), QString::fromStdString(waarde));
}

kpw::wnd_Hoofdscherm* HoofdschermOmgeving::start(const QString& bestand)
{
    m_meldingen.clear();
    // Messages are cleared first so that only those of this start count; Closed is connected
    // before Openen because start-up may close the window at once.
    m_app = std::make_unique<kpw::aPPLICATIE>();
    QObject::connect(m_app.get(), &kpw::aPPLICATIE::Closed, [this] { ++m_gesloten; });
    m_app->Openen(bestand);
    return venster();
}

kpw::wnd_Hoofdscherm* HoofdschermOmgeving::venster() const
{
    // A closed window can stay a top-level widget until it is deleted, so unloaded ones are
    // skipped and the first live wnd_Hoofdscherm is returned.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* scherm = qobject_cast<kpw::wnd_Hoofdscherm*>(w);
        if (scherm && !scherm->isOntladen())
            return scherm;
    }
    return nullptr;
}

void HoofdschermOmgeving::sluit()
{
    if (kpw::wnd_Hoofdscherm* w = venster())
        w->close();
    // Deletions posted by the close run now, without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void HoofdschermOmgeving::klik(int tab, const char* sleutel)
{
    // A missing key fails the test and returns before setCurrentItem.
    QTreeWidgetItem* knoop = gebied<kpw::DataSetBomen>().zoekKnoop(tab, QString::fromLatin1(sleutel));
    ASSERT_NE(knoop, nullptr) << sleutel;
    gebied<kpw::DataSetBomen>().boom(tab)->setCurrentItem(knoop);
}

QStringList HoofdschermOmgeving::sleutels(const QTreeWidget* boom)
{
    QStringList lijst;
    for (int i = 0; i < boom->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = boom->topLevelItem(i);
        // Only two levels are listed, with children indented by two spaces.
        lijst << kpw::DataSetBomen::sleutel(root) + QLatin1Char('=') + root->text(0);
        for (int k = 0; k < root->childCount(); ++k) {
            const QTreeWidgetItem* kind = root->child(k);
            lijst << QStringLiteral("  ") + kpw::DataSetBomen::sleutel(kind) + QLatin1Char('=') + kind->text(0);
        }
    }
    return lijst;
}

void HoofdschermOmgeving::schermafdruk(const QString& naam) const
{
    // Nothing is saved when there is no live window.
    if (kpw::wnd_Hoofdscherm* w = venster())
        bewaarSchermafdruk(*w, naam);
}

} // namespace kpwtest
