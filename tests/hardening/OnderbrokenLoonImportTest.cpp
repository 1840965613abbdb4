// A payroll import as the window runs it (the loader, the post-import pipeline and the totals
// query in one joined transaction, the file out of its log meanwhile) killed in a child process
// at any moment: while the loader writes, right after the load, during the pipeline, halfway
// through the commit and at its last instant, right after it and while the file goes back into
// its log. The program's next open of the payroll database leaves no journal beside it, puts
// the file back into its log and finds it sound, holding exactly what it held before or exactly
// what an import that was not interrupted leaves; the earlier employer's overview is unchanged.
// Another program that tries to write the file during the run is refused, so nothing of it is
// found half applied after a kill in the commit.
#include "../AnderProgramma.h"
#include "AfbreekLaag.h"
#include "DatabaseInhoud.h"
#include "KindProces.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "ImportUitvoering.h"
#include "ImportVoortgang.h"
#include "LoonGenerator.h"
#include "OpenTabDatabase.h"
#include "VerzamelLoonstaatQuery.h"

#include "ui/MessageRecorder.h"

#include <dao/Dao.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kWerknemers = 2000;
// The commit is killed at this page write into the file: many pages written, most not.
constexpr int kCommitPagina = 1000;
// The open that plays a hot journal back is killed at this page it puts back.
constexpr int kHerstelPagina = 8;

enum class Punt {
    Geen, Laden, NaLaden, Nabewerking, AndereSchrijverEnCommitHalverwege, CommitHalverwege, CommitEinde, NaCommit,
    TerugInLog, NaTerugInLog,
};

const char* naam(Punt punt)
{
    switch (punt) {
    case Punt::Geen: return "not interrupted";
    case Punt::Laden: return "while the loader writes";
    case Punt::NaLaden: return "right after the load";
    case Punt::Nabewerking: return "during the post-import run";
    case Punt::AndereSchrijverEnCommitHalverwege:
        return "halfway through the commit, after another program tried to write the file";
    case Punt::CommitHalverwege: return "halfway through the commit";
    case Punt::CommitEinde: return "at the commit's last instant, its journal not yet deleted";
    case Punt::NaCommit: return "right after the commit";
    case Punt::TerugInLog: return "while the file goes back into its log";
    case Punt::NaTerugInLog: return "right after the file went back into its log";
    }
    return "?";
}

// The payroll step line of the child: the moments between the run's own steps, and where the
// engine's moments at and after the commit are armed (the pipeline's last step, after which
// nothing reaches the file before the commit).
class AfbreekVoortgang : public kpw::ImportVoortgang {
public:
    AfbreekVoortgang(Punt punt, std::string database) : m_punt(punt), m_database(std::move(database)) {}
    void toonPaneel() override {}
    void toonRegelTekst(const QString&) override {}
    void toonRegelAantal(int) override {}
    void verbergRegels() override {}
    void toonWachten(bool) override {}
    void verbergLoonStap() override {}
    void toonLoonStap(const QString& tekst) override
    {
        if (m_punt == Punt::Laden && tekst.startsWith(QStringLiteral("Opslaan werknemers 40 - 60 %")))
            sterf();
        if (m_punt == Punt::NaLaden && tekst.startsWith(QStringLiteral("Uitvoeren van bewerkingen")))
            sterf();
        if (!tekst.startsWith(QStringLiteral("Uitvoeren van tellingen")))
            return;
        switch (m_punt) {
        case Punt::Nabewerking: sterf();
        case Punt::AndereSchrijverEnCommitHalverwege: {
            // The write would change the schema and every employer's overview.
            const auto poging = kpwtest::schrijfAlsAnderProgramma(
                m_database, 100, "CREATE TABLE AnderProgramma (x); DELETE FROM qs_VerzamelLoonStaat");
            std::printf("another program's write: %s\n",
                        poging == kpwtest::AndereSchrijver::Geweigerd ? "refused"
                        : poging == kpwtest::AndereSchrijver::Geschreven ? "written" : "failed");
            std::fflush(stdout);
            doodBijCheckpoint(kCommitPagina);
            break;
        }
        case Punt::CommitHalverwege: doodBijCheckpoint(kCommitPagina); break;
        case Punt::CommitEinde: doodBijJournaalWeg(1); break;
        case Punt::NaCommit: doodNaJournaalWeg(1); break;
        case Punt::TerugInLog: doodBijJournaalWeg(2); break;
        case Punt::NaTerugInLog: doodNaJournaalWeg(2); break;
        default: break;
        }
    }

private:
    Punt m_punt;
    std::string m_database;
};

// The program's setting in the child: the data folder, the engine and the workspace.
void richtProgrammaIn(const std::string& dataMap)
{
    kpw::gDataPad = dataMap;
    kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    kpw::GedeeldeVerbinding::instantie().zetWorkspace(kpw::gDBEngine->CreateWorkspace("Algemeen", "admin", ""));
}

// In a child: the window's payroll run of bron as naam into the data folder's payroll
// database; 0 when it was imported without a box.
int importeer(const std::string& dataMap, const std::string& bron, const std::string& naam, Punt punt)
{
    installeerAfbreekLaag();
    const ui::MessageRecorder meldingen;
    richtProgrammaIn(dataMap);
    if (!kpw::ImportUitvoering::kiesDatabase(kpw::ImportUitvoering::kXas))
        return 10;
    AfbreekVoortgang voortgang(punt, dataMap + "/" + kpw::kLoonDatabase);
    kpw::ImportUitvoering run(kpw::GedeeldeVerbinding::instantie(), &voortgang);
    if (run.LeesXASBestand(naam, bron).pending())
        return 11;
    (void)run.rondLoonAf();
    kpw::GedeeldeVerbinding::instantie().sluitWorkspace();
    return meldingen.count() == 0 ? 0 : 12;
}

// In a child: the program's open of the payroll database at its next start; 0 when it opened
// without a box.
int openAlsProgramma(const std::string& dataMap)
{
    const ui::MessageRecorder meldingen;
    richtProgrammaIn(dataMap);
    if (!kpw::OpenTabDatabase(2))
        return 20;
    kpw::GedeeldeVerbinding::instantie().sluitWorkspace();
    return meldingen.count() == 0 ? 0 : 21;
}

// The journal mode the file's header records: 1 a rollback journal, 2 the write-ahead log.
int journaalModusInKop(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    char kop[20] = {};
    return in.read(kop, sizeof kop) ? kop[18] : -1;
}

enum class Journaal { Geen, Koud, Heet };

// A rollback journal beside the file is hot (the next open plays it back) once its header
// carries the journal's magic number, written when the commit has synchronised it.
Journaal journaal(const std::string& database)
{
    std::ifstream in(database + "-journal", std::ios::binary);
    if (!in)
        return Journaal::Geen;
    unsigned char magie[8] = {};
    in.read(reinterpret_cast<char*>(magie), sizeof magie);
    const unsigned char heet[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    return std::equal(magie, magie + 8, heet) ? Journaal::Heet : Journaal::Koud;
}

const char* naam(Journaal j)
{
    return j == Journaal::Geen ? "none" : j == Journaal::Koud ? "cold" : "hot";
}

// The rows of the employer's overview (every wage-statement total), as the window reads them.
std::vector<std::string> overzicht(const std::string& database, std::int32_t werkgever)
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Controle", "admin", "");
    auto db = ws->OpenDatabase(database, false, true);
    std::vector<std::string> rijen;
    auto rs = db ? db->OpenRecordset(kpw::VerzamelLoonstaatSql(werkgever), dao::dbOpenSnapshot) : nullptr;
    if (!rs) {
        ADD_FAILURE() << "overview unreadable: " << dao::LastError().Description;
        return rijen;
    }
    for (; !rs->IsEOF(); (void)rs->MoveNext()) {
        std::string rij;
        for (int k = 0; k < rs->FieldCount(); ++k) {
            const auto waarde = rs->GetValue(k);
            rij += (waarde && !waarde->IsNull() ? waarde->AsText() : "NULL") + "\x1F";
        }
        rijen.push_back(rij);
    }
    return rijen;
}

enum class Na { ZoalsVoor, Volledig };

struct Afbreekpunt {
    Punt punt;
    Na na;
    int kop;            // the journal mode in the file's header when the child died
    Journaal journaal;  // the rollback journal beside it then
    bool herstelOnderbroken = false;    // the next open is killed too while it plays the journal back
};

class OnderbrokenLoonImport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string sjabloon = (fs::temp_directory_path() / "kpw-loonimport-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sjabloon.data()), nullptr);
        s_map = sjabloon;
        fs::create_directories(s_map / "data");
        schrijfLoonbestand(pad("klein.xas"), LoonBestandOpties{.werknemers = 3});
        schrijfLoonbestand(pad("groot.xas"), LoonBestandOpties{.werknemers = kWerknemers});

        // The database as the program leaves it: an earlier employer, closed cleanly.
        ASSERT_EQ(voerUitInKind([] { return importeer(dataMap(), pad("klein.xas"), "Klein", Punt::Geen); }), 0);
        ASSERT_EQ(voerUitInKind([] { return openAlsProgramma(dataMap()); }), 0);
        ASSERT_FALSE(fs::exists(database() + "-wal"));
        ASSERT_EQ(journaalModusInKop(database()), 2);
        fs::copy_file(database(), pad("begin.mdb"));
        s_begin = leesInhoud(database());
        ASSERT_EQ(s_begin.integriteit, "ok");
        const std::vector<std::int32_t> oud = werkgevers(database());
        ASSERT_EQ(oud.size(), 1u);
        s_oudeWerkgever = oud.front();
        s_beginOverzicht = overzicht(database(), s_oudeWerkgever);
        ASSERT_GT(s_beginOverzicht.size(), 1u);

        // What the whole import leaves, once the program has opened it again.
        ASSERT_EQ(voerUitInKind([] { return importeer(dataMap(), pad("groot.xas"), "Groot", Punt::Geen); }), 0);
        ASSERT_EQ(voerUitInKind([] { return openAlsProgramma(dataMap()); }), 0);
        s_volledig = leesInhoud(database());
        ASSERT_EQ(s_volledig.integriteit, "ok");
        ASSERT_NE(s_volledig.objecten, s_begin.objecten);
        ASSERT_EQ(werkgevers(database()).size(), 2u);
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(s_map, ec);
    }
    static std::string pad(const std::string& naam) { return (s_map / naam).string(); }
    static std::string dataMap() { return (s_map / "data").string(); }
    static std::string database() { return (s_map / "data" / kpw::kLoonDatabase).string(); }

    // The payroll database as it was before the import, with nothing beside it.
    static void zetBeginTerug()
    {
        for (const char* extra : {"", "-journal", "-wal", "-shm"})
            fs::remove(database() + extra);
        fs::copy_file(pad("begin.mdb"), database());
    }

    static std::vector<std::int32_t> werkgevers(const std::string& pad)
    {
        dao::DBEngine engine;
        auto ws = engine.CreateWorkspace("Controle", "admin", "");
        auto db = ws->OpenDatabase(pad, false, true);
        std::vector<std::int32_t> ids;
        auto rs = db ? db->OpenRecordset("SELECT InhoudingsPlichtigeId FROM qs_InhoudingsPlichtige ORDER BY 1",
                                         dao::dbOpenSnapshot)
                     : nullptr;
        for (; rs && !rs->IsEOF(); (void)rs->MoveNext())
            ids.push_back(static_cast<std::int32_t>(rs->GetValue(0)->AsInt64()));
        return ids;
    }

    // Kills the window's import at each point in turn, each time on the database as it was
    // before, and checks what the program's next open finds.
    void onderbreekOpElkPunt(const std::vector<Afbreekpunt>& punten)
    {
        for (const Afbreekpunt& p : punten) {
            SCOPED_TRACE(std::string(naam(p.punt)) + (p.herstelOnderbroken ? ", the next open killed as well" : ""));
            zetBeginTerug();
            const auto grootteVoor = fs::file_size(database());

            const Onderbreking afloop = onderbreek(
                [&] { return importeer(dataMap(), pad("groot.xas"), "Groot", p.punt); }, {}, 300s);
            std::printf("%s: %s\n", naam(p.punt), afloop.verloop.c_str());
            ASSERT_TRUE(afloop.gedood) << afloop.verloop;

            // The child died with the file out of its log, in the state the moment names.
            EXPECT_FALSE(fs::exists(database() + "-wal"));
            EXPECT_EQ(journaalModusInKop(database()), p.kop);
            EXPECT_EQ(journaal(database()), p.journaal) << naam(journaal(database()));
            // Until the commit nothing of the run reached the file.
            if (p.journaal == Journaal::Koud) {
                EXPECT_EQ(fs::file_size(database()), grootteVoor);
            }

            if (p.herstelOnderbroken) {
                // The open that plays the journal back is killed in turn, some pages put back.
                const Onderbreking herstel = onderbreek([] {
                    installeerAfbreekLaag();
                    doodBijCheckpoint(kHerstelPagina);
                    return openAlsProgramma(dataMap());
                }, {}, 60s);
                ASSERT_TRUE(herstel.gedood) << herstel.verloop;
                EXPECT_EQ(journaal(database()), Journaal::Heet);
            }
            ASSERT_EQ(voerUitInKind([] { return openAlsProgramma(dataMap()); }), 0);
            EXPECT_EQ(journaal(database()), Journaal::Geen);
            EXPECT_EQ(journaalModusInKop(database()), 2);
            const DatabaseInhoud na = leesInhoud(database());
            EXPECT_EQ(na.integriteit, "ok");
            EXPECT_EQ(na.objecten, p.na == Na::ZoalsVoor ? s_begin.objecten : s_volledig.objecten);
            EXPECT_EQ(overzicht(database(), s_oudeWerkgever), s_beginOverzicht);
        }
    }

    static inline fs::path s_map;
    static inline DatabaseInhoud s_begin;
    static inline DatabaseInhoud s_volledig;
    static inline std::int32_t s_oudeWerkgever = 0;
    static inline std::vector<std::string> s_beginOverzicht;
};

// Before the commit the run's pages are in memory only; its journal holds the pages it changed
// and is not yet hot.
TEST_F(OnderbrokenLoonImport, KilledBeforeTheCommit)
{
    onderbreekOpElkPunt({
        {Punt::Laden, Na::ZoalsVoor, 1, Journaal::Koud},
        {Punt::NaLaden, Na::ZoalsVoor, 1, Journaal::Koud},
        {Punt::Nabewerking, Na::ZoalsVoor, 1, Journaal::Koud},
    });
}

// The commit writes the run's pages into the file itself behind a hot journal, which the next
// open plays back, also after an open that was killed while it did.
TEST_F(OnderbrokenLoonImport, KilledDuringTheCommit)
{
    onderbreekOpElkPunt({
        {Punt::CommitHalverwege, Na::ZoalsVoor, 1, Journaal::Heet},
        {Punt::AndereSchrijverEnCommitHalverwege, Na::ZoalsVoor, 1, Journaal::Heet},
        {Punt::CommitEinde, Na::ZoalsVoor, 1, Journaal::Heet},
        {Punt::CommitEinde, Na::ZoalsVoor, 1, Journaal::Heet, true},
    });
}

// Committed: the import stays whole, whether the file went back into its log or the next open
// puts it there.
TEST_F(OnderbrokenLoonImport, KilledAfterTheCommit)
{
    onderbreekOpElkPunt({
        {Punt::NaCommit, Na::Volledig, 1, Journaal::Geen},
        {Punt::TerugInLog, Na::Volledig, 2, Journaal::Heet},
        {Punt::NaTerugInLog, Na::Volledig, 2, Journaal::Geen},
    });
}

// A hot journal belongs to the file beside which the killed commit left it: a database removed
// by hand before the next start is made anew from the template, without the old file's pages.
TEST_F(OnderbrokenLoonImport, AJournalLeftBehindDoesNotGoIntoANewDatabase)
{
    zetBeginTerug();
    const Onderbreking afloop = onderbreek(
        [&] { return importeer(dataMap(), pad("groot.xas"), "Groot", Punt::CommitEinde); }, {}, 300s);
    ASSERT_TRUE(afloop.gedood) << afloop.verloop;
    ASSERT_EQ(journaal(database()), Journaal::Heet);

    fs::remove(database());
    ASSERT_EQ(voerUitInKind([] { return openAlsProgramma(dataMap()); }), 0);
    EXPECT_EQ(journaal(database()), Journaal::Geen);
    const DatabaseInhoud nieuw = leesInhoud(database());
    EXPECT_EQ(nieuw.integriteit, "ok");
    EXPECT_EQ(werkgevers(database()), std::vector<std::int32_t>{});
}

} // namespace
