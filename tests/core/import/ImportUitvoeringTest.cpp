// The three import runs without the dialog, on working databases in a temporary data folder:
// what each leaves in the database, what it shows on the progress display, and the shared
// connection, which the ledger XML run closes for its loader and opens again.
#include "ImportUitvoering.h"
#include "../../Schrijfbeperking.h"

#include "Algemeen.h"
#include "DataSetTabellen.h"
#include "GedeeldeVerbinding.h"
#include "ImportTestHulp.h"
#include "ImportVoortgang.h"
#include "OpenFoutMelding.h"
#include "OpenTabDatabase.h"
#include "TestStructuurDatabase.h"
#include "VerzamelLoonstaatQuery.h"

#include "ui/MessageRecorder.h"

#include <dao/Cursor.h>

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

using namespace kpw;

namespace {

// Every call of a run on the progress display, in order, with the count calls folded into one.
class VoortgangLog : public ImportVoortgang {
public:
    void toonPaneel() override { voegToe(QStringLiteral("paneel")); }
    void toonRegelTekst(const QString& tekst) override { voegToe(QStringLiteral("regel:") + tekst); }
    void toonRegelAantal(int) override { voegToe(QStringLiteral("aantal")); }
    void verbergRegels() override { voegToe(QStringLiteral("regels weg")); }
    void toonWachten(bool zichtbaar) override { voegToe(zichtbaar ? QStringLiteral("wachten") : QStringLiteral("wachten weg")); }
    void toonLoonStap(const QString& tekst) override { voegToe(QStringLiteral("loonstap:") + tekst.section(QLatin1Char('\r'), 0, 0)); }
    void verbergLoonStap() override { voegToe(QStringLiteral("loonstap weg")); }

    QStringList stappen;

private:
    void voegToe(const QString& stap)
    {
        if (stappen.isEmpty() || stappen.last() != stap)
            stappen << stap;
    }
};

class ImportUitvoeringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dossier = maakImportOmgeving(m_map);
    }

    void TearDown() override
    {
        ZetStructuurPad({});
        importOmgevingWeg();
        gInhoudingsplichtigeId = 0;
    }

    std::string pad(const char* bestand) const { return m_dossier + "/" + bestand; }

    TijdelijkeMap m_map;
    std::string m_dossier;
    VoortgangLog m_voortgang;
    ImportUitvoering m_uitvoering{GedeeldeVerbinding::instantie(), &m_voortgang};
    ui::MessageRecorder m_meldingen;
};

TEST_F(ImportUitvoeringTest, FlatLedgerFileBecomesADataSetWithItsCountShown)
{
    ASSERT_TRUE(OpenTabDatabase(0));
    const Fout fout = m_uitvoering.vulTabel("Zon", pad("voorbeeld.adf"));
    ASSERT_FALSE(fout.pending()) << fout.Description;
    EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT count(*) FROM Zon_Mutaties"), 4);
    EXPECT_EQ(tekst(*gDatabase, "SELECT Type FROM Zon_vonkelier"), "ADF");
    EXPECT_EQ(m_voortgang.stappen,
              (QStringList{"paneel", "regel:Het aantal ingelezen regels: ", "wachten", "aantal", "regels weg", "wachten weg"}));
    EXPECT_EQ(m_meldingen.count(), 0);
}

// The loader writes the file on its own connection: the shared one is announced closed before
// it runs and is open on the ledger database again afterwards, whatever the outcome.
TEST_F(ImportUitvoeringTest, LedgerXmlRunClosesTheConnectionForItsLoaderAndOpensItAgain)
{
    const struct {
        const char* bestand;
        const char* naam;
        bool ongeldig;
    } gevallen[] = {{"voorbeeld.xaf", "Anker", false}, {"kapot.xaf", "Kapot", true}};
    for (const auto& geval : gevallen) {
        ASSERT_TRUE(OpenTabDatabase(1));
        const std::string grootboek = kpw::GedeeldeVerbinding::instantie().bestand();
        QSignalSpy aankondigingen(&GedeeldeVerbinding::instantie(), &GedeeldeVerbinding::sluitWeldra);
        m_voortgang.stappen.clear();
        const Fout fout = m_uitvoering.LeesXML(geval.naam, "XAF", pad(geval.bestand));
        EXPECT_FALSE(fout.pending()) << geval.bestand << ": " << fout.Description;
        EXPECT_EQ(m_uitvoering.bestandOngeldig(), geval.ongeldig) << geval.bestand;
        ASSERT_EQ(aankondigingen.count(), 1) << geval.bestand;
        EXPECT_EQ(aankondigingen.at(0).at(0).toString().toStdString(), grootboek);
        ASSERT_TRUE(GedeeldeVerbinding::instantie().isOpenOp(grootboek)) << geval.bestand;
        // A rejected file's tables stay for the caller to remove; until then they have no
        // file-type row, so nothing of them looks imported.
        EXPECT_FALSE(DataSetTabellen(*gDatabase, geval.naam).empty()) << geval.bestand;
        EXPECT_EQ(IsOnvoltooideImport(*gDatabase, geval.naam), geval.ongeldig) << geval.bestand;
        EXPECT_EQ(m_voortgang.stappen,
                  (QStringList{"paneel", "regel:Een ogenblik geduld a.u.b.", "wachten", "wachten weg"}));
    }
    EXPECT_EQ(tekst(*gDatabase, "SELECT companyName FROM Anker_header"), "Caf\xC3\xA9 Het Anker");
    EXPECT_EQ(m_meldingen.count(), 0);
}

// A failure once the run has started (here: no structure database) is returned, leaves no
// tables and the connection open; the messages are the caller's.
TEST_F(ImportUitvoeringTest, LedgerRunsReturnALateFailureAndLeaveNoTables)
{
    for (const int tab : {0, 1}) {
        ASSERT_TRUE(OpenTabDatabase(static_cast<std::int16_t>(tab)));
        ZetStructuurPad(m_map.pad("ontbreekt.001"));
        const Fout fout = tab == 0 ? m_uitvoering.vulTabel("Zon", pad("voorbeeld.adf"))
                                   : m_uitvoering.LeesXML("Anker", "XAF", pad("voorbeeld.xaf"));
        ZetStructuurPad({});
        EXPECT_TRUE(fout.pending()) << tab;
        ASSERT_TRUE(gDatabase && gDatabase->IsOpen()) << tab;
        EXPECT_TRUE(DataSetTabellen(*gDatabase, tab == 0 ? "Zon" : "Anker").empty()) << tab;
        EXPECT_EQ(m_meldingen.count(), 0) << tab;
    }
    // Without a shared connection nothing runs.
    GedeeldeVerbinding::instantie().sluit();
    EXPECT_EQ(m_uitvoering.vulTabel("Zon", pad("voorbeeld.adf")).Number, dao::errNotOpen);
    EXPECT_EQ(m_uitvoering.LeesXML("Anker", "XAF", pad("voorbeeld.xaf")).Number, dao::errNotOpen);
}

TEST_F(ImportUitvoeringTest, PayrollRunAddsTheEmployerOrReturnsTheFailureItShowed)
{
    // A message without employer: the loader refuses it and says why.
    std::ofstream(pad("fout.xas")) << "<?xml version=\"1.0\"?>\n<Message><bralg><brcd>LH010</brcd></bralg></Message>\n";
    ASSERT_TRUE(OpenTabDatabase(2));
    const double werkgevers = getal(*gDatabase, "SELECT count(*) FROM qs_InhoudingsPlichtige");
    const Fout geweigerd = m_uitvoering.LeesXASBestand("Onderzoek1", pad("fout.xas"));
    EXPECT_TRUE(geweigerd.pending());
    EXPECT_NE(geweigerd.Number, ImportUitvoering::kLoonOnderbroken);
    ASSERT_GT(m_meldingen.count(), 0);
    EXPECT_TRUE(m_meldingen.last().text.startsWith("Foutnummer: ")) << m_meldingen.last().text.toStdString();
    EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT count(*) FROM qs_InhoudingsPlichtige"), werkgevers);

    m_voortgang.stappen.clear();
    gInhoudingsplichtigeId = 5;
    const Fout fout = m_uitvoering.LeesXASBestand("Onderzoek1", pad("voorbeeld.xas"));
    ASSERT_FALSE(fout.pending()) << fout.Description;
    EXPECT_DOUBLE_EQ(getal(*gDatabase, "SELECT count(*) FROM qs_InhoudingsPlichtige"), werkgevers + 1);
    EXPECT_EQ(gInhoudingsplichtigeId, 0);
    // The new employer's totals query came with the run.
    const auto werkgever = static_cast<std::int32_t>(getal(*gDatabase, "SELECT max(InhoudingsPlichtigeId) FROM qs_InhoudingsPlichtige"));
    const auto query = gDatabase->QueryDefs().Item("q_tempverzamelloonstaat");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->SQL(), VerzamelLoonstaatSql(werkgever));
    ASSERT_GE(m_voortgang.stappen.size(), 4);
    EXPECT_EQ(m_voortgang.stappen.mid(0, 3),
              (QStringList{"paneel", "wachten", "loonstap:Inlezen van de XML gegevens. Dit kan enige tijd in beslag nemen"}));
    EXPECT_EQ(m_voortgang.stappen.mid(m_voortgang.stappen.size() - 2), (QStringList{"wachten weg", "loonstap weg"}));
}

// The end of a payroll run while a reader of the shared connection has not finished its rows
// (a grid shows only what it has read) and the employer was written on another connection, as
// the loader and the pipeline write: the reader lets go, and the run takes the new employer.
TEST_F(ImportUitvoeringTest, PayrollEndTakesTheEmployerWrittenBesideAnUnfinishedReader)
{
    ASSERT_TRUE(OpenTabDatabase(2));
    ASSERT_TRUE(gDatabase->Execute("INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, NaamBeoordeling) "
                                   "VALUES(1, 'G1'), (2, 'G1b')"));
    std::unique_ptr<dao::Cursor> lezer = dao::Cursor::Open(gDatabase, "SELECT * FROM qs_InhoudingsPlichtige");
    ASSERT_TRUE(lezer);
    std::vector<dao::Value> rij;
    ASSERT_EQ(lezer->Fetch(1, rij), 1);
    // As the borrowers of the connection do.
    QObject lener;
    QObject::connect(&GedeeldeVerbinding::instantie(), &GedeeldeVerbinding::sluitWeldra, &lener, [&] { lezer.reset(); });

    sqlite3* ernaast = nullptr;
    ASSERT_EQ(sqlite3_open(gDatabase->Name().c_str(), &ernaast), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(ernaast, "INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, NaamBeoordeling) "
                                    "VALUES(3, 'G2')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(ernaast);

    EXPECT_EQ(m_uitvoering.rondLoonAf(), 3);
    EXPECT_FALSE(lezer);
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_EQ(gInhoudingsplichtigeId, 3);
}

// A disk without room for the totals query is told once, whichever employer is shown next. The
// query stored is only the overview's first step: what was told stays told until a write into
// the payroll database stands (the overview's, say); a later refusal is told again then.
TEST_F(ImportUitvoeringTest, ARefusedTotalsQueryIsToldOnceUntilAWriteStandsAgain)
{
    ASSERT_TRUE(OpenTabDatabase(2));
    const QString geenRuimte = QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database KPWXAS.mdb: er is geen "
                                              "ruimte meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map %1 en "
                                              "kies de inhoudingsplichtige daarna opnieuw.")
                                   .arg(QString::fromStdString(gDataPad));
    const struct {
        bool vol;
        std::int32_t id;
        bool gelukt;
        int meldingen;      // shown so far
    } stappen[] = {
        {true, 1, false, 1}, {true, 2, false, 1}, {false, 2, true, 1}, {false, 1, true, 1},
        {true, 2, false, 1}, {false, 2, true, 1}, {true, 1, false, 2},
    };
    for (const auto& stap : stappen) {
        SCOPED_TRACE(testing::Message() << stap.id << (stap.vol ? " vol" : ""));
        // The overview of the step before stood.
        if (&stap == &stappen[6])
            EenmaligeOpslagFout(kLoonDatabase, {}).gelukt();
        std::optional<kpwtest::VolleSchijf> vol;
        if (stap.vol)
            vol.emplace();
        EXPECT_EQ(MaakVerzamelLoonstaatQuery(gDatabase.get(), stap.id), stap.gelukt);
        vol.reset();
        ASSERT_EQ(m_meldingen.count(), stap.meldingen);
        EXPECT_EQ(m_meldingen.last().text, geenRuimte);
        EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
        EXPECT_EQ(gInhoudingsplichtigeId, stap.id);
        if (stap.gelukt) {
            EXPECT_EQ(gDatabase->QueryDefs().Item("q_tempverzamelloonstaat")->SQL(), VerzamelLoonstaatSql(stap.id));
        }
    }
}

// A disk that fills while the totals query is replaced, at every size from no room to enough:
// the query is there after every try, with the old definition or the new one.
TEST_F(ImportUitvoeringTest, AFullDiskAtTheTotalsQuerysReplacementLeavesTheOldDefinition)
{
    ASSERT_TRUE(OpenTabDatabase(2));
    ASSERT_TRUE(SchrijfVerzamelLoonstaatQuery(*gDatabase, 1)) << dao::LastError().Description;
    std::string voor = VerzamelLoonstaatSql(1);
    const std::string log = gDatabase->Name() + "-wal";
    int geweigerd = 0;
    for (int kb = 0; kb <= 48; ++kb) {
        SCOPED_TRACE(kb);
        const std::int32_t id = 2 + kb % 2;
        bool gelukt = false;
        {
            std::error_code geen;
            const std::uintmax_t grootte = std::filesystem::file_size(log, geen);
            const kpwtest::VolleSchijf vol((geen ? 0 : grootte) + kb * 1024);
            gelukt = SchrijfVerzamelLoonstaatQuery(*gDatabase, id);
        }
        geweigerd += gelukt ? 0 : 1;
        const auto query = gDatabase->QueryDefs().Item("q_tempverzamelloonstaat");
        ASSERT_TRUE(query) << "the query is gone";
        EXPECT_EQ(query->SQL(), gelukt ? VerzamelLoonstaatSql(id) : voor);
        voor = query->SQL();
    }
    EXPECT_GT(geweigerd, 0) << "the disk never refused";
}

} // namespace
