// The owner of the shared connection: every close is announced while the file is still open and
// the file stays named, the tab's database is kept when it is open already, and no source outside
// the owner closes the connection or its workspace.
#include "WerkDatabaseOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "OpenTabDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>

using namespace kpw;
using namespace kpwtest;

namespace {

using GedeeldeVerbindingTest = WerkDatabaseOmgeving;

TEST_F(GedeeldeVerbindingTest, ACloseIsAnnouncedWhileTheFileIsStillOpen)
{
    GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    ASSERT_TRUE(OpenTabDatabase(0));
    const std::string grootboek = verbinding.bestand();
    std::vector<bool> openTijdensMelding;
    const auto aankondiging = QObject::connect(&verbinding, &GedeeldeVerbinding::sluitWeldra, [&](const QString& bestand) {
        EXPECT_EQ(bestand.toStdString(), grootboek);
        openTijdensMelding.push_back(gDatabase && gDatabase->IsOpen() && dao::IsDatabaseFileOpen(grootboek));
    });

    // Another tab's file: the ledger connection is announced, closed and replaced.
    ASSERT_TRUE(OpenTabDatabase(2));
    EXPECT_TRUE(verbinding.isOpenOp(verbinding.bestand()));
    EXPECT_FALSE(dao::IsDatabaseFileOpen(grootboek));
    QObject::disconnect(aankondiging);
    EXPECT_EQ(openTijdensMelding, (std::vector<bool>{true}));

    // A close is announced once; closing what is not open announces nothing.
    QSignalSpy aankondigingen(&verbinding, &GedeeldeVerbinding::sluitWeldra);
    verbinding.sluit();
    verbinding.sluit();
    EXPECT_EQ(aankondigingen.count(), 1);
    EXPECT_FALSE(gDatabase);
}

TEST_F(GedeeldeVerbindingTest, TheTabsOwnDatabaseIsKeptWhenItIsOpenAlready)
{
    GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    ASSERT_TRUE(OpenTabDatabase(0));
    const std::shared_ptr<dao::Database> grootboek = gDatabase;
    QSignalSpy aankondigingen(&verbinding, &GedeeldeVerbinding::sluitWeldra);
    // Both ledger tabs work on the same file.
    for (const std::int16_t tab : {0, 1}) {
        ASSERT_TRUE(ZorgVoorTabDatabase(tab)) << tab;
        EXPECT_EQ(gDatabase, grootboek) << tab;
    }
    EXPECT_EQ(aankondigingen.count(), 0);
    ASSERT_TRUE(ZorgVoorTabDatabase(2));
    EXPECT_EQ(aankondigingen.count(), 1);
    EXPECT_EQ(verbinding.bestand(), DatabasePad(kLoonDatabase));
    EXPECT_TRUE(verbinding.isOpenOp(DatabasePad(kLoonDatabase)));
}

TEST_F(GedeeldeVerbindingTest, EveryWayOutOfAnOpenConnectionIsAnnouncedWhileTheFileIsOpen)
{
    GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    ASSERT_TRUE(OpenTabDatabase(0));
    const std::string grootboek = verbinding.bestand();
    ASSERT_TRUE(OpenTabDatabase(2));
    const std::string loon = verbinding.bestand();
    const struct {
        const char* weg;
        std::function<void()> stap;
        std::string bestandNa;
    } gevallen[] = {
        {"sluit", [&] { verbinding.sluit(); }, grootboek},
        {"open another file", [&] { EXPECT_TRUE(verbinding.open(loon)); }, loon},
        {"create another file", [&] { EXPECT_TRUE(verbinding.maakNieuw(m_map.pad("nieuw.mdb"))); }, m_map.pad("nieuw.mdb")},
        {"another workspace", [&] { verbinding.zetWorkspace(gDBEngine->CreateWorkspace("Ander", "admin", "")); }, grootboek},
        {"close the workspace", [&] { verbinding.sluitWorkspace(); }, grootboek},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.weg);
        if (!verbinding.workspace())
            verbinding.zetWorkspace(gDBEngine->CreateWorkspace("Algemeen", "admin", ""));
        ASSERT_TRUE(verbinding.open(grootboek));
        std::vector<bool> openTijdensMelding;
        const auto aankondiging = QObject::connect(&verbinding, &GedeeldeVerbinding::sluitWeldra, [&](const QString& bestand) {
            EXPECT_EQ(bestand.toStdString(), grootboek);
            openTijdensMelding.push_back(dao::IsDatabaseFileOpen(grootboek));
        });
        geval.stap();
        QObject::disconnect(aankondiging);
        EXPECT_EQ(openTijdensMelding, (std::vector<bool>{true}));
        EXPECT_FALSE(dao::IsDatabaseFileOpen(grootboek));
        // The file stays named after a close, for whoever opens it again.
        EXPECT_EQ(verbinding.bestand(), geval.bestandNa);
    }
    EXPECT_FALSE(verbinding.workspace());
    // Without a workspace nothing opens.
    EXPECT_FALSE(verbinding.open(grootboek));
    EXPECT_FALSE(gDatabase);
}

// Every connection for reading only says so, whether reading only was asked for or writes were
// refused; the refusal, when there is one, is kept apart. A connection for writing is none.
TEST_F(GedeeldeVerbindingTest, EveryConnectionForReadingOnlyIsReadOnlyWithItsReasonApart)
{
    GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    ASSERT_TRUE(OpenTabDatabase(2));
    const std::string loon = verbinding.bestand();
    const dao::Error vol{dao::errDiskFull, "database or disk is full", "test"};
    const struct {
        const char* staat;
        std::function<bool()> open;
        bool alleenLezen;
        long reden;
    } gevallen[] = {
        {"open", [&] { return verbinding.open(loon); }, false, 0},
        {"to read, as asked", [&] { return verbinding.openOmTeLezen(loon); }, true, 0},
        {"to read, writes refused", [&] { return verbinding.openOmTeLezen(loon, vol); }, true, dao::errDiskFull},
        {"open again", [&] { return verbinding.open(loon); }, false, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.staat);
        ASSERT_TRUE(g.open());
        EXPECT_EQ(verbinding.alleenLezen(), g.alleenLezen);
        EXPECT_EQ(verbinding.schrijfWeigering().Number, g.reden);
        // A read-only connection writes nothing.
        EXPECT_EQ(gDatabase->Execute("CREATE TABLE proef (x LONG); DROP TABLE proef"), !g.alleenLezen);
    }
    verbinding.sluit();
    EXPECT_FALSE(verbinding.alleenLezen());
}

// gDatabase cannot be assigned or reset outside its owner (it is a read-only name), nor can the
// workspace or the file (the owner alone holds them); closing either through the pointer would
// pass the compiler, so the sources are read for that.
TEST(GedeeldeVerbindingBron, OnlyTheOwnerClosesTheSharedConnection)
{
    const QRegularExpression sluiten(QStringLiteral(R"(gDatabase\s*(->|\.get\(\)\s*->)\s*Close\s*\()"));
    const QRegularExpression werkruimteSluiten(QStringLiteral(R"(\.workspace\(\)\s*->\s*Close\s*\()"));
    int gelezen = 0;
    for (const char* map : {"core", "launcher", "loaders", "platform", "tests", "bench", "fuzz"}) {
        QDirIterator bestanden(QStringLiteral(KPW_BRONMAP "/") + QLatin1String(map),
                               {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (bestanden.hasNext()) {
            const QString pad = bestanden.next();
            if (pad.endsWith(QLatin1String("/core/base/GedeeldeVerbinding.cpp")))
                continue;
            QFile bestand(pad);
            ASSERT_TRUE(bestand.open(QIODevice::ReadOnly)) << pad.toStdString();
            ++gelezen;
            const QString bron = QString::fromUtf8(bestand.readAll());
            EXPECT_FALSE(bron.contains(sluiten)) << pad.toStdString();
            EXPECT_FALSE(bron.contains(werkruimteSluiten)) << pad.toStdString();
        }
    }
    EXPECT_GT(gelezen, 100);
}

} // namespace
