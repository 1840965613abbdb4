// The deletion command through the window's toolbar button: a ledger data set loses exactly
// its tables (its name before the first "_", in any case) and the file is compacted; an
// employer loses its rows; their nodes go only when the data went, and the global connection
// is open afterwards, also after a failure.
#include "HoofdschermOmgeving.h"

#include "Algemeen.h"
#include "mainwindow/DataSetBomen.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace kpwtest {
namespace {

class DeletionTest : public HoofdschermOmgeving {
protected:
    QTreeWidget* boom(int tab) const { return gebied<kpw::DataSetBomen>().boom(tab); }
    QString gekozenSleutel(int tab) const { return kpw::DataSetBomen::sleutel(boom(tab)->currentItem()); }
    void verwijder() { vind<QAction>("knp_Verwijderen")->trigger(); }

    static std::vector<std::string> alleTabellen()
    {
        std::vector<std::string> namen;
        for (const auto& def : kpw::gDatabase->TableDefs().All())
            namen.push_back(def->Name());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    static void grootboekSqlOpVenster(const std::string& sql) { ASSERT_TRUE(kpw::gDatabase->Execute(sql)); }
    static std::int64_t getal(const std::string& sql)
    {
        auto rs = kpw::gDatabase->OpenRecordset(sql, dao::dbOpenForwardOnly);
        return rs && !rs->IsEOF() ? rs->GetValue(0)->AsInt64() : -1;
    }

    // Jaar with tables of both spellings of its name, Jaar2004 beside it, a table named Jaar
    // without "_", and pages freed by an earlier drop that only a compaction gives back.
    void maakJaren()
    {
        maakDataSet("Jaar", "ADF");
        maakDataSet("Jaar2004", "ADF");
        grootboekSql("CREATE TABLE JAAR_Oud(x TEXT(5)); CREATE TABLE jaar_header(x TEXT(5)); CREATE TABLE Jaar(x TEXT(5));"
                     "CREATE TABLE Vulsel(x LONGTEXT); INSERT INTO Vulsel "
                     "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 400) "
                     "SELECT hex(randomblob(500)) FROM r; DROP TABLE Vulsel;");
        schrijfInstelling("ImportBestand", "Root_Jaar");
    }
};

TEST_F(DeletionTest, LedgerDataSetLosesExactlyItsTablesAndTheFileIsCompacted)
{
    maakJaren();
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(venster()));
    ASSERT_EQ(gekozenSleutel(0), "Root_Jaar");
    ASSERT_GT(getal("PRAGMA freelist_count"), 0);
    // A table of the data set was on view before its root.
    grootboekSqlOpVenster("INSERT INTO Jaar_Mutaties VALUES('a'), ('b');");
    boom(0)->setCurrentItem(gebied<kpw::DataSetBomen>().zoekKnoop(0, QStringLiteral("Mutaties_Jaar")));
    boom(0)->setCurrentItem(gebied<kpw::DataSetBomen>().zoekKnoop(0, QStringLiteral("Root_Jaar")));
    LabelOpname opname;
    opname.volg(venster());

    verwijder();
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Weet u zeker dat u Jaar wilt verwijderen?");
    EXPECT_EQ(m_meldingen.last().title, "Gegevens verwijderen");
    EXPECT_EQ(m_meldingen.last().buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(m_meldingen.last().buttonCaptions, (QStringList{"OK", "Annuleren"}));
    EXPECT_EQ(opname.regels, QStringList{"lblEvengeduld: Even geduld a.u.b."});
    EXPECT_FALSE(vind<QLabel>("lblEvengeduld")->isVisible());

    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_TRUE(kpw::gDatabase->IsOpen());
    EXPECT_EQ(kpw::gDatabase->Name(), grootboekPad());
    const std::vector<std::string> verwacht{"Jaar", "Jaar2004_Bedrijf", "Jaar2004_Dagboeken", "Jaar2004_Grootboekrekeningen",
                                            "Jaar2004_Mutaties", "Jaar2004_Relaties", "Jaar2004_vonkelier", "Versie"};
    EXPECT_EQ(alleTabellen(), verwacht);
    EXPECT_EQ(getal("PRAGMA freelist_count"), 0);

    EXPECT_EQ(sleutels(boom(0)), (QStringList{"Root_Jaar2004=Jaar2004",
                                              "  Grootboekrekeningen_Jaar2004=Grootboekrekeningen",
                                              "  Dagboeken_Jaar2004=Dagboeken", "  Mutaties_Jaar2004=Mutaties",
                                              "  Relaties_Jaar2004=Relaties"}));
    // The remaining data set is selected and shown; the window is released.
    EXPECT_EQ(gekozenSleutel(0), "Root_Jaar2004");
    EXPECT_EQ(leesInstelling("ImportBestand"), "Root_Jaar2004");
    EXPECT_TRUE(boom(0)->isEnabled());
    EXPECT_TRUE(vind<QAction>("knp_Verwijderen")->isEnabled());
    EXPECT_TRUE(vind<QAction>("knp_Importeren")->isEnabled());

    // The last data set: an empty tree and no message but the question.
    m_meldingen.clear();
    verwijder();
    EXPECT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(boom(0)->topLevelItemCount(), 0);
    EXPECT_FALSE(vind<QAction>("knp_Verwijderen")->isEnabled());
    EXPECT_EQ(alleTabellen(), (std::vector<std::string>{"Jaar", "Versie"}));
}

TEST_F(DeletionTest, CancelDeletesNothingButReleasesTheWindow)
{
    maakJaren();
    ASSERT_NE(start(), nullptr);
    const auto voor = alleTabellen();
    const QStringList knopen = sleutels(boom(0));
    m_meldingen.queueAnswer(ui::Answer::Cancel);
    verwijder();
    EXPECT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(alleTabellen(), voor);
    EXPECT_EQ(sleutels(boom(0)), knopen);
    EXPECT_EQ(gekozenSleutel(0), "Root_Jaar");
    EXPECT_TRUE(boom(0)->isEnabled());
    EXPECT_TRUE(vind<QAction>("mBestandVerwijderen")->isEnabled());
    EXPECT_FALSE(vind<QLabel>("lblEvengeduld")->isVisible());
}

TEST_F(DeletionTest, FailedDeletionKeepsTablesAndNodesAndTheConnectionOpen)
{
    maakJaren();
    // Every table drop first clears the relations of the table: this one lacks their columns.
    grootboekSql("CREATE TABLE MSysRelationships(Naam TEXT(10));");
    ASSERT_NE(start(), nullptr);
    const auto voor = alleTabellen();
    const QStringList knopen = sleutels(boom(0));

    verwijder();
    ASSERT_EQ(m_meldingen.count(), 2);
    EXPECT_EQ(m_meldingen.last().text, "Er treedt een fout bij het verwijderen van tabel Jaar");
    EXPECT_EQ(m_meldingen.last().title, "Kalpawerk");
    ASSERT_TRUE(kpw::gDatabase);
    EXPECT_TRUE(kpw::gDatabase->IsOpen());
    EXPECT_EQ(alleTabellen(), voor);
    EXPECT_EQ(getal("SELECT count(*) FROM [Jaar_vonkelier]"), 1);
    EXPECT_EQ(sleutels(boom(0)), knopen);
    EXPECT_TRUE(boom(0)->isEnabled());
    EXPECT_TRUE(vind<QAction>("knp_Importeren")->isEnabled());
}

TEST_F(DeletionTest, EmployerLosesItsRowsAndItsNodes)
{
    maakWerkgever(7, "Bakkerij De Korf");
    maakWerkgever(12, "Garage Jansen");
    loonSql("INSERT INTO qs_Werknemer(InhoudingsPlichtigeId) VALUES(7), (7), (12);");
    schrijfInstelling("Selectie", "XAS");
    schrijfInstelling("ImportBestand", "Root_7");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(gekozenSleutel(2), "Root_7");

    verwijder();
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Weet u zeker dat u Bakkerij De Korf wilt verwijderen?");
    EXPECT_EQ(getal("SELECT count(*) FROM qs_InhoudingsPlichtige WHERE InhoudingsPlichtigeId = 7"), 0);
    EXPECT_EQ(getal("SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = 7"), 0);
    EXPECT_EQ(getal("SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = 12"), 1);
    EXPECT_EQ(sleutels(boom(2)), (QStringList{"Root_12=Garage Jansen", "  Looncomponent_12=Looncomponent",
                                              "  Werknemer_12=Werknemer"}));
    EXPECT_EQ(gekozenSleutel(2), "Root_12");
    EXPECT_EQ(kpw::gInhoudingsplichtigeId, 12);
    EXPECT_TRUE(boom(2)->isEnabled());
}

// A root whose id leads to another employer than the one its text names (what an earlier
// failure could leave in the tree) deletes nothing: the question named that employer.
TEST_F(DeletionTest, EmployerNodeThatLeadsToAnotherEmployerDeletesNothing)
{
    maakWerkgever(7, "Bakkerij De Korf");
    maakWerkgever(12, "Garage Jansen");
    loonSql("INSERT INTO qs_Werknemer(InhoudingsPlichtigeId) VALUES(7), (7), (12);");
    schrijfInstelling("Selectie", "XAS");
    schrijfInstelling("ImportBestand", "Root_7");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(gekozenSleutel(2), "Root_7");
    boom(2)->currentItem()->setText(0, QStringLiteral("Garage Jansen"));
    const QStringList knopen = sleutels(boom(2));

    verwijder();
    ASSERT_EQ(m_meldingen.count(), 2);
    EXPECT_EQ(m_meldingen.messages()[0].text, "Weet u zeker dat u Garage Jansen wilt verwijderen?");
    EXPECT_EQ(m_meldingen.last().text, "Verwijderen van deze inhoudingsplichtige is mislukt!");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    EXPECT_EQ(getal("SELECT count(*) FROM qs_Werknemer WHERE InhoudingsPlichtigeId = 7"), 2);
    EXPECT_EQ(getal("SELECT count(*) FROM qs_InhoudingsPlichtige"), 2);
    EXPECT_EQ(sleutels(boom(2)), knopen);
    EXPECT_TRUE(boom(2)->isEnabled());
}

TEST_F(DeletionTest, VerwijderTabelDropsATableOfThatNameInAnyCase)
{
    maakJaren();
    ASSERT_NE(start(), nullptr);
    const struct {
        const char* naam;
        bool weg;
    } gevallen[] = {{"jaar_mutaties", true}, {"Jaar2004_Relaties", true}, {"Bestaat_Niet", false}};
    for (const auto& g : gevallen) {
        const auto voor = alleTabellen().size();
        EXPECT_TRUE(venster()->VerwijderTabel(kpw::gDatabase.get(), QString::fromLatin1(g.naam))) << g.naam;
        EXPECT_EQ(alleTabellen().size(), voor - (g.weg ? 1 : 0)) << g.naam;
    }
}

} // namespace
} // namespace kpwtest
