// Refused writes told once per cause and database file: a refusal of the same cause stays silent
// until a writer of that file succeeds, another cause or another file is told, and a failure of
// another kind neither tells nor forgets what was told.
#include "GemeldeWeigeringen.h"
#include "OpenFoutMelding.h"

#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

using namespace kpw;

namespace {

TEST(GemeldeWeigeringen, EachCauseIsToldOncePerFileUntilAWriterOfThatFileSucceeds)
{
    GemeldeWeigeringen::wisAlles();
    ui::MessageRecorder meldingen;
    EenmaligeOpslagFout loon("KPWXAS.mdb", QStringLiteral("kies de inhoudingsplichtige daarna opnieuw"));
    EenmaligeOpslagFout loonBijOpenen("KPWXAS.mdb", QStringLiteral("start de applicatie daarna opnieuw"));
    EenmaligeOpslagFout grootboek("KPW.mdb", QStringLiteral("start de applicatie daarna opnieuw"));
    const dao::Error vol{dao::errDiskFull, "database or disk is full", ""};
    const dao::Error geenRecht{dao::errNoWriteAccess, "attempt to write a readonly database", ""};
    const dao::Error anders{dao::errSql, "no such table: _qs_BetalingVolgorde", ""};
    const struct {
        const char* stap;
        EenmaligeOpslagFout* schrijver;   // nullptr: gelukt() of loon
        const dao::Error* fout;
        bool geweigerd;                   // meld() says it was a refusal
        int meldingen;                    // boxes shown so far
    } stappen[] = {
        {"first refusal for room", &loon, &vol, true, 1},
        {"again, by another writer of the file", &loonBijOpenen, &vol, true, 1},
        {"a failure of another kind", &loon, &anders, false, 1},
        {"room still refused after it", &loon, &vol, true, 1},
        {"another cause", &loonBijOpenen, &geenRecht, true, 2},
        {"another file", &grootboek, &vol, true, 3},
        {"a writer of the payroll file succeeds", nullptr, nullptr, false, 3},
        {"room refused again", &loon, &vol, true, 4},
        {"the ledger file's is still told", &grootboek, &vol, true, 4},
    };
    for (const auto& s : stappen) {
        SCOPED_TRACE(s.stap);
        if (s.schrijver)
            EXPECT_EQ(s.schrijver->meld(*s.fout, "/data"), s.geweigerd);
        else
            loonBijOpenen.gelukt();
        EXPECT_EQ(meldingen.count(), s.meldingen);
    }
    EXPECT_TRUE(GemeldeWeigeringen::gemeld("/data/KPWXAS.mdb", OpenOorzaak::GeenRuimte));
    // A new start has told nothing.
    GemeldeWeigeringen::wisAlles();
    EXPECT_TRUE(loon.meld(vol, "/data"));
    EXPECT_EQ(meldingen.count(), 5);
}

} // namespace
