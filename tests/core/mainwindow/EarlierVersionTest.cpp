// A data folder that an earlier version of the program made (fixtures/datamap-80eec5f: a ledger
// data set and two payroll employers, in a payroll database that lacks what the template gained
// since and still reads "2.2"): every command works on it, a disk without room for what it
// lacks is told once while its employers show, and a folder that may not be written is read as
// it is.
#include "ImportOmgeving.h"
#include "../../BeperkteSchijf.h"
#include "../../Schermafdruk.h"
#include "../../Schrijfbeperking.h"

#include "OpenTabDatabase.h"
#include "import/dlg_ImportExport.h"
#include "mainwindow/DataSetBomen.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/dlg_SelectieCriteria.h"
#include "views/ucSelectie.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>

#include <sqlite3.h>
#include <zlib.h>

#include <functional>
#include <map>

namespace kpwtest {
namespace {

// What a row of a payroll table hangs on: the employer itself, or one of its employees, pay
// periods or payments.
const char* const kSleutels[] = {"InhoudingsPlichtigeId", "WerknemerId", "LoonTijdvakId", "LoonBetalingsComponentId"};

// Scratch tables, emptied before each fill with what is shown: no employer keeps rows there.
const char* const kKladTabellen = "('_kpw_Uitbetalingen', '_kpw_Werknemers', '_qs_tempvls', 'qs_Bereken')";

class Database {
public:
    // Past any file layer a test puts in SQLite's way.
    explicit Database(const std::string& pad) { sqlite3_open_v2(pad.c_str(), &m_db, SQLITE_OPEN_READONLY, "unix"); }
    ~Database() { sqlite3_close(m_db); }

    // Every row of the query, its columns as type and bytes.
    QStringList rijen(const std::string& sql) const
    {
        QStringList uit;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return {QStringLiteral("fout: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString rij;
            for (int k = 0; k < sqlite3_column_count(st); ++k) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, k));
                rij += QString::number(sqlite3_column_type(st, k)) + QLatin1Char(':')
                     + QString::fromUtf8(QByteArray(bytes, sqlite3_column_bytes(st, k))) + QLatin1Char('|');
            }
            uit << rij;
        }
        sqlite3_finalize(st);
        return uit;
    }
    // The first column of every row, joined by commas.
    std::string waarden(const std::string& sql) const
    {
        QStringList uit;
        for (const QString& rij : rijen(sql))
            uit << rij.section(QLatin1Char(':'), 1).chopped(1);
        return uit.join(QLatin1Char(',')).toStdString();
    }

private:
    sqlite3* m_db = nullptr;
};

// The rows of one employer in every payroll table that keeps rows of employers, as the database
// lists its tables: a table added later is counted too. The employer's employees, periods and
// payments are the ones it had at the moment of ids().
class WerkgeverRijen {
public:
    WerkgeverRijen(std::string pad, int werkgever) : m_pad(std::move(pad))
    {
        const Database db(m_pad);
        const std::string e = std::to_string(werkgever);
        m_ids["InhoudingsPlichtigeId"] = e;
        m_ids["WerknemerId"] = ids(db, "SELECT WerknemerId FROM qs_Werknemer WHERE InhoudingsPlichtigeId = " + e);
        m_ids["LoonTijdvakId"] = ids(db, "SELECT LoonTijdvakId FROM qs_LoonTijdvak WHERE InhoudingsPlichtigeId = " + e);
        m_ids["LoonBetalingsComponentId"] =
            ids(db, "SELECT LoonBetalingsComponentId FROM qs_LoonBetalingsComponent WHERE InhoudingsPlichtigeId = " + e);
    }

    // Per table its rows of the employer.
    std::map<std::string, QStringList> lees() const
    {
        const Database db(m_pad);
        std::map<std::string, QStringList> uit;
        for (const QString& tabel : db.rijen(std::string("SELECT name FROM sqlite_schema WHERE type = 'table' AND name "
                                                         "NOT LIKE 'sqlite%' AND name NOT IN ")
                                             + kKladTabellen + " ORDER BY name")) {
            const std::string naam = tabel.section(QLatin1Char(':'), 1).chopped(1).toStdString();
            std::string voorwaarde;
            for (const char* sleutel : kSleutels) {
                if (db.rijen("SELECT 1 FROM pragma_table_info('" + naam + "') WHERE name = '" + sleutel + "'").isEmpty())
                    continue;
                voorwaarde += std::string(voorwaarde.empty() ? "" : " OR ") + sleutel + " IN (" + m_ids.at(sleutel) + ")";
            }
            if (!voorwaarde.empty())
                uit[naam] = db.rijen("SELECT * FROM \"" + naam + "\" WHERE " + voorwaarde + " ORDER BY rowid");
        }
        return uit;
    }

private:
    static std::string ids(const Database& db, const std::string& sql)
    {
        QStringList lijst;
        for (const QString& rij : db.rijen(sql))
            lijst << rij.section(QLatin1Char(':'), 1).chopped(1);
        return lijst.isEmpty() ? std::string("NULL") : lijst.join(QLatin1Char(',')).toStdString();
    }

    std::string m_pad;
    std::map<std::string, std::string> m_ids;
};

long rijenIn(const std::map<std::string, QStringList>& perTabel)
{
    long n = 0;
    for (const auto& [tabel, rijen] : perTabel)
        n += rijen.size();
    return n;
}

QByteArray bytes(const std::string& pad)
{
    QFile f(QString::fromStdString(pad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EarlierVersionTest : public ImportOmgeving {
protected:
    void SetUp() override
    {
        ImportOmgeving::SetUp();
        ASSERT_TRUE(QDir().mkpath(dataMap()));
        for (const char* bestand : {"KPW.mdb", "KPWXAS.mdb"})
            pakUit(bestand);
        ASSERT_EQ(schema("_qs_BetalingVolgorde"), "") << "the folder is not of the version before";
        schrijfInstelling("Selectie", "XAS");
    }

    void pakUit(const char* bestand) const
    {
        const std::string bron = std::string(KPW_MAINWINDOW_FIXTURES "/datamap-80eec5f/") + bestand + ".gz";
        gzFile in = gzopen(bron.c_str(), "rb");
        ASSERT_NE(in, nullptr) << bron;
        QFile uit(dataMap() + QLatin1Char('/') + QLatin1String(bestand));
        ASSERT_TRUE(uit.open(QIODevice::WriteOnly));
        char blok[65536];
        for (int n; (n = gzread(in, blok, sizeof blok)) > 0;)
            uit.write(blok, n);
        gzclose(in);
    }

    // The stored definitions of that name in the payroll database.
    std::string schema(const char* naam) const
    {
        return Database(loonPad()).waarden(std::string("SELECT type FROM sqlite_schema WHERE name = '") + naam
                                         + "' UNION ALL SELECT 'query' FROM MSysQueries WHERE Name = '" + naam + "'");
    }
    QTreeWidget* boom() const { return gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAS); }
    QStringList werkgevers() const
    {
        QStringList uit;
        for (int i = 0; i < boom()->topLevelItemCount(); ++i)
            uit << kpw::DataSetBomen::sleutel(boom()->topLevelItem(i));
        return uit;
    }

    // Imports werkgever_zes_werknemers.xas as "Nieuw" beside employer 2: only the import's list
    // of the codes its reference lists lack is shown, and the new employer's payments are numbered.
    void importeerZes()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KPW_CORE_FIXTURES "/werkgever_zes_werknemers.xas"),
                                m_dossier + QStringLiteral("/werkgever_zes_werknemers.xas")));
        m_meldingen.clear();
        importeer(2, QStringLiteral("werkgever_zes_werknemers.xas"), QStringLiteral("Nieuw"));
        ASSERT_EQ(m_meldingen.count(), 1) << meldingTeksten();
        EXPECT_TRUE(m_meldingen.last().text.startsWith(QStringLiteral("Tijdens het inlezen zijn de volgende fouten gevonden")))
            << meldingTeksten();
        ASSERT_EQ(werkgevers(), (QStringList{"Root_2", "Root_3"}));
        EXPECT_GT(getalUit(loonPad(), "SELECT count(*) FROM _qs_BetalingVolgorde WHERE InhoudingsPlichtigeId = 3"), 0);
    }

    // Deletes the employer through the deletion command, answering its question with OK: only
    // that question is shown, and the employer's rows go from every table while the other's stay.
    void verwijder(int werkgever, int ander)
    {
        const WerkgeverRijen weg(loonPad(), werkgever), blijft(loonPad(), ander);
        const auto voor = weg.lees();
        const auto anderVoor = blijft.lees();
        ASSERT_GT(rijenIn(voor), 10);
        ASSERT_GT(rijenIn(anderVoor), 10);
        boom()->setCurrentItem(gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS,
                                                                     QStringLiteral("Root_%1").arg(werkgever)));
        m_meldingen.clear();
        vind<QAction>("knp_Verwijderen")->trigger();
        ASSERT_EQ(m_meldingen.count(), 1) << meldingTeksten();
        EXPECT_TRUE(m_meldingen.last().text.startsWith(QStringLiteral("Weet u zeker dat u "))) << meldingTeksten();
        for (const auto& [tabel, rijen] : weg.lees())
            EXPECT_TRUE(rijen.isEmpty()) << tabel << ": " << rijen.size() << " rows of the deleted employer";
        EXPECT_EQ(weg.lees().size(), voor.size());
        EXPECT_TRUE(blijft.lees() == anderVoor) << "the other employer's rows changed";
        EXPECT_FALSE(werkgevers().contains(QStringLiteral("Root_%1").arg(werkgever)));
    }
};

TEST_F(EarlierVersionTest, EveryCommandWorksOnAFolderOfTheVersionBefore)
{
    // A load of the version before that was killed before its end: an employer without
    // investigation name, with an employee.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(loonPad().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, Naam) VALUES(3, 'Half');"
                               "INSERT INTO qs_Werknemer(WerknemerId, InhoudingsPlichtigeId, Naam) VALUES(900, 3, 'Half');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_NE(start(), nullptr) << meldingTeksten();
    EXPECT_EQ(m_meldingen.count(), 0) << meldingTeksten();
    EXPECT_EQ(werkgevers(), (QStringList{"Root_1", "Root_2"}));
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = 3"), 0);
    EXPECT_EQ(getalUit(grootboekPad(), "SELECT count(*) FROM Anker_Mutaties") > 0, true);
    // What the template gained is there, the version is not changed.
    EXPECT_EQ(schema("_qs_BetalingVolgorde"), "table");
    EXPECT_EQ(schema("qs_qdBetalingVolgordeIns"), "query");
    EXPECT_EQ(Database(loonPad()).waarden("SELECT NaamApplicatie || ' ' || VersieApplicatie FROM qs_Beheer"),
              "Kalpawerk 2.2");

    // The ledger data set shows its mutations.
    vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(kpw::DataSetBomen::kTabXAF);
    klik(kpw::DataSetBomen::kTabXAF, "Mutaties_Anker");
    const kpw::GridModel* mutaties = kpw::GridViewHulp::model(vind<QTableView>("DGridOverzicht"));
    ASSERT_NE(mutaties, nullptr);
    EXPECT_GT(mutaties->rowCount(), 0);
    EXPECT_EQ(m_meldingen.count(), 0) << meldingTeksten();
    vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(kpw::DataSetBomen::kTabXAS);

    verwijder(1, 2);

    importeerZes();
    m_meldingen.clear();

    // The explorer by wage component reads the new employer's payments along their numbers.
    boom()->setCurrentItem(
        gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS, QStringLiteral("Looncomponent_3")));
    QApplication::processEvents();
    auto* verkenner = vind<kpw::ucVerkenner>("ucVerkenner1");
    ASSERT_NE(verkenner, nullptr);
    const auto model = [](kpw::ucGrid* grid) { return qobject_cast<kpw::GridModel*>(grid->GridObject()->model()); };
    const auto kies = [&](kpw::ucGrid* grid, int rij) {
        grid->GridObject()->setCurrentIndex(model(grid)->index(rij, grid->VerborgenKolommen()));
        QApplication::processEvents();
    };
    const auto betalingen = [&] { return model(verkenner->ucUitbetaling()); };
    ASSERT_NE(betalingen(), nullptr);
    // The first tax-authority component with a wage component that has payments.
    for (int dv = 0; betalingen()->rowCount() == 0 && dv < model(verkenner->ucLCDV())->rowCount(); ++dv)
        kies(verkenner->ucLCDV(), dv);
    ASSERT_GT(betalingen()->rowCount(), 0);
    EXPECT_NE(betalingen()->query().find("_qs_BetalingVolgorde"), std::string::npos) << betalingen()->query();
    EXPECT_EQ(m_meldingen.count(), 0) << meldingTeksten();

    verwijder(3, 2);
    EXPECT_EQ(getalUit(loonPad(), "SELECT count(*) FROM _qs_BetalingVolgorde"), 0);
}

// Without room for what the folder lacks it is read as it is: its employers show, the want of
// room is told once, also when the payroll database is opened again, and nothing is written.
// With room again the next start adds it without a word.
TEST_F(EarlierVersionTest, WithoutRoomTheFolderIsReadAsItIsAndTheRoomToldOnce)
{
    const QByteArray loonVoor = bytes(loonPad()), grootboekVoor = bytes(grootboekPad());
    // Held open here, the databases' shared-memory files stay and need no room; the ledger tab
    // comes first, whose data set is only read.
    sqlite3* loon = nullptr;
    sqlite3* grootboek = nullptr;
    for (auto [pad, db] : {std::pair{loonPad(), &loon}, std::pair{grootboekPad(), &grootboek}}) {
        ASSERT_EQ(sqlite3_open_v2(pad.c_str(), db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(*db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    schrijfInstelling("Selectie", "XAF");
    {
        const VolleSchijf vol;
        ASSERT_NE(start(), nullptr) << meldingTeksten();
        EXPECT_EQ(werkgevers(), (QStringList{"Root_1", "Root_2"}));
        EXPECT_TRUE(kpw::OpenTabDatabase(kpw::DataSetBomen::kTabXAS));
        ASSERT_EQ(m_meldingen.count(), 1) << meldingTeksten();
        EXPECT_EQ(m_meldingen.last().text.toStdString(),
                  QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database KPWXAS.mdb: er is geen "
                                 "ruimte meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map %1 en start de "
                                 "applicatie daarna opnieuw.")
                      .arg(dataMap())
                      .toStdString());
        sluit();
        m_app.reset();
    }
    sqlite3_close(loon);
    sqlite3_close(grootboek);
    EXPECT_TRUE(bytes(loonPad()) == loonVoor);
    EXPECT_TRUE(bytes(grootboekPad()) == grootboekVoor);
    EXPECT_EQ(schema("_qs_BetalingVolgorde"), "");
    EXPECT_EQ(schema("qs_qdBetalingVolgordeDel"), "");

    ASSERT_NE(start(), nullptr) << meldingTeksten();
    EXPECT_EQ(m_meldingen.count(), 0) << meldingTeksten();
    EXPECT_EQ(schema("_qs_BetalingVolgorde"), "table");
}

// Every file of the data folder with its bytes.
std::map<QString, QByteArray> bestandenVan(const QString& map)
{
    std::map<QString, QByteArray> uit;
    for (const QFileInfo& info : QDir(map).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        uit[info.fileName()] = bytes(info.filePath().toStdString());
    return uit;
}

// For the next query builder shown: the rows whose field veld equals waarde, applied.
void kiesBijSelectie(const QString& veld, const QString& waarde)
{
    QTimer::singleShot(0, [veld, waarde] {
        auto* dlg = qobject_cast<kpw::dlg_SelectieCriteria*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        for (kpw::ucSelectie* rij : dlg->rijen()) {
            if (rij->Omschrijving() == veld) {
                rij->setOperator(1);
                rij->setCriterium1(waarde + QLatin1Char(';'));
            }
        }
        dlg->findChild<QPushButton*>(QStringLiteral("cmdUitvoeren"))->click();
    });
}

// A data folder on a read-only file system (a folder and files that may not be written), and one
// on a disk without room, is read as it is: its employers, their explorer and the ledger data set
// show, one Dutch box says what stands in the way, the overview that is made in the database
// says in its place why it is not there, the ledger export carries every row to the clipboard
// and the payroll selection filters the payments (their scratch data go elsewhere), and a
// deletion or import, of ledger and payroll data alike, refuses with the cause; not a byte
// changes and no file comes.
TEST_F(EarlierVersionTest, AFolderThatMayNotBeWrittenOrHasNoRoomIsReadAsItIs)
{
    // As the folder was made: the look at its schema above left a log of its own beside it.
    for (const char* log : {"-wal", "-shm"})
        QFile::remove(QString::fromStdString(loonPad() + log));
    const auto voor = bestandenVan(dataMap());
    ASSERT_EQ(voor.size(), 2u);
    const long mutaties = getalUit(grootboekPad(), "SELECT count(*) FROM Anker_Mutaties");
    ASSERT_GT(mutaties, 0);
    for (const QString& log : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(QString::fromStdString(grootboekPad()) + log);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KPW_CORE_FIXTURES "/werkgever_zes_werknemers.xas"),
                            m_dossier + QStringLiteral("/werkgever_zes_werknemers.xas")));
    ASSERT_TRUE(QFileInfo::exists(m_dossier + QStringLiteral("/anker.xaf")));

    using Obstakel = std::shared_ptr<void>;
    const struct {
        const char* naam;
        std::function<Obstakel()> obstakel;
        // What stands in the way and what to do, ending with what follows ("start de applicatie opnieuw").
        std::function<QString(const QString&)> oorzaak;
    } gevallen[] = {
        {"no write access",
         [&] {
             return std::make_shared<std::tuple<GeenSchrijfrecht, GeenSchrijfrecht, GeenSchrijfrecht>>(
                 grootboekPad(), loonPad(), dataMap().toStdString());
         },
         [&](const QString& daarna) {
             return QStringLiteral("in de map %1 kan niet worden geschreven.\r\nZorg dat in deze map geschreven mag worden en %2.")
                 .arg(dataMap(), daarna);
         }},
        {"no room", [&] { return std::make_shared<BeperkteSchijf>(dataMap().toStdString(), 0); },
         [&](const QString& daarna) {
             return QStringLiteral("er is geen ruimte meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map %1 en %2.")
                 .arg(dataMap(), daarna);
         }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        m_meldingen.clear();
        {
            const Obstakel obstakel = g.obstakel();
            ASSERT_NE(start(), nullptr) << meldingTeksten();
            EXPECT_EQ(meldingTeksten(),
                      (QStringLiteral("De database KPW.mdb kan alleen worden gelezen: ")
                       + g.oorzaak(QStringLiteral("start de applicatie opnieuw")))
                          .toStdString());
            EXPECT_EQ(werkgevers(), (QStringList{"Root_1", "Root_2"}));
            EXPECT_EQ(sleutels(gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAF)).value(0),
                      QStringLiteral("Root_Anker=Anker"));
            // The restored employer shows its header fields, and in the overview's place why it is not there.
            EXPECT_EQ(kpw::DataSetBomen::sleutel(boom()->currentItem()), QStringLiteral("Root_1"));
            EXPECT_FALSE(vind<QWidget>("ucgDetail")->isVisible());
            EXPECT_TRUE(vind<QWidget>("lblGeenOverzicht")->isVisible());
            QString overzicht = QStringLiteral("Het overzicht van deze inhoudingsplichtige kan niet worden gemaakt.\nDe "
                                               "gegevens kunnen niet worden opgeslagen in de database KPWXAS.mdb: ")
                              + g.oorzaak(QStringLiteral("kies de inhoudingsplichtige daarna opnieuw"));
            EXPECT_EQ(vind<QLabel>("lblGeenOverzicht")->text().toStdString(),
                      overzicht.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString());
            venster()->resize(1100, 750);
            QApplication::processEvents();
            bewaarSchermafdruk(*venster(), QStringLiteral("geen-overzicht-%1.png")
                                               .arg(QString::fromLatin1(g.naam).replace(QLatin1Char(' '), QLatin1Char('-'))));
            EXPECT_TRUE(vind<QWidget>("lblGeenOverzicht")->isVisible());

            // The payments of a wage component, and a selection of them by the first one's name.
            m_meldingen.clear();
            boom()->setCurrentItem(
                gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS, QStringLiteral("Looncomponent_2")));
            QApplication::processEvents();
            auto* verkenner = vind<kpw::ucVerkenner>("ucVerkenner1");
            ASSERT_NE(verkenner, nullptr);
            const auto model = [](kpw::ucGrid* grid) { return qobject_cast<kpw::GridModel*>(grid->GridObject()->model()); };
            ASSERT_NE(model(verkenner->ucLCDV()), nullptr);
            for (int dv = 0; (!model(verkenner->ucUitbetaling()) || model(verkenner->ucUitbetaling())->rowCount() < 2)
                             && dv < model(verkenner->ucLCDV())->rowCount();
                 ++dv) {
                verkenner->ucLCDV()->GridObject()->setCurrentIndex(
                    model(verkenner->ucLCDV())->index(dv, verkenner->ucLCDV()->VerborgenKolommen()));
                QApplication::processEvents();
            }
            const long alle = verkenner->Recordset().RecordCount();
            ASSERT_GT(alle, 1);
            kpw::GridModel* betalingen = model(verkenner->ucUitbetaling());
            const int naamKolom = betalingen->kolomVan(QStringLiteral("Naam"));
            ASSERT_GE(naamKolom, 0);
            const QString eerste = betalingen->data(betalingen->index(0, naamKolom)).toString();
            kiesBijSelectie(QStringLiteral("Naam"), eerste);
            vind<QPushButton>("knpNieuweSelectie")->click();
            EXPECT_EQ(m_meldingen.count(), 0) << meldingTeksten();
            const long gekozen = verkenner->Recordset().RecordCount();
            EXPECT_GT(gekozen, 0);
            EXPECT_LT(gekozen, alle);
            betalingen = model(verkenner->ucUitbetaling());
            for (int rij = 0; rij < betalingen->rowCount(); ++rij)
                EXPECT_EQ(betalingen->data(betalingen->index(rij, naamKolom)).toString(), eerste);

            // The ledger data set's rows, every one of them, to the clipboard.
            vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(kpw::DataSetBomen::kTabXAF);
            klik(kpw::DataSetBomen::kTabXAF, "Mutaties_Anker");
            m_meldingen.clear();
            QApplication::clipboard()->clear();
            QTimer::singleShot(0, [] {
                QWidget* dlg = QApplication::activeModalWidget();
                ASSERT_NE(dlg, nullptr);
                dlg->findChild<QPushButton*>(QStringLiteral("knpOK"))->click();
                // One that failed stays open for another try.
                if (dlg->isVisible())
                    dlg->close();
            });
            vind<QPushButton>("knpExporteren")->click();
            EXPECT_EQ(meldingTeksten(), "Gegevens zijn op het klembord gezet.");
            const QString tekst = QApplication::clipboard()->text();
            const qsizetype kop = tekst.indexOf(QStringLiteral("\r\n\r\n"));
            ASSERT_GT(kop, 0) << tekst.left(200).toStdString();
            // The field names and one line per row.
            EXPECT_EQ(tekst.mid(kop + 4).count(QStringLiteral("\r\n")), mutaties + 1);

            // An import of the type into its database refuses with the cause.
            const auto importWeigert = [&](int type, const QString& bestand, const QString& database) {
                m_meldingen.clear();
                metDialoog([&](kpw::dlg_ImportExport& dlg) {
                    vulIn(dlg, type, bestand, QStringLiteral("Nieuw"));
                    knop(dlg, "knpImpVerder");
                    if (dlg.isVisible())
                        knop(dlg, "knpImpAnnuleren");
                });
                EXPECT_EQ(meldingTeksten(),
                          (QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database ") + database
                           + QStringLiteral(": ") + g.oorzaak(QStringLiteral("importeer het bestand opnieuw"))
                           + QStringLiteral("\r\nEr is niets van dit bestand ingelezen."))
                              .toStdString());
            };
            // A ledger import and the ledger data set's deletion refuse with the cause.
            importWeigert(1, QStringLiteral("anker.xaf"), QStringLiteral("KPW.mdb"));
            klik(kpw::DataSetBomen::kTabXAF, "Root_Anker");
            m_meldingen.clear();
            m_meldingen.queueAnswer(ui::Answer::Ok);
            vind<QAction>("knp_Verwijderen")->trigger();
            EXPECT_EQ(m_meldingen.last().text.toStdString(),
                      (QStringLiteral("Er treedt een fout bij het verwijderen van tabel Anker\r\nDe gegevens kunnen niet "
                                      "worden opgeslagen in de database KPW.mdb: ")
                       + g.oorzaak(QStringLiteral("verwijder de gegevens daarna opnieuw"))
                       + QStringLiteral("\r\nEr is niets verwijderd."))
                          .toStdString());
            EXPECT_EQ(sleutels(gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAF)).value(0),
                      QStringLiteral("Root_Anker=Anker"));

            // An employer's deletion and a payroll import as well.
            vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(kpw::DataSetBomen::kTabXAS);
            boom()->setCurrentItem(gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS, QStringLiteral("Root_1")));
            m_meldingen.clear();
            m_meldingen.queueAnswer(ui::Answer::Ok);
            vind<QAction>("knp_Verwijderen")->trigger();
            const QString geweigerd = m_meldingen.last().text;
            const QString verwacht = QStringLiteral("Verwijderen van deze inhoudingsplichtige is mislukt!\r\nDe gegevens "
                                                    "kunnen niet worden opgeslagen in de database KPWXAS.mdb: ")
                                   + g.oorzaak(QStringLiteral("verwijder de inhoudingsplichtige daarna opnieuw"));
            EXPECT_TRUE(geweigerd.startsWith(verwacht)) << geweigerd.toStdString();
            EXPECT_TRUE(geweigerd.endsWith(QStringLiteral("\r\nEr is niets verwijderd."))) << geweigerd.toStdString();
            EXPECT_EQ(werkgevers(), (QStringList{"Root_1", "Root_2"}));

            importWeigert(2, QStringLiteral("werkgever_zes_werknemers.xas"), QStringLiteral("KPWXAS.mdb"));
            EXPECT_EQ(werkgevers(), (QStringList{"Root_1", "Root_2"}));
            sluit();
            m_app.reset();
        }
        EXPECT_TRUE(bestandenVan(dataMap()) == voor) << "the folder changed";
        EXPECT_EQ(schema("_qs_BetalingVolgorde"), "");
        for (const QString& log : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile::remove(QString::fromStdString(loonPad()) + log);
            QFile::remove(QString::fromStdString(grootboekPad()) + log);
        }
    }
}

// On a disk with room for the folder and a few pages, the payroll database cannot take what the
// template gained: the start says so once and reads it as it is. A deletion of an employer then
// refuses with the room it needs and deletes nothing; with room given back in the same session
// the deletion is done, the other employer's rows unchanged, and an import numbers its payments.
TEST_F(EarlierVersionTest, AnUpgradeRefusedForRoomKeepsTheWritesHonestAndRoomGivenBackLetsThemRun)
{
    // Held open here, the databases' shared-memory files stay and need no room.
    sqlite3* loon = nullptr;
    sqlite3* grootboek = nullptr;
    for (auto [pad, db] : {std::pair{loonPad(), &loon}, std::pair{grootboekPad(), &grootboek}}) {
        ASSERT_EQ(sqlite3_open_v2(pad.c_str(), db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(*db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    BeperkteSchijf schijf(dataMap().toStdString(), 8 * 1024);
    ASSERT_NE(start(), nullptr) << meldingTeksten();
    sqlite3_close(loon);
    sqlite3_close(grootboek);
    EXPECT_EQ(meldingTeksten(),
              QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database KPWXAS.mdb: er is geen ruimte "
                             "meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map %1 en start de applicatie "
                             "daarna opnieuw.")
                  .arg(dataMap())
                  .toStdString());
    EXPECT_EQ(werkgevers(), (QStringList{"Root_1", "Root_2"}));

    const WerkgeverRijen korf(loonPad(), 1);
    const auto korfVoor = korf.lees();
    boom()->setCurrentItem(gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS, QStringLiteral("Root_1")));
    m_meldingen.clear();
    m_meldingen.queueAnswer(ui::Answer::Ok);
    vind<QAction>("knp_Verwijderen")->trigger();
    ASSERT_EQ(m_meldingen.count(), 2) << meldingTeksten();
    const QString geweigerd = m_meldingen.last().text;
    EXPECT_TRUE(geweigerd.startsWith(
        QStringLiteral("Verwijderen van deze inhoudingsplichtige is mislukt!\r\nDe gegevens kunnen niet worden opgeslagen "
                       "in de database KPWXAS.mdb: er is geen ruimte meer op de schijf.\r\nMaak ruimte vrij op de schijf "
                       "van de map %1 en verwijder de inhoudingsplichtige daarna opnieuw.\r\nHet verwijderen heeft "
                       "ongeveer ")
            .arg(dataMap())))
        << geweigerd.toStdString();
    EXPECT_TRUE(geweigerd.endsWith(QStringLiteral(" MB vrije ruimte nodig.\r\nEr is niets verwijderd."))) << geweigerd.toStdString();
    EXPECT_TRUE(korf.lees() == korfVoor) << "rows of the employer went";
    EXPECT_EQ(werkgevers(), (QStringList{"Root_1", "Root_2"}));

    // With room the deletion first adds what the folder lacks, then deletes.
    schijf.zetVrij(std::int64_t(1) << 30);
    const WerkgeverRijen zes(loonPad(), 2);
    const auto zesVoor = zes.lees();
    m_meldingen.clear();
    m_meldingen.queueAnswer(ui::Answer::Ok);
    vind<QAction>("knp_Verwijderen")->trigger();
    EXPECT_EQ(m_meldingen.count(), 1) << meldingTeksten();
    EXPECT_EQ(schema("_qs_BetalingVolgorde"), "table");
    for (const auto& [tabel, rijen] : korf.lees())
        EXPECT_TRUE(rijen.isEmpty()) << tabel << ": " << rijen.size() << " rows of the deleted employer";
    const auto zesNa = zes.lees();
    for (const auto& [tabel, rijen] : zesVoor)
        EXPECT_TRUE(zesNa.count(tabel) == 1 && zesNa.at(tabel) == rijen) << tabel << ": the other employer's rows changed";
    EXPECT_EQ(werkgevers(), (QStringList{"Root_2"}));

    importeerZes();
}

} // namespace
} // namespace kpwtest
