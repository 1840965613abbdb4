// CCopyDb between two fixture databases: table selection by prefix, the replace rules, field
// properties and indexes, rows, relations, stored queries, columns and the SQL template.
#include "CCopyDb.h"
#include "TestOmgeving.h"

#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

using namespace kpw;

namespace {

// Each test copies from bron.db (a_Klant, a_Order, b_Overig and two stored queries) into doel.db,
// which holds only the table bestaand; both are opened through one workspace of a private engine.
class CCopyDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a_Klant carries the properties a copy must keep: an INTEGER PRIMARY KEY, a required text
        // of 40 with default 'x', a text of 30, a double and a two-field index; row 2 holds a
        // quote and a Null.
        kpwtest::maakDatabase(m_map.pad("bron.db"),
                              kpwtest::queryTabelSql()
                                  + "CREATE TABLE a_Klant(Id INTEGER PRIMARY KEY, Naam TEXT(40) COLLATE NOCASE NOT NULL DEFAULT 'x', "
                                    "Plaats TEXT(30) COLLATE NOCASE, Saldo DOUBLE);\n"
                                    "CREATE INDEX [a_Klant$NaamPlaats] ON a_Klant(Naam, Plaats);\n"
                                    "INSERT INTO a_Klant VALUES(1, 'Jansen', 'Ede', 1.5), (2, 'O''Brien', 'Zeist', NULL);\n"
                                    "CREATE TABLE a_Order(Id LONG, KlantId LONG);\n"
                                    "INSERT INTO a_Order VALUES(10, 1);\n"
                                    "CREATE TABLE b_Overig(x LONG);\n"
                                  + kpwtest::querySql("q_Een", "SELECT * FROM a_Klant")
                                  + kpwtest::querySql("q_Twee", "SELECT Naam FROM a_Klant"));
        kpwtest::maakDatabase(m_map.pad("doel.db"), kpwtest::queryTabelSql() + "CREATE TABLE bestaand(y LONG);\n");
        m_bron = m_ws->OpenDatabase(m_map.pad("bron.db"));
        m_doel = m_ws->OpenDatabase(m_map.pad("doel.db"));
        ASSERT_TRUE(m_bron && m_doel);
    }
    // Closes the workspace the two databases were opened through before the members are destroyed.
    void TearDown() override { m_ws->Close(); }

    std::vector<std::string> tabellen(dao::Database& db)
    {
        std::vector<std::string> namen;
        // Names keep the order TableDefs gives, which the tests compare as exact vectors.
        for (const auto& td : db.TableDefs().All())
            namen.push_back(td->Name());
        return namen;
    }
    long aantalRijen(dao::Database& db, const std::string& tabel)
    {
        auto rs = db.OpenRecordset("SELECT COUNT(*) FROM [" + tabel + "]", dao::dbOpenForwardOnly);
        // -1 when the count query cannot be opened, as for a missing table.
        return rs ? rs->GetValue(0)->AsLong() : -1;
    }

    kpwtest::TijdelijkeMap m_map;
    dao::DBEngine m_engine;
    // m_engine is declared just above, so it exists when m_ws is made from it.
    std::shared_ptr<dao::Workspace> m_ws = m_engine.CreateWorkspace("Test", "admin", "");
    std::shared_ptr<dao::Database> m_bron;
    std::shared_ptr<dao::Database> m_doel;
    ui::MessageRecorder m_recorder;
    CCopyDb m_copy;
};

using Namen = std::vector<std::string>;

} // namespace

TEST_F(CCopyDbTest, CopyTablesOpVoorvoegselMetRijenEnEigenschappen)
{
    // Prefix "A_" picks a_Klant and a_Order but not b_Overig, so matching ignores case; the last
    // argument true copies the rows too (2 and 1).
    ASSERT_TRUE(m_copy.CopyTables(m_bron.get(), m_doel.get(), "A_", false, true));
    // Copied tables come after the table the target already had.
    EXPECT_EQ(tabellen(*m_doel), (Namen{"bestaand", "a_Klant", "a_Order"}));
    EXPECT_EQ(aantalRijen(*m_doel, "a_Klant"), 2);
    EXPECT_EQ(aantalRijen(*m_doel, "a_Order"), 1);
    EXPECT_EQ(m_recorder.count(), 0);

    auto klant = m_doel->TableDefs().Item("a_Klant");
    ASSERT_NE(klant, nullptr);
    const auto& velden = klant->Fields();
    ASSERT_EQ(velden.size(), 4u);
    // The INTEGER PRIMARY KEY arrives as a Long with the autoincrement attribute, and the default
    // keeps its quotes as "'x'".
    EXPECT_EQ(velden[0].Type(), dao::dbLong);
    EXPECT_TRUE(velden[0].Attributes() & dao::dbAutoIncrField);
    EXPECT_EQ(velden[1].Type(), dao::dbText);
    EXPECT_EQ(velden[1].Size(), 40);
    EXPECT_TRUE(velden[1].Required());
    EXPECT_EQ(velden[1].DefaultValue(), "'x'");
    EXPECT_EQ(velden[3].Type(), dao::dbDouble);

    // Only the first field of a two-field index arrives.
    const dao::Index* index = nullptr;
    for (const auto& i : klant->Indexes()) {
        if (i.Name() == "NaamPlaats")
            index = &i;
    }
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->Fields(), (Namen{"Naam"}));
}

TEST_F(CCopyDbTest, LeegVoorvoegselKiestElkeTabel)
{
    // An empty prefix takes every source table; with rows off a_Klant arrives empty, and a null
    // source makes CopyTables return false.
    ASSERT_TRUE(m_copy.CopyTables(m_bron.get(), m_doel.get(), "", false, false));
    EXPECT_EQ(tabellen(*m_doel), (Namen{"bestaand", "a_Klant", "a_Order", "b_Overig"}));
    EXPECT_EQ(aantalRijen(*m_doel, "a_Klant"), 0);
    EXPECT_FALSE(m_copy.CopyTables(nullptr, m_doel.get(), "", false, false));
}

TEST_F(CCopyDbTest, BestaandeTabelZonderVervangenStoptZonderMelding)
{
    // An existing a_Order with replace off makes CopyTables stop there and return false, without a
    // message box.
    ASSERT_TRUE(m_doel->Execute("CREATE TABLE a_Order(Anders LONG)"));
    EXPECT_FALSE(m_copy.CopyTables(m_bron.get(), m_doel.get(), "", false, false));
    EXPECT_EQ(m_recorder.count(), 0);
    // a_Klant came before a_Order; b_Overig after it is not copied.
    EXPECT_EQ(tabellen(*m_doel), (Namen{"bestaand", "a_Order", "a_Klant"}));
}

TEST_F(CCopyDbTest, VervangenVerwijdertEerstDeRelatiesEnMaaktDeTabelOpnieuw)
{
    // The relation from bestaand makes a_Order a referenced table; with replace on, the relation
    // is removed and a_Order is made again from the source with its two fields and one row.
    ASSERT_TRUE(m_doel->Execute("CREATE TABLE a_Order(Anders LONG)"));
    dao::Relation relatie("rel", "bestaand", "a_Order");
    dao::Field veld = relatie.CreateField("y");
    veld.SetForeignName("Anders");
    relatie.Fields.push_back(veld);
    ASSERT_TRUE(m_doel->Relations().Append(relatie));

    ASSERT_TRUE(m_copy.CopyTables(m_bron.get(), m_doel.get(), "a_", true, true));
    EXPECT_EQ(m_doel->Relations().Count(), 0);
    auto order = m_doel->TableDefs().Item("a_Order");
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->Fields().size(), 2u);
    EXPECT_EQ(order->Fields()[0].Name(), "Id");
    EXPECT_EQ(aantalRijen(*m_doel, "a_Order"), 1);
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CCopyDbTest, NaamInAndereLettersIsGeenBestaandeTabel)
{
    // A_KLANT does not count as an existing a_Klant here, so the copy goes on to append the table
    // instead of stopping quietly.
    ASSERT_TRUE(m_doel->Execute("CREATE TABLE A_KLANT(z LONG)"));
    EXPECT_FALSE(m_copy.CopyTables(m_bron.get(), m_doel.get(), "a_Klant", false, false));
    ASSERT_EQ(m_recorder.count(), 1);                  // the engine refuses the append
    EXPECT_FALSE(m_recorder.last().text.isEmpty());
    EXPECT_EQ(m_recorder.last().title, "Kalpawerk");
}

TEST_F(CCopyDbTest, RijenVanTabelMetSpatieMislukkenZonderMelding)
{
    // The table with a space is created in the target (TableExists finds it in capitals) but its
    // rows do not arrive, and CopyTables returns false without a message.
    ASSERT_TRUE(m_bron->Execute("CREATE TABLE [c met spatie](v LONG); INSERT INTO [c met spatie] VALUES(1)"));
    EXPECT_FALSE(m_copy.CopyTables(m_bron.get(), m_doel.get(), "c", false, true));
    EXPECT_EQ(m_recorder.count(), 0);
    EXPECT_TRUE(m_copy.TableExists(m_doel.get(), "C MET SPATIE"));
    EXPECT_EQ(aantalRijen(*m_doel, "c met spatie"), 0);

    // A name that reads as more SQL is never run as such.
    ASSERT_TRUE(m_bron->Execute("CREATE TABLE [b_Overig; DELETE FROM a_Order](v LONG)"));
    EXPECT_EQ(m_copy.CopySpecificTables(m_bron.get(), m_doel.get(), false, {"b_Overig; DELETE FROM a_Order"}), 0);
    EXPECT_EQ(aantalRijen(*m_bron, "a_Order"), 1);
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CCopyDbTest, CopySpecificTablesTeltAlleenGeheelGeslaagde)
{
    // The count is 2: A_KLANT matches a_Klant whatever the case, and the missing "ontbreekt" is
    // skipped without ending the call; an empty list gives 0.
    EXPECT_EQ(m_copy.CopySpecificTables(m_bron.get(), m_doel.get(), false, {"A_KLANT", "ontbreekt", "b_Overig"}), 2);
    EXPECT_EQ(aantalRijen(*m_doel, "a_Klant"), 2);
    EXPECT_EQ(m_copy.CopySpecificTables(m_bron.get(), m_doel.get(), false, {}), 0);
}

TEST_F(CCopyDbTest, CopyQueryDefsVoegtToeEnVervangtAlleenOpVerzoek)
{
    // The target already has Q_EEN; without replace it keeps its own SQL while q_Twee is added,
    // and with replace the source text overwrites it, so query names match whatever the case.
    auto eigen = m_doel->CreateQueryDef("Q_EEN", "SELECT 1");
    ASSERT_TRUE(m_doel->QueryDefs().Append(eigen));

    ASSERT_TRUE(m_copy.CopyQueryDefs(m_bron.get(), m_doel.get(), false));
    EXPECT_EQ(m_doel->QueryDefs().Item("q_een")->SQL(), "SELECT 1");
    ASSERT_NE(m_doel->QueryDefs().Item("q_Twee"), nullptr);
    EXPECT_EQ(m_doel->QueryDefs().Item("q_Twee")->SQL(), "SELECT Naam FROM a_Klant");

    ASSERT_TRUE(m_copy.CopyQueryDefs(m_bron.get(), m_doel.get(), true));
    EXPECT_EQ(m_doel->QueryDefs().Item("q_een")->SQL(), "SELECT * FROM a_Klant");
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CCopyDbTest, CopyRelations)
{
    // Tables are copied first so both ends of the relation exist in the target; the relation is
    // added to the source only afterwards.
    ASSERT_TRUE(m_copy.CopyTables(m_bron.get(), m_doel.get(), "a_", false, false));
    dao::Relation relatie("KlantOrder", "a_Klant", "a_Order");
    dao::Field veld = relatie.CreateField("Id");
    veld.SetForeignName("KlantId");
    relatie.Fields.push_back(veld);
    relatie.Attributes = 2;
    ASSERT_TRUE(m_bron->Relations().Append(relatie));

    ASSERT_TRUE(m_copy.CopyRelations(m_bron.get(), m_doel.get(), false));
    auto relaties = m_doel->Relations().All();
    ASSERT_EQ(relaties.size(), 1u);
    EXPECT_EQ(relaties[0].Attributes, 2);
    ASSERT_EQ(relaties[0].Fields.size(), 1u);
    EXPECT_EQ(relaties[0].Fields[0].ForeignName(), "KlantId");

    // A second copy without replace fails because the relation is already there; with replace it
    // succeeds.
    EXPECT_FALSE(m_copy.CopyRelations(m_bron.get(), m_doel.get(), false));
    EXPECT_TRUE(m_copy.CopyRelations(m_bron.get(), m_doel.get(), true));
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST_F(CCopyDbTest, KolommenToevoegenEnHernoemen)
{
    ASSERT_TRUE(m_doel->Execute("CREATE TABLE a_Klant(Id LONG)"));
    // Table and column names match whatever the case; the new column takes the source spelling
    // "Plaats" and size 30, and a missing column or table gives false.
    EXPECT_TRUE(m_copy.AddColumnToTable(m_bron.get(), m_doel.get(), "A_KLANT", "plaats"));
    EXPECT_FALSE(m_copy.AddColumnToTable(m_bron.get(), m_doel.get(), "a_Klant", "ontbreekt"));
    EXPECT_FALSE(m_copy.AddColumnToTable(m_bron.get(), m_doel.get(), "geen_tabel", "Plaats"));
    auto klant = m_doel->TableDefs().Item("a_Klant");
    ASSERT_EQ(klant->Fields().size(), 2u);
    EXPECT_EQ(klant->Fields()[1].Name(), "Plaats");
    EXPECT_EQ(klant->Fields()[1].Size(), 30);

    // Renames in one database; the column is the third field, and renaming "Plaats" again fails
    // because it no longer exists.
    EXPECT_TRUE(m_copy.RenameColumnInTable(m_bron.get(), "a_Klant", "PLAATS", "Woonplaats"));
    EXPECT_EQ(m_bron->TableDefs().Item("a_Klant")->Fields()[2].Name(), "Woonplaats");
    EXPECT_FALSE(m_copy.RenameColumnInTable(m_bron.get(), "a_Klant", "Plaats", "X"));
    EXPECT_EQ(m_recorder.count(), 0);
}

TEST(CCopyDbFormatSql, HoogstePlaatsEerst)
{
    std::vector<std::string> waarden;
    for (int i = 1; i <= 11; ++i)
        waarden.push_back("w" + std::to_string(i));
    // With eleven values, %10 and %11 must not be read as %1 followed by a digit, which the test
    // name ties to filling the highest place first.
    EXPECT_EQ(CCopyDb::FormatSql("%1 %10 %11 %2 %1", waarden), "w1 w10 w11 w2 w1");
    // A place beyond the given values stays as written.
    EXPECT_EQ(CCopyDb::FormatSql("%1 en %3", {"a", "b"}), "a en %3");
}
