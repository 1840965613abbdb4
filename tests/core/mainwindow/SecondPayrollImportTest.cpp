// A second payroll import while the first employer is on view, with more employees than a grid
// reads at once, so that the grid has not finished its rows when the import ends: the new
// employer is the one its node, the header panel, the overview and the explorer show, whether
// the import could store the employer's totals query or the disk refused that write; and a
// deletion afterwards removes exactly the employer its question names.
#include "ImportOmgeving.h"
#include "../../Schrijfbeperking.h"
#include "VolBijLoonStap.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "import/dlg_ImportExport.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/KnoppenPaneel.h"
#include "mainwindow/KopVelden.h"
#include "mainwindow/LabelParen.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTreeWidget>

#include <sqlite3.h>

#include <optional>
#include <tuple>

namespace kpwtest {
namespace {

// What is on view when the second import ends, and whether the disk refuses the write of the
// employer's totals query then. A grid reads its rows in blocks: the explorer's employee grid
// stops after the first block of 300 employees, the overview reads on to a few thousand rows.
struct Geval {
    const char* naam;
    bool verkenner;     // the first employer's explorer (else its overview, as after its import)
    int werknemers;
    bool vol;
};

const Geval kGevallen[] = {
    {"OverviewOnView", false, 5000, false},
    {"ExplorerOnView", true, 300, false},
    {"ExplorerOnViewDiskFullAtTheQuery", true, 300, true},
};

// Every row of every table of the payroll database, as its stored bytes, but the tables that
// the views and the pipeline rewrite as they work: what the program keeps of its employers.
QStringList inhoud(const std::string& pad)
{
    sqlite3* db = nullptr;
    QStringList uit;
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return {QStringLiteral("niet te openen")};
    QStringList tabellen;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "AND name NOT LIKE '\\_kpw\\_%' ESCAPE '\\' AND name NOT IN ('_qs_tempvls', 'qs_Bereken') "
                           "ORDER BY name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tabellen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& tabel : tabellen) {
        const QByteArray sql = "SELECT * FROM \"" + tabel.toUtf8() + "\" ORDER BY rowid";
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString rij = tabel;
            for (int k = 0; k < sqlite3_column_count(st); ++k) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, k));
                rij += QLatin1Char('|') + QString::number(sqlite3_column_type(st, k)) + QLatin1Char(':')
                     + QString::fromLatin1(QByteArray(bytes, sqlite3_column_bytes(st, k)).toHex());
            }
            uit << rij;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return uit;
}

// The rows that only one of the two contents holds, the first few of each side: empty when
// they are the same, row for row and byte for byte.
std::string verschil(const QStringList& voor, const QStringList& na)
{
    QStringList uit;
    for (const auto& [van, naar, teken] : {std::tuple{&voor, &na, "- "}, std::tuple{&na, &voor, "+ "}}) {
        int getoond = 0;
        for (const QString& rij : *van)
            if (!naar->contains(rij) && getoond++ < 5)
                uit << QLatin1String(teken) + rij.left(200);
    }
    if (uit.isEmpty() && voor != na)
        uit << QStringLiteral("the same rows in another order");
    return uit.join(QLatin1Char('\n')).toStdString();
}

long long getal(const std::string& pad, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    long long uit = -1;
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        uit = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return uit;
}

// The disk is full from the moment the payroll run hides its step line (the loader and the
// pipeline are done) until leeg(): the run's next write is the employer's totals query.
class VolNaPijplijn : public QObject {
public:
    explicit VolNaPijplijn(QLabel* stap) : m_stap(stap) { stap->installEventFilter(this); }
    void leeg() { m_vol.reset(); }
    bool gevuld() const { return m_gevuld; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == m_stap && event->type() == QEvent::Hide && !m_gevuld) {
            m_gevuld = true;
            m_vol.emplace();
        }
        return false;
    }

private:
    QLabel* m_stap;
    bool m_gevuld = false;
    std::optional<VolleSchijf> m_vol;
};

// Two payroll employers imported through the window, the first on view as the case says.
class TweedeLoonImport : public ImportOmgeving {
protected:
    QTreeWidget* boom() const { return gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAS); }
    QString gekozenSleutel() const { return kpw::DataSetBomen::sleutel(boom()->currentItem()); }
    kpw::ucVerkenner* verkenner() const { return vind<kpw::ucVerkenner>("ucVerkenner1"); }
    kpw::ucGrid* overzicht() const { return vind<kpw::ucGrid>("ucgDetail"); }

    void klik(const QString& sleutel)
    {
        QTreeWidgetItem* knoop = gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS, sleutel);
        ASSERT_NE(knoop, nullptr) << sleutel.toStdString();
        boom()->setCurrentItem(knoop);
        QApplication::processEvents();
    }

    // The fixture's employer as werkgever with its one employee written as many times as the
    // case asks, each under a name that starts with voorvoegsel.
    QString schrijfBestand(const QString& naam, const QByteArray& werkgever, const QByteArray& voorvoegsel) const
    {
        QFile bron(QStringLiteral(KPW_MAINWINDOW_FIXTURES "/voorbeeld.xas"));
        EXPECT_TRUE(bron.open(QIODevice::ReadOnly));
        QByteArray tekst = bron.readAll();
        tekst.replace("Bakkerij M\xc3\xbcller &amp; Zn", werkgever);
        const qsizetype begin = tekst.indexOf("  <wrknmr>");
        const QByteArray werknemer = tekst.mid(begin, tekst.indexOf("</Message>") - begin);
        QByteArray uit = tekst.left(begin);
        for (int i = 0; i < m_geval.werknemers; ++i)
            uit += QByteArray(werknemer).replace("<signnm>Visser</signnm>",
                                                  "<signnm>" + voorvoegsel + QByteArray::number(1000 + i) + "</signnm>");
        uit += "</Message>\n";
        QFile doel(m_dossier + QLatin1Char('/') + naam);
        EXPECT_TRUE(doel.open(QIODevice::WriteOnly));
        doel.write(uit);
        return naam;
    }

    // Imports the file as naam; with vol, the disk is full from the employer's totals query on,
    // until m_schijf->leeg().
    void importeerLoon(const QString& bestand, const QString& naam, bool vol)
    {
        if (vol)
            m_schijf.emplace(gebied<kpw::KnoppenPaneel>().lblXASMelding());
        importeer(2, bestand, naam);
        if (vol) {
            ASSERT_TRUE(m_schijf->gevuld());
        }
    }

    long long hoogsteWerkgever() const
    {
        return getal(loonPad(), "SELECT max(InhoudingsPlichtigeId) FROM qs_InhoudingsPlichtige");
    }

    // The text of the first shown row of the grid in the column of that caption.
    static QString eersteWaarde(QTableView* view, const QString& kolom, int rij = 0)
    {
        const QAbstractItemModel* m = view->model();
        for (int k = 0; m != nullptr && k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString() == kolom)
                return m->index(rij, k).data().toString();
        return {};
    }

    QString panelWaarde(const QString& naam) const
    {
        const kpw::LabelParen& paren = gebied<kpw::KopVelden>().paren();
        for (int i = 1; i < paren.aantal(); ++i)
            if (paren.naam(i)->text() == naam)
                return paren.waarde(i)->text();
        return {};
    }

    std::string geenRuimte() const
    {
        return QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database KPWXAS.mdb: er is geen ruimte "
                              "meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map %1 en kies de "
                              "inhoudingsplichtige daarna opnieuw.")
            .arg(dataMap())
            .toStdString();
    }

    // The first employer imported and on view: its overview, as the import left it, or its
    // employees in the explorer.
    void eersteWerkgeverInBeeld()
    {
        ASSERT_NE(start(), nullptr);
        importeer(2, schrijfBestand(QStringLiteral("eerste.xas"), "Bakkerij De Korf", "Bakker"), QStringLiteral("G1"));
        ASSERT_EQ(teksten(), "");
        m_g1 = hoogsteWerkgever();
        if (!m_geval.verkenner) {
            ASSERT_TRUE(overzicht()->isVisible());
            return;
        }
        klik(QStringLiteral("Werknemer_%1").arg(m_g1));
        ASSERT_TRUE(verkenner()->isVisible());
        ASSERT_EQ(eersteWaarde(verkenner()->WerknemerGridObject(), QStringLiteral("Naam")).left(6).toStdString(), "Bakker");
    }

    // The texts of the message boxes shown, one a line, but the warning about the codes that
    // the payroll database does not know, which every import of the fixture gives.
    std::string teksten() const
    {
        QStringList uit;
        for (const ui::MessageBoxRequest& m : m_meldingen.messages())
            if (!m.text.startsWith(QStringLiteral("Tijdens het inlezen zijn de volgende fouten gevonden:")))
                uit << m.text;
        return uit.join(QLatin1Char('\n')).toStdString();
    }

    Geval m_geval = kGevallen[1];
    long long m_g1 = 0;
    std::optional<VolNaPijplijn> m_schijf;
};

class SecondPayrollImportTest : public TweedeLoonImport, public ::testing::WithParamInterface<Geval> {
protected:
    void SetUp() override
    {
        TweedeLoonImport::SetUp();
        m_geval = GetParam();
    }
};

// The employer's own node, panel, overview and explorer after the import, and no failure told.
// When the disk is full from the query's write on, that is told once, however often an
// employer is shown before there is room again; then the overview shows.
TEST_P(SecondPayrollImportTest, TheNewEmployerIsShownWhateverWasOnView)
{
    const bool vol = GetParam().vol;
    eersteWerkgeverInBeeld();
    importeerLoon(schrijfBestand(QStringLiteral("tweede.xas"), "Garage Jansen", "Monteur"), QStringLiteral("G2"), vol);
    const long long g2 = hoogsteWerkgever();
    ASSERT_GT(g2, m_g1);
    EXPECT_EQ(teksten(), vol ? geenRuimte() : "");
    EXPECT_EQ(gekozenSleutel().toStdString(), QStringLiteral("Root_%1").arg(g2).toStdString());
    EXPECT_EQ(boom()->currentItem()->text(0).toStdString(), "G2");
    EXPECT_EQ(kpw::gInhoudingsplichtigeId, g2);
    EXPECT_EQ(panelWaarde(QStringLiteral("Naam")).toStdString(), "Garage Jansen");
    if (vol) {
        // No overview without the employer's query, which there was no room to store.
        EXPECT_FALSE(overzicht()->isVisible());
        m_schijf->leeg();
        schermafdruk(QStringLiteral("tweede_import_%1.png").arg(QString::fromLatin1(GetParam().naam)));
        {
            VolleSchijf nogVol;
            klik(QStringLiteral("Root_%1").arg(m_g1));
            EXPECT_EQ(panelWaarde(QStringLiteral("Naam")).toStdString(), "Bakkerij De Korf");
            EXPECT_TRUE(boom()->isEnabled());
        }
        klik(QStringLiteral("Root_%1").arg(g2));
    } else {
        schermafdruk(QStringLiteral("tweede_import_%1.png").arg(QString::fromLatin1(GetParam().naam)));
    }
    ASSERT_TRUE(overzicht()->isVisible());
    EXPECT_EQ(eersteWaarde(overzicht()->GridObject(), QStringLiteral("Naam"), 0).toStdString(), "Totaal");
    EXPECT_EQ(eersteWaarde(overzicht()->GridObject(), QStringLiteral("Naam"), 1).toStdString(), "Monteur1000");

    klik(QStringLiteral("Werknemer_%1").arg(g2));
    ASSERT_TRUE(verkenner()->isVisible());
    EXPECT_EQ(verkenner()->werkgever(), g2);
    EXPECT_EQ(eersteWaarde(verkenner()->WerknemerGridObject(), QStringLiteral("Naam")).toStdString(), "Monteur1000");
    klik(QStringLiteral("Root_%1").arg(m_g1));
    EXPECT_EQ(eersteWaarde(overzicht()->GridObject(), QStringLiteral("Naam"), 1).toStdString(), "Bakker1000");
    EXPECT_EQ(teksten(), vol ? geenRuimte() : "");
}

// The same file imported twice, as the auditor did: deleting the second removes it and
// nothing of the first, byte for byte.
TEST_P(SecondPayrollImportTest, DeletingTheSecondEmployerRemovesExactlyIt)
{
    const bool vol = GetParam().vol;
    eersteWerkgeverInBeeld();
    const QStringList eerste = inhoud(loonPad());
    importeerLoon(QStringLiteral("eerste.xas"), QStringLiteral("G2"), vol);
    if (m_schijf)
        m_schijf->leeg();
    const long long g2 = hoogsteWerkgever();
    ASSERT_GT(g2, m_g1);
    ASSERT_EQ(getal(loonPad(), "SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = " + std::to_string(g2)),
              GetParam().werknemers);

    // The root the auditor sees as G2.
    const QList<QTreeWidgetItem*> g2Knopen = boom()->findItems(QStringLiteral("G2"), Qt::MatchExactly);
    ASSERT_EQ(g2Knopen.size(), 1);
    boom()->setCurrentItem(g2Knopen.front());
    QApplication::processEvents();
    m_meldingen.clear();
    vind<QAction>("knp_Verwijderen")->trigger();
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Weet u zeker dat u G2 wilt verwijderen?");
    EXPECT_EQ(getal(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige WHERE InhoudingsPlichtigeId = "
                                   + std::to_string(g2)),
              0);
    EXPECT_EQ(verschil(eerste, inhoud(loonPad())), "");
    EXPECT_EQ(sleutels(boom()), (QStringList{QStringLiteral("Root_%1=G1").arg(m_g1),
                                             QStringLiteral("  Looncomponent_%1=Looncomponent").arg(m_g1),
                                             QStringLiteral("  Werknemer_%1=Werknemer").arg(m_g1)}));
}

// A payroll run that the disk stopped in its pipeline, after the loader wrote the employer on a
// connection of its own, while the first employer's explorer had not read all its rows: once
// there is room, the first employer shows and goes on a deletion without any further message.
using FailedPayrollImportTest = TweedeLoonImport;

TEST_F(FailedPayrollImportTest, TheEmployerOnViewStaysUsable)
{
    eersteWerkgeverInBeeld();
    const QString bestand = schrijfBestand(QStringLiteral("tweede.xas"), "Garage Jansen", "Monteur");
    VolBijLoonStap vol(gebied<kpw::KnoppenPaneel>().lblXASMelding(), QStringLiteral("Uitvoeren van bewerkingen"));
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, 2, bestand, QStringLiteral("G2"));
        knop(dlg, "knpImpVerder");
        vol.leeg();
        if (dlg.isVisible())
            knop(dlg, "knpImpAnnuleren");
    });
    ASSERT_TRUE(vol.gevuld());
    m_meldingen.clear();

    klik(QStringLiteral("Root_%1").arg(m_g1));
    ASSERT_TRUE(overzicht()->isVisible());
    EXPECT_EQ(eersteWaarde(overzicht()->GridObject(), QStringLiteral("Naam"), 1).toStdString(), "Bakker1000");
    klik(QStringLiteral("Werknemer_%1").arg(m_g1));
    EXPECT_EQ(eersteWaarde(verkenner()->WerknemerGridObject(), QStringLiteral("Naam")).toStdString(), "Bakker1000");
    EXPECT_EQ(teksten(), "");

    klik(QStringLiteral("Root_%1").arg(m_g1));
    vind<QAction>("knp_Verwijderen")->trigger();
    EXPECT_EQ(teksten(), "Weet u zeker dat u G1 wilt verwijderen?");
    EXPECT_EQ(getal(loonPad(), "SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = " + std::to_string(m_g1)), 0);
}

// A nearly full disk while an employer is chosen and deleted: its overview cannot be rebuilt
// and its rows cannot be deleted. Each says so once, in the words for a full disk with the
// remedy that fits; the overview shows no figures rather than old ones, and both databases keep
// every row. With room again the employer shows without a word.
using NearlyFullDiskTest = TweedeLoonImport;

TEST_F(NearlyFullDiskTest, ChoosingAndDeletingAnEmployerNameTheRoomOnceAndChangeNothing)
{
    eersteWerkgeverInBeeld();
    kpw::GedeeldeVerbinding::instantie().laatLezersLos();
    for (const std::string& pad : {loonPad(), grootboekPad()})
        ASSERT_EQ(legLogLeeg(pad), 0u) << pad;
    const QStringList loonVoor = inhoud(loonPad());
    const QStringList grootboekVoor = inhoud(grootboekPad());
    const QString root = QStringLiteral("Root_%1").arg(m_g1);
    const QString werknemers = QStringLiteral("Werknemer_%1").arg(m_g1);
    m_meldingen.clear();
    {
        // Room for the log's header and ten pages. The file size limit that stands for it
        // would keep the log from being emptied into the database's own pages as well, which a
        // real disk allows: it is lifted for that between the clicks.
        std::optional<VolleSchijf> vol;
        for (int keer = 0; keer < 2; ++keer) {
            klik(werknemers);
            vol.emplace(32 + 10 * (24 + 4096));
            klik(root);
            EXPECT_FALSE(overzicht()->isVisible()) << keer;
            vol.reset();
            kpw::GedeeldeVerbinding::instantie().laatLezersLos();
            EXPECT_EQ(legLogLeeg(loonPad()), 0u) << keer;
        }
        vol.emplace(32 + 10 * (24 + 4096));
        vind<QAction>("knp_Verwijderen")->trigger();
    }
    const std::string verwijderen =
        QStringLiteral("Verwijderen van deze inhoudingsplichtige is mislukt!\r\nDe gegevens kunnen niet worden opgeslagen "
                       "in de database KPWXAS.mdb: er is geen ruimte meer op de schijf.\r\nMaak ruimte vrij op de schijf "
                       "van de map %1 en verwijder de inhoudingsplichtige daarna opnieuw.\r\nHet verwijderen heeft ongeveer 1 MB "
                       "vrije ruimte nodig.\r\nEr is niets verwijderd.")
            .arg(dataMap())
            .toStdString();
    EXPECT_EQ(teksten(), geenRuimte() + "\nWeet u zeker dat u G1 wilt verwijderen?\n" + verwijderen);
    EXPECT_EQ(verschil(loonVoor, inhoud(loonPad())), "");
    EXPECT_EQ(verschil(grootboekVoor, inhoud(grootboekPad())), "");
    EXPECT_EQ(boom()->topLevelItemCount(), 1);

    m_meldingen.clear();
    klik(werknemers);
    klik(root);
    EXPECT_TRUE(overzicht()->isVisible());
    EXPECT_EQ(eersteWaarde(overzicht()->GridObject(), QStringLiteral("Naam"), 1).left(6).toStdString(), "Bakker");
    EXPECT_EQ(teksten(), "");
}

INSTANTIATE_TEST_SUITE_P(SecondImport, SecondPayrollImportTest, ::testing::ValuesIn(kGevallen),
                         [](const ::testing::TestParamInfo<Geval>& info) { return std::string(info.param.naam); });

} // namespace
} // namespace kpwtest
