// A step keeps its first failure: neither a look-up that succeeds after it, a clear, nor a
// clean-up that fails after it takes its place, and a step without a failure leaves alone what
// was recorded before it.
#include "TempDir.h"
#include "../../Schrijfbeperking.h"

using namespace dao;

namespace {

// A write the disk refuses, in a file that may not grow.
bool schrijfOpVolleSchijf(Database& db)
{
    const kpwtest::VolleSchijf vol;
    bool geweigerd = false;
    for (int i = 0; i < 50 && !geweigerd; ++i)
        geweigerd = !db.Execute("INSERT INTO t VALUES (randomblob(20000))", dbFailOnError);
    return geweigerd;
}

bool zoekOntbrekendeTabel(Database& db) { return db.TableDefs().Item("ontbreekt") != nullptr; }

} // namespace

TEST_F(DaoTest, ALookUpAfterARefusedWriteLeavesTheRefusalAtTheStepsEnd)
{
    exec("CREATE TABLE t (x MEMO)");
    exec("PRAGMA cache_size = 10");
    {
        const FirstFailure stap;
        ASSERT_TRUE(schrijfOpVolleSchijf(*db)) << "the INSERTs were never refused";
        // The look-up a caller makes next, testing its own outcome in a step of its own.
        {
            const FirstFailure opzoeken;
            EXPECT_TRUE(db->TableDefs().Item("t"));
            EXPECT_FALSE(opzoeken.Failed());
        }
        EXPECT_EQ(LastError().Number, errDiskFull);
        ClearError();
        EXPECT_TRUE(db->TableDefs().Item("t"));
        // A later failure, a clean-up's, does not take the refusal's place.
        EXPECT_FALSE(zoekOntbrekendeTabel(*db));
        EXPECT_EQ(LastError().Number, errItemNotFound);
        EXPECT_TRUE(stap.Failed());
        EXPECT_EQ(stap.Failure().Number, errDiskFull);
    }
    EXPECT_EQ(LastError().Number, errDiskFull) << LastError().Description;
}

TEST_F(DaoTest, AStepWithoutFailureLeavesWhatWasRecordedBeforeIt)
{
    struct Geval {
        const char* naam;
        long ervoor;
    };
    for (const Geval geval : {Geval{"no failure before", errNone}, Geval{"a refusal before", errDiskFull}}) {
        SCOPED_TRACE(geval.naam);
        RestoreError(Error{geval.ervoor, "eerder", "test"});
        {
            const FirstFailure stap;
            ClearError();
            EXPECT_GE(db->TableDefs().Count(), 0);
            EXPECT_FALSE(stap.Failed());
        }
        EXPECT_EQ(LastError().Number, geval.ervoor);
    }
}

// Steps nest: an inner failure counts for the outer step unless the outer one failed first;
// a forgotten clean-up gives back what was there when it began.
TEST_F(DaoTest, NestedStepsKeepTheFirstFailureAndForgetACleanUpsOwn)
{
    ClearError();
    {
        const FirstFailure buiten;
        {
            const FirstFailure binnen;
            EXPECT_FALSE(zoekOntbrekendeTabel(*db));
            EXPECT_TRUE(binnen.Failed());
        }
        EXPECT_EQ(buiten.Failure().Number, errItemNotFound);
        {
            const FirstFailure binnen;
            EXPECT_FALSE(db->Execute("DIT IS GEEN SQL", dbFailOnError));
            EXPECT_EQ(binnen.Failure().Number, errSql);
        }
        EXPECT_EQ(LastError().Number, errSql);
        EXPECT_EQ(buiten.Failure().Number, errItemNotFound);
    }
    EXPECT_EQ(LastError().Number, errItemNotFound);

    RestoreError(Error{errDiskFull, "geweigerd", "test"});
    {
        FirstFailure opruimen;
        EXPECT_FALSE(db->Execute("DIT IS GEEN SQL", dbFailOnError));
        opruimen.Forget();
        EXPECT_FALSE(opruimen.Failed());
    }
    EXPECT_EQ(LastError().Number, errDiskFull);
    EXPECT_EQ(LastError().Description, "geweigerd");
}
