// CData against a fixture database: parameters bound by name as given, the neutral results of
// a missing query, one message with the engine's text for a failing one, scalar values.
#include "CData.h"
#include "CDatabase.h"
#include "CoreDatabaseFixture.h"

using namespace kpw;

namespace {

// Each test gets a CDatabase opened on the fixture file at m_pad and a CData that works through
// it. Messages the code shows are counted by m_recorder, which the base fixture provides.
class CDataTest : public kpwtest::CoreDatabaseFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it prepares the file that Init opens. If Init fails,
        // the ASSERT stops the test before a CData without a database is exercised.
        CoreDatabaseFixture::SetUp();
        ASSERT_TRUE(m_db.Init(m_pad));
        // CData is handed the database only after it has opened, so every query in the tests
        // resolves against the fixture file.
        m_data.SetDatabase(&m_db);
    }
    // Reads column Naam of q_Naam for one id. The tests use it to check what a write stored; it
    // yields Value(-1) rather than a row when nothing can be read.
    dao::Value naam(int id) { return m_data.SelectScalarValue("q_Naam", "Naam", {{"pId", id}}); }

    CDatabase m_db;
    CData m_data;
};

} // namespace

TEST_F(CDataTest, ExecuteBindtDeParameters)
{
    // The return is the number of rows changed: in the fixture two rows match 12, even when it is
    // given as a string, one row matches 13 and none match 99.
    EXPECT_EQ(m_data.Execute("q_Upd", dao::dbFailOnError, {{"pIhPId", "12"}}), 2);
    EXPECT_EQ(m_data.Execute("q_Upd", dao::dbFailOnError, {{"PIHPID", 13}}), 1);   // names ignore case
    EXPECT_EQ(m_data.Execute("q_Upd", dao::dbFailOnError, {{"pIhPId", 99}}), 0);
    // Neither a successful update nor one that matches no row shows a message.
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CDataTest, WaardenWordenOpgeslagenZoalsGegeven)
{
    // Quotes are not doubled and "|" is no separator: a bound value arrives unchanged.
    for (const std::string tekst : {"d'Hondt", "a|b", "x|y|z'", "''"}) {
        // Row 1 is overwritten on each pass and read back at once, so a value that was altered on
        // the way would show up in the very next check.
        EXPECT_EQ(m_data.Execute("q_ZetNaam", dao::dbFailOnError, {{"pId", 1}, {"pNaam", tekst}}), 1);
        EXPECT_EQ(naam(1), dao::Value(tekst));
    }
    EXPECT_EQ(m_data.Execute("q_ZetNaam", dao::dbFailOnError, {{"pId", 2}, {"pNaam", ""}}), 1);
    EXPECT_TRUE(naam(2).IsNull());
    EXPECT_EQ(m_data.Execute("q_ZetNaam", dao::dbFailOnError, {{"pId", 3}, {"pNaam", dao::Value()}}), 1);
    EXPECT_TRUE(naam(3).IsNull());
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CDataTest, OntbrekendeQueryGeeftNeutraalResultaatZonderMelding)
{
    EXPECT_EQ(m_data.Execute("q_Onbekend", dao::dbFailOnError, {{"pIhPId", 12}}), -1);
    EXPECT_EQ(m_data.OpenRecordset("q_Onbekend", dao::dbOpenDynaset, 0, dao::dbOptimistic), nullptr);
    EXPECT_EQ(m_data.SelectScalarValue("q_Onbekend", "Naam"), dao::Value(-1));
    EXPECT_EQ(m_recorder.count(), 0);

    // A CData that never got SetDatabase gives the same neutral results as a missing query, and
    // its transaction start fails silently.
    CData zonder;
    EXPECT_EQ(zonder.Execute("q_Upd", dao::dbFailOnError, {{"pIhPId", 12}}), -1);
    EXPECT_EQ(zonder.SelectScalarValue("q_Naam", "Naam", {{"pId", 1}}), dao::Value(-1));
    EXPECT_FALSE(zonder.BeginTran());
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CDataTest, FalendeQueryToontEenmaalDeEngineTekst)
{
    struct Geval {
        const char* naam;
        ParameterLijst args;
    };
    const Geval gevallen[] = {
        {"q_Fout", {}},                                   // the statement fails
        {"q_ZetNaam", {{"pId", 1}}},                      // a parameter without a value
        {"q_Upd", {{"pOnbekend", 1}}},                    // a name the query lacks
    };
    for (const auto& g : gevallen) {
        m_recorder.clear();
        // Each case runs once with option 0 and once with dbFailOnError. Both runs report, so
        // CData shows a message here whatever the option is, unlike the option-dependent
        // CDatabase::Execute.
        for (int optie : {0, static_cast<int>(dao::dbFailOnError)}) {
            EXPECT_EQ(m_data.Execute(g.naam, optie, g.args), -1) << g.naam;
        }
        // The ASSERT guards last(): with fewer than two recorded messages, reading the last one
        // would be meaningless.
        ASSERT_EQ(m_recorder.count(), 2) << g.naam;
        EXPECT_FALSE(m_recorder.last().text.isEmpty());
        EXPECT_EQ(m_recorder.last().title, "Kalpawerk");
    }
    m_recorder.clear();
    EXPECT_EQ(m_data.Execute("q_Fout", dao::dbFailOnError), -1);
    ASSERT_EQ(m_recorder.count(), 1);
    EXPECT_TRUE(m_recorder.last().text.contains("UNIQUE")) << m_recorder.last().text.toStdString();
    // Row 1 still reads "a", so neither the failing q_ZetNaam without pNaam nor q_Fout changed it.
    EXPECT_EQ(naam(1), dao::Value("a"));
}

TEST_F(CDataTest, OpenRecordsetVanTabelNegeertParameters)
{
    auto rs = m_data.OpenRecordset("qs_Beheer", dao::dbOpenTable, dao::dbFailOnError, dao::dbOptimistic,
                                   {{"pIhPId", 12}});
    ASSERT_NE(rs, nullptr);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->GetValue("NaamApplicatie"), dao::Value("Kalpawerk"));

    EXPECT_EQ(m_data.OpenRecordset("bestaatniet", dao::dbOpenTable, dao::dbFailOnError, dao::dbOptimistic), nullptr);
    EXPECT_EQ(m_recorder.count(), 1);

    auto query = m_data.OpenRecordset("q_Naam", dao::dbOpenDynaset, 0, dao::dbOptimistic, {{"pId", 3}});
    ASSERT_NE(query, nullptr);
    ASSERT_FALSE(query->IsEOF());
    EXPECT_EQ(query->GetValue("Naam"), dao::Value("c"));
}

TEST_F(CDataTest, SelectScalarValue)
{
    EXPECT_EQ(naam(2), dao::Value("b"));
    EXPECT_EQ(m_data.SelectScalarValue("q_Leeg", "Naam"), dao::Value(-1));
    EXPECT_TRUE(m_data.SelectScalarValue("q_Max", "M").IsNull());
    EXPECT_TRUE(m_data.SelectScalarValue("q_Naam", "Bedrag", {{"pId", 2}}).IsNull());
    EXPECT_EQ(m_recorder.count(), 0);

    // An unknown column name is the only scalar failure in this test that shows a message.
    EXPECT_EQ(m_data.SelectScalarValue("q_Naam", "GeenKolom", {{"pId", 2}}), dao::Value(-1));
    EXPECT_EQ(m_recorder.count(), 1);
}

TEST_F(CDataTest, TransactiesLopenViaDeDatabase)
{
    ASSERT_TRUE(m_data.BeginTran());
    EXPECT_EQ(m_data.Execute("q_ZetNaam", dao::dbFailOnError, {{"pId", 1}, {"pNaam", "weg"}}), 1);
    EXPECT_TRUE(m_data.RollbackTran());
    EXPECT_EQ(naam(1), dao::Value("a"));

    ASSERT_TRUE(m_data.BeginTran());
    EXPECT_EQ(m_data.Execute("q_ZetNaam", dao::dbFailOnError, {{"pId", 1}, {"pNaam", "blijft"}}), 1);
    EXPECT_TRUE(m_data.CommitTran());
    EXPECT_EQ(naam(1), dao::Value("blijft"));
    // The commit before it ended the transaction, so there is nothing left to commit.
    EXPECT_FALSE(m_data.CommitTran());
}
