// A payroll database of an earlier version brought up to the shipped template. Each case turns a
// copy of the template back into what a database made before one of the template's changes
// holds, with employers in it; afterwards the database holds what the template holds, its
// employers' rows and its version as they were.
#include "WerkDatabaseOmgeving.h"
#include "../../Schrijfbeperking.h"

#include "GedeeldeVerbinding.h"
#include "LoonDatabaseBijwerken.h"
#include "OpenTabDatabase.h"

#include <filesystem>

using namespace kpw;
using namespace kpwtest;

namespace {

struct EerdereVersie {
    const char* naam;
    const char* sql;   // what the template of before lacked or held otherwise
};

const EerdereVersie kEerdereVersies[] = {
    {"beforeThePaymentsWereNumbered",
     "DROP TABLE _qs_BetalingVolgorde; DELETE FROM MSysQueries WHERE Name LIKE 'qs_qdBetalingVolgorde%';"},
    {"beforeTheExplorersIndexesAndNumericAmounts",
     "DROP INDEX \"qs_LoonBetalingsComponent$LoonComponentId\"; DROP INDEX \"qs_LoonBetalingsComponent$WerknemerId\";"
     "DROP TABLE _kpw_uitbetalingen; CREATE TABLE \"_kpw_uitbetalingen\"(\"InhoudingsplichtigeId\" LONG, "
     "\"LooncomponentId\" LONG, \"Naam\" TEXT(50) COLLATE NOCASE, \"sofi-nummer\" TEXT(12) COLLATE NOCASE, "
     "\"Ingangsdatum\" DATETIME, \"einddatum\" DATETIME, \"periode\" SHORT, \"bedrag\" TEXT(20) COLLATE NOCASE);"
     "INSERT INTO _kpw_uitbetalingen(InhoudingsplichtigeId, bedrag) VALUES(1, '12.50');"},
    {"aStoredQueryOfAnEarlierText",
     "UPDATE MSysQueries SET SQL = replace(SQL, 'FROM _qs_metaloonslip AS M WHERE M.LoonComponentId', "
     "'FROM qs_LoonBetalingsComponent AS LBC WHERE LBC.LoonComponentId') WHERE Name = 'qs_qdMetaLoonslipIns2';"},
    {"aViewOfAnEarlierText",
     "UPDATE MSysQueries SET SQL = 'SELECT 1 AS WerknemerId' WHERE Name = 'Q_SomSvDagen';"
     "DROP VIEW Q_SomSvDagen; CREATE VIEW Q_SomSvDagen AS SELECT 1 AS WerknemerId;"},
    {"everyChangeAtOnce", nullptr},
};

// Two employers with an employee and a payment each; the employer's own text of the query that
// the program writes for the employer shown.
const char* const kWerkgevers =
    "INSERT INTO qs_InhoudingsPlichtige(InhoudingsPlichtigeId, Naam, NaamBeoordeling) VALUES(1, 'Een', 'E'), (2, 'Twee', 'T');"
    "INSERT INTO qs_Werknemer(WerknemerId, InhoudingsPlichtigeId, Naam) VALUES(10, 1, 'Visser'), (20, 2, 'Bakker');"
    "INSERT INTO qs_LoonBetalingsComponent(LoonBetalingsComponentId, InhoudingsPlichtigeId, WerknemerId, Waarde) "
    "VALUES(100, 1, 10, 12.5), (200, 2, 20, 7);"
    "UPDATE MSysQueries SET SQL = 'SELECT * FROM qs_VerzamelLoonStaat WHERE InhoudingsPlichtigeId = 2' "
    "WHERE Name = 'q_tempverzamelloonstaat';";

class LoonDatabaseBijwerkenTest : public WerkDatabaseOmgeving {
protected:
    std::string loon() const { return m_map.pad("KPWXAS.mdb"); }

    void maakEerdereVersie(const EerdereVersie& versie)
    {
        std::filesystem::copy_file(SjabloonPad(), loon(), std::filesystem::copy_options::overwrite_existing);
        std::string sql;
        for (const EerdereVersie& v : kEerdereVersies)
            sql += v.sql && (v.sql == versie.sql || !versie.sql) ? v.sql : "";
        maakDatabase(loon(), "BEGIN;" + sql + kWerkgevers + "COMMIT;");
    }

    bool werkBij()
    {
        const std::shared_ptr<dao::Database> db = GedeeldeVerbinding::instantie().workspace()->OpenDatabase(loon());
        EXPECT_TRUE(db) << dao::LastError().Description;
        const bool gelukt = db && WerkLoonDatabaseBij(*db, SjabloonPad());
        if (db)
            db->Close();
        return gelukt;
    }

    // Tables and indexes with their definitions, views by name, stored queries with their text
    // but the employer's own; "-" when the database cannot be read.
    static std::string schema(const std::string& pad)
    {
        return leesWaarde(pad, "SELECT group_concat(r, char(10)) FROM (SELECT type || ' ' || name || ' ' || "
                               "iif(type = 'view', '', ifnull(sql, '')) AS r FROM sqlite_schema "
                               "UNION ALL SELECT 'query ' || Name || ' ' || SQL FROM MSysQueries "
                               "WHERE Name <> 'q_tempverzamelloonstaat' ORDER BY r)");
    }
    static std::string werkgevers(const std::string& pad)
    {
        return leesWaarde(pad, "SELECT group_concat(r, ';') FROM (SELECT InhoudingsPlichtigeId || Naam AS r FROM "
                               "qs_InhoudingsPlichtige UNION ALL SELECT WerknemerId || Naam FROM qs_Werknemer UNION ALL "
                               "SELECT LoonBetalingsComponentId || ':' || Waarde FROM qs_LoonBetalingsComponent UNION ALL "
                               "SELECT SQL FROM MSysQueries WHERE Name = 'q_tempverzamelloonstaat' UNION ALL "
                               "SELECT NaamApplicatie || VersieApplicatie FROM qs_Beheer)");
    }
};

TEST_F(LoonDatabaseBijwerkenTest, ADatabaseOfEachEarlierVersionGetsWhatTheTemplateGainedAndKeepsItsEmployers)
{
    const std::string sjabloon = schema(SjabloonPad());
    for (const EerdereVersie& versie : kEerdereVersies) {
        SCOPED_TRACE(versie.naam);
        maakEerdereVersie(versie);
        const std::string rijen = werkgevers(loon());
        ASSERT_NE(schema(loon()), sjabloon);
        ASSERT_TRUE(werkBij()) << dao::LastError().Description;
        EXPECT_EQ(schema(loon()), sjabloon);
        EXPECT_EQ(werkgevers(loon()), rijen);
        EXPECT_NE(rijen.find("Kalpawerk2.2"), std::string::npos);
        // Every stored query that is a view can be read.
        EXPECT_EQ(leesWaarde(loon(), "SELECT count(*) FROM Q_SomSvDagen"), "0");
        EXPECT_EQ(leesWaarde(loon(), "SELECT typeof(bedrag) FROM _kpw_uitbetalingen"), "<geen rij>");
    }
    EXPECT_EQ(m_meldingen.count(), 0);
}

TEST_F(LoonDatabaseBijwerkenTest, ACurrentDatabaseIsNotWritten)
{
    maakEerdereVersie({"current", ""});
    // The first open puts the copy in the log mode of every working database.
    GedeeldeVerbinding::instantie().workspace()->OpenDatabase(loon())->Close();
    const std::string inhoud = bestandsInhoud(loon());
    ASSERT_TRUE(werkBij()) << dao::LastError().Description;
    EXPECT_TRUE(bestandsInhoud(loon()) == inhoud);
}

// Nothing is half added: a disk that fills at any page of the additions takes all of them back,
// and says why; the template is let go whatever the outcome.
TEST_F(LoonDatabaseBijwerkenTest, ADiskThatFillsAddsEverythingOrNothing)
{
    const std::string sjabloon = schema(SjabloonPad());
    constexpr rlim_t kLogKop = 32, kLogPagina = 4096 + 24;
    int geweigerd = 0;
    for (rlim_t paginas = 0; paginas <= 16; ++paginas) {
        SCOPED_TRACE(paginas);
        maakEerdereVersie({"every change", nullptr});
        const std::string voor = schema(loon()), rijen = werkgevers(loon());
        const std::shared_ptr<dao::Database> db = GedeeldeVerbinding::instantie().workspace()->OpenDatabase(loon());
        ASSERT_TRUE(db);
        bool gelukt = false;
        {
            const VolleSchijf vol(kLogKop + paginas * kLogPagina);
            gelukt = WerkLoonDatabaseBij(*db, SjabloonPad());
        }
        if (!gelukt) {
            ++geweigerd;
            EXPECT_EQ(dao::LastError().Number, dao::errDiskFull) << dao::LastError().Description;
        }
        EXPECT_TRUE(db->Execute("ATTACH DATABASE ':memory:' AS kpwsjabloon; DETACH DATABASE kpwsjabloon"))
            << dao::LastError().Description;
        db->Close();
        EXPECT_EQ(schema(loon()), gelukt ? sjabloon : voor);
        EXPECT_EQ(werkgevers(loon()), rijen);
    }
    EXPECT_GT(geweigerd, 1);
    EXPECT_LT(geweigerd, 17);
}

TEST_F(LoonDatabaseBijwerkenTest, AMissingTemplateAddsNothingAndIsNotCreated)
{
    maakEerdereVersie({"every change", nullptr});
    const std::string voor = schema(loon());
    const std::string ontbreekt = m_map.pad("ontbreekt.022");
    const std::shared_ptr<dao::Database> db = GedeeldeVerbinding::instantie().workspace()->OpenDatabase(loon());
    ASSERT_TRUE(db);
    EXPECT_FALSE(WerkLoonDatabaseBij(*db, ontbreekt));
    EXPECT_EQ(dao::LastError().Number, dao::errFileNotFound);
    db->Close();
    EXPECT_FALSE(std::filesystem::exists(ontbreekt));
    EXPECT_EQ(schema(loon()), voor);
}

} // namespace
