// Table and field creation from a one-field description.
#include "WerkDatabaseOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "TestTabel.h"

using namespace kpw;
using namespace kpwtest;

namespace {

// Each test gets an empty database file created through the shared connection's workspace, at a
// path taken from m_map. m_map comes from the WerkDatabaseOmgeving base.
class TestTabelTest : public WerkDatabaseOmgeving {
protected:
    void SetUp() override
    {
        // The base setup runs first, because the path passed to CreateDatabase below is built from
        // its m_map.
        WerkDatabaseOmgeving::SetUp();
        m_db = GedeeldeVerbinding::instantie().workspace()->CreateDatabase(m_map.pad("test.mdb"));
        // A null database ends the test here, before its body runs.
        ASSERT_TRUE(m_db);
    }
    void TearDown() override
    {
        // The database is closed before the base teardown runs.
        m_db->Close();
        WerkDatabaseOmgeving::TearDown();
    }

    // Looks the table up again in TableDefs on every call, so each check sees what TestTabel or
    // TestVeld has just written.
    std::shared_ptr<dao::TableDef> tabel(const std::string& naam) { return m_db->TableDefs().Item(naam); }

    std::shared_ptr<dao::Database> m_db;
};

// A description holds table, field, type, size and three flags. With all three flags set, the new
// table's only field is an auto-increment long. It also gets a single index named "naamindex" on
// that field, which is neither unique nor primary.
TEST_F(TestTabelTest, NewTableGetsItsFirstFieldAndIndex)
{
    const StructuurUitkomst uitkomst = TestTabel(m_db.get(), {"T", "Id", dao::dbLong, 0, true, true, true});
    // The error's Description is streamed so that a failure shows the engine's own text.
    ASSERT_TRUE(uitkomst.gelukt()) << uitkomst.fout.Description;
    auto t = tabel("T");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Fields().size(), 1u);
    EXPECT_EQ(t->Fields()[0].Type(), dao::dbLong);
    EXPECT_NE(t->Fields()[0].Attributes() & dao::dbAutoIncrField, 0);
    ASSERT_EQ(t->Indexes().size(), 1u);
    EXPECT_EQ(t->Indexes()[0].Name(), "naamindex");
    EXPECT_EQ(t->Indexes()[0].Fields(), std::vector<std::string>{"Id"});
    EXPECT_FALSE(t->Indexes()[0].Unique);
    EXPECT_FALSE(t->Indexes()[0].Primary);
}

// Table names match case-insensitively: "t" finds the existing "T", so the call succeeds without
// adding the field "Ander".
TEST_F(TestTabelTest, ExistingTableIsLeftAsItIs)
{
    ASSERT_TRUE(TestTabel(m_db.get(), {"T", "Id", dao::dbLong}).gelukt());
    EXPECT_TRUE(TestTabel(m_db.get(), {"t", "Ander", dao::dbText, 10}).gelukt());
    EXPECT_EQ(tabel("T")->Fields().size(), 1u);
}

// Size 0 on a text field gives a positive default size and allows zero-length strings. TestVeld
// appends fields in call order, so the indexes 0, 1 and 2 follow the calls.
TEST_F(TestTabelTest, FieldSizes)
{
    ASSERT_TRUE(TestTabel(m_db.get(), {"T", "Vijftig", dao::dbText, 50}).gelukt());
    ASSERT_TRUE(TestVeld(m_db.get(), {"T", "Standaard", dao::dbText, 0}).gelukt());
    ASSERT_TRUE(TestVeld(m_db.get(), {"T", "Bedrag", dao::dbDouble, 0}).gelukt());
    auto t = tabel("T");
    ASSERT_EQ(t->Fields().size(), 3u);
    EXPECT_EQ(t->Fields()[0].Size(), 50);
    EXPECT_GT(t->Fields()[1].Size(), 0);
    EXPECT_TRUE(t->Fields()[1].AllowZeroLength());
    EXPECT_EQ(t->Fields()[2].Type(), dao::dbDouble);
}

// An existing field is matched by name only, and case-insensitively. "CODE" finds "Code", so the
// requested double type and the flags are ignored and the text field stays.
TEST_F(TestTabelTest, ExistingFieldIsNotCompared)
{
    ASSERT_TRUE(TestTabel(m_db.get(), {"T", "Code", dao::dbText, 20}).gelukt());
    EXPECT_TRUE(TestVeld(m_db.get(), {"T", "CODE", dao::dbDouble, 0, false, false, true}).gelukt());
    auto t = tabel("T");
    EXPECT_EQ(t->Fields().size(), 1u);
    EXPECT_EQ(t->Fields()[0].Type(), dao::dbText);
}

// With the last flag set on a second field, the field is still appended first. The step after it
// then fails, and the failure carries the function's own source text while the new field remains
// in the table.
TEST_F(TestTabelTest, SecondIndexedFieldFailsAfterTheFieldWasAdded)
{
    ASSERT_TRUE(TestTabel(m_db.get(), {"T", "Code", dao::dbText, 20, false, false, true}).gelukt());
    const StructuurUitkomst uitkomst = TestVeld(m_db.get(), {"T", "Tweede", dao::dbText, 20, false, false, true});
    // pending() tells whether the result carries an error. gelukt() is the success test used in
    // the other cases.
    ASSERT_TRUE(uitkomst.fout.pending());
    EXPECT_EQ(uitkomst.fout.Source, "dlg_ImportExport.TestVeld");
    EXPECT_TRUE(tabel("T")->FieldByName("Tweede"));
}

// For a missing table the engine's own error passes through unchanged: errItemNotFound, with a
// source that is not the function's.
TEST_F(TestTabelTest, FieldOfMissingTableFailsWithTheEnginesOwnFailure)
{
    const StructuurUitkomst uitkomst = TestVeld(m_db.get(), {"Ontbreekt", "Veld", dao::dbText, 20});
    ASSERT_TRUE(uitkomst.fout.pending());
    EXPECT_EQ(uitkomst.fout.Number, dao::errItemNotFound);
    EXPECT_NE(uitkomst.fout.Source, "dlg_ImportExport.TestVeld");
}

// An empty table name, an empty field name or a null database makes both functions return without
// acting (gedaan false) and without leaving an error.
TEST_F(TestTabelTest, EmptyNamesOrNoDatabaseDoNothing)
{
    const VeldBeschrijving gevallen[] = {{"", "Veld", dao::dbText}, {"T", "", dao::dbText}};
    for (const VeldBeschrijving& veld : gevallen) {
        // Both functions are run for each description, and their two results are checked alike.
        for (const StructuurUitkomst& uitkomst : {TestTabel(m_db.get(), veld), TestVeld(m_db.get(), veld)}) {
            EXPECT_FALSE(uitkomst.gedaan);
            EXPECT_FALSE(uitkomst.fout.pending());
        }
    }
    EXPECT_FALSE(TestTabel(nullptr, {"T", "Veld", dao::dbText}).gedaan);
    EXPECT_FALSE(TestVeld(nullptr, {"T", "Veld", dao::dbText}).gedaan);
    // No call in this test may have created a table.
    EXPECT_EQ(m_db->TableDefs().Count(), 0);
}

} // namespace
