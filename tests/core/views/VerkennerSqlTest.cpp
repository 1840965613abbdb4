// The payroll explorer's SQL on the hand-computed employer after the post-import pipeline.
#include "VerkennerDatabase.h"

#include "views/VerkennerSql.h"

#include <dao/Cursor.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rijen = std::vector<std::vector<std::string>>;
using kpw::VerkennerQuery;
using kpw::VerkennerSql;

// Declaring rijen and waarde here would hide the base class's overloads. The using-declarations
// keep both forms callable, and the new overloads take a VerkennerQuery's SQL and parameters
// together.
class VerkennerSqlTest : public VerkennerDatabase {
protected:
    using VerkennerDatabase::rijen;
    using VerkennerDatabase::waarde;
    Rijen rijen(const VerkennerQuery& query) const { return rijen(query.sql, query.parameters); }
    // The first value of a SELECT over the query's rows: voor + query + na.
    std::string waarde(const std::string& voor, const VerkennerQuery& query, const std::string& na) const
    {
        return waarde(voor + query.sql + na, query.parameters);
    }

    // The query's column names are read in cursor order. If the query does not open, the DAO error
    // is reported and an empty list is returned, so the comparison fails visibly.
    std::vector<std::string> kolommen(const VerkennerQuery& query)
    {
        auto cursor = dao::Cursor::Open(m_db, query.sql, query.parameters);
        EXPECT_TRUE(cursor) << dao::LastError().Description << " in " << query.sql;
        std::vector<std::string> namen;
        for (int i = 0; cursor && i < cursor->FieldCount(); ++i)
            namen.push_back(cursor->FieldName(i));
        return namen;
    }
};

// Each explorer query must return exactly these column names in this order, including the spelling
// and capitals of each.
TEST_F(VerkennerSqlTest, EveryGridFindsItsColumnsUnderTheNamesItHidesAndShows)
{
    const struct {
        VerkennerQuery query;
        std::vector<std::string> namen;
    } gevallen[] = {
        {VerkennerSql::werknemers(1),
         {"Inhoudingsplichtigeid", "InkVV", "WerknemerId", "Naam", "Sofi-nummer", "SV dagen", "Ingangsdatum", "Einddatum"}},
        {VerkennerSql::looncomponentenDV(), {"LoonComponentDVId", "CodeLoonComponentDV", "Omschrijving"}},
        {VerkennerSql::looncomponentenDVVanWerknemer(1, 1, 1),
         {"Inhoudingsplichtigeid", "InkomstenVerhoudingVastId", "LoonComponentDVId", "CodeLoonComponentDV", "Omschrijving",
          "Totaal"}},
        {VerkennerSql::looncomponentenMetCode("03", 1),
         {"InhoudingsPlichtigeId", "CodeLoonComponentDV", "LoonComponentId", "Identificatie", "Omschrijving", "Totaal"}},
        {VerkennerSql::looncomponentenVanWerknemer(1, 3, 1, 1),
         {"Inhoudingsplichtigeid", "InkomstenVerhoudingVastId", "LoonComponentId", "LoonComponentDVId", "Identificatie",
          "Omschrijving", "Totaal"}},
        {VerkennerSql::uitbetalingenVanLooncomponent(1, 1),
         {"Inhoudingsplichtigeid", "LoonComponentId", "Naam", "Sofi-nummer", "Ingangsdatum", "Einddatum", "Periode",
          "Bedrag"}},
        {VerkennerSql::uitbetalingenVanWerknemer(1, 1, 1, 1),
         {"Inhoudingsplichtigeid", "LoonComponentId", "Naam", "Sofi-nummer", "Periode", "Bedrag"}},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.query.sql);
        EXPECT_EQ(kolommen(geval.query), geval.namen);
    }
}

TEST_F(VerkennerSqlTest, EmployeesAreListedPerEmploymentRelationInNameOrder)
{
    // Each employment relation is one row, ordered by name. Claassen appears twice with relations
    // 3 and 4, which end and start at the change of month.
    EXPECT_EQ(rijen(VerkennerSql::werknemers(1)),
              (Rijen{{"1", "2", "2", "Bakker", "444555666", "39", "2005-01-01", "<null>"},
                     {"1", "3", "3", "Claassen", "777888999", "39", "2005-01-01", "2005-01-31"},
                     {"1", "4", "3", "Claassen", "777888999", "39", "2005-02-01", "<null>"},
                     {"1", "1", "1", "Jansen", "111222333", "41", "2005-01-01", "<null>"}}));
    // Employer 2 has no employees in the fixtures.
    EXPECT_TRUE(rijen(VerkennerSql::werknemers(2)).empty());
    // The tax authority's code 17 is never listed.
    EXPECT_EQ(waarde("SELECT Count(*) FROM (", VerkennerSql::looncomponentenDV(), ") WHERE CodeLoonComponentDV = '17'"), "0");
    // Code 17 is present in the table itself, so the zero above comes from the query leaving it
    // out.
    EXPECT_EQ(waarde("SELECT Count(*) FROM qs_LoonComponentDV WHERE CodeLoonComponentDV = '17'"), "1");
}

// Each employment relation of the same employee has its own totals, equal to the payments
// listed below them; and the wage-statement totals agree with both.
TEST_F(VerkennerSqlTest, WageComponentTotalsOfAnEmployeeArePerEmploymentRelation)
{
    // Relation 3 holds one payment of 1500. Relation 4 holds 1750.5 + 1000 = 2750.5.
    const struct {
        int relatie;
        double salaris;
    } gevallen[] = {{3, 1500}, {4, 2750.5}};
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.relatie);
        // Per the column list, column 4 is Identificatie and column 6 is Totaal.
        const Rijen componenten = rijen(VerkennerSql::looncomponentenVanWerknemer(3, 3, geval.relatie, 1));
        ASSERT_EQ(componenten.size(), 1u);
        EXPECT_EQ(componenten[0][4], "SAL");
        EXPECT_DOUBLE_EQ(std::stod(componenten[0][6]), geval.salaris);
        // The sum of the listed payments must equal the component total as text, so both sides
        // must format the number the same way.
        EXPECT_EQ(waarde("SELECT Sum(Bedrag) FROM (", VerkennerSql::uitbetalingenVanWerknemer(1, 3, geval.relatie, 1), ")"),
                  componenten[0][6]);
        // The DV total for code '03' of the same relation agrees as well.
        EXPECT_EQ(waarde("SELECT Totaal FROM (", VerkennerSql::looncomponentenDVVanWerknemer(3, geval.relatie, 1),
                         ") WHERE CodeLoonComponentDV = '03'"),
                  componenten[0][6]);
    }
}

TEST_F(VerkennerSqlTest, AmountsAreNumbersAlsoInThePaymentsScratchTable)
{
    const VerkennerQuery betalingen = VerkennerSql::uitbetalingenVanLooncomponent(1, 1);
    // typeof is checked next to each value, so an amount stored as text would show up as "text"
    // rather than "real".
    const Rijen salaris = rijen("SELECT Naam, Periode, Bedrag, typeof(Bedrag) FROM (" + betalingen.sql + ")", betalingen.parameters);
    // Rows come by name and period. Claassen's period 2 holds both of relation 4's payments.
    EXPECT_EQ(salaris, (Rijen{{"Bakker", "1", "2000.0", "real"},
                              {"Bakker", "2", "2100.0", "real"},
                              {"Claassen", "1", "1500.0", "real"},
                              {"Claassen", "2", "1750.5", "real"},
                              {"Claassen", "2", "1000.0", "real"},
                              {"Jansen", "1", "3000.0", "real"},
                              {"Jansen", "2", "2000.0", "real"},
                              {"Jansen", "2", "1100.0", "real"}}));

    // The scratch table is emptied first, so after vulUitbetalingen it holds only that fill's
    // rows.
    ASSERT_TRUE(m_db->Execute("DELETE FROM _kpw_uitbetalingen"));
    ASSERT_TRUE(m_db->Execute(VerkennerSql::vulUitbetalingen(1, 1))) << dao::LastError().Description;
    // A selection on amounts compares numbers: "1.000,00" as text would sort before "9,00".
    EXPECT_EQ(waarde("SELECT group_concat(bedrag, ' ') FROM (SELECT bedrag FROM _kpw_uitbetalingen WHERE bedrag > 1500 "
                     "ORDER BY bedrag)"),
              "1750.5 2000.0 2000.0 2100.0 3000.0");

    // Filled the same way, _kpw_werknemers in rowid order matches the employee listing without SV
    // dagen.
    ASSERT_TRUE(m_db->Execute("DELETE FROM _kpw_werknemers"));
    ASSERT_TRUE(m_db->Execute(VerkennerSql::vulWerknemers(1))) << dao::LastError().Description;
    EXPECT_EQ(rijen("SELECT InhoudingsplichtigeId, InkVV, werknemerid, naam, [sofi-nummer], Ingangsdatum, einddatum "
                    "FROM _kpw_werknemers ORDER BY rowid"),
              (Rijen{{"1", "2", "2", "Bakker", "444555666", "2005-01-01", "<null>"},
                     {"1", "3", "3", "Claassen", "777888999", "2005-01-01", "2005-01-31"},
                     {"1", "4", "3", "Claassen", "777888999", "2005-02-01", "<null>"},
                     {"1", "1", "1", "Jansen", "111222333", "2005-01-01", "<null>"}}));
}

// The payments of a wage component read along the numbers the pipeline gave them come in the
// order the sorted SELECT gives: names compared as the selections compare them ("Çelik" among
// the C's, "bakker" beside "Bakker"), then sofi-nummer, start of the employment and period.
TEST_F(VerkennerSqlTest, PaymentsReadAlongThePipelinesNumbersComeInTheSortedOrder)
{
    // Extra employees test the sort. A lowercase "bakker" has a lower sofi number than "Bakker".
    // "Çelik" has two relations, and the later one is inserted first. "van Dijk" and "Ölmez" are
    // added too, and Ölmez also has an LH payment on component 8 that must not appear under
    // component 1.
    voerUit("INSERT INTO qs_Werknemer (WerknemerId, InhoudingsPlichtigeId, SofiNummer, Naam) VALUES "
            "(10, 1, '000000001', 'bakker'), (11, 1, '123123123', 'Çelik'), (12, 1, '222222222', 'van Dijk'), "
            "(13, 1, '333333333', 'Ölmez');"
            "INSERT INTO qs_InkomstenVerhoudingVast (InkomstenVerhoudingVastId, WerknemerId, InhoudingsPlichtigeId, "
            "Begindatum) VALUES (10, 10, 1, '2005-01-01'), (11, 11, 1, '2005-03-01'), (12, 11, 1, '2005-01-01'), "
            "(13, 12, 1, '2005-01-01'), (14, 13, 1, '2005-01-01');"
            "INSERT INTO qs_LoonTijdvak (LoonTijdvakId, InkomstenVerhoudingVastId, InhoudingsPlichtigeId, VolgnrPeriode) "
            "VALUES (10, 10, 1, 1), (11, 11, 1, 3), (12, 12, 1, 2), (13, 12, 1, 1), (14, 13, 1, 1), (15, 14, 1, 1);"
            "INSERT INTO qs_LoonBetalingsComponent (LoonBetalingsComponentId, LoonTijdvakId, WerknemerId, "
            "InhoudingsPlichtigeId, Waarde, IdentLoonComponent, LoonComponentId) VALUES "
            "(40, 10, 10, 1, 10, 'SAL', 1), (41, 11, 11, 1, 11, 'SAL', 1), (42, 12, 11, 1, 12, 'SAL', 1), "
            "(43, 13, 11, 1, 13, 'SAL', 1), (44, 14, 12, 1, 14, 'SAL', 1), (45, 15, 13, 1, 15, 'SAL', 1), "
            "(46, 15, 13, 1, 16, 'LH', 8)");
    // The delete query runs before the insert query, both for employer 1, so the order numbers are
    // rebuilt from scratch for the new rows.
    for (const char* query : {"qs_qdBetalingVolgordeDel", "qs_qdBetalingVolgordeIns"}) {
        const auto qd = m_db->QueryDefs().Item(query);
        ASSERT_TRUE(qd) << query;
        ASSERT_TRUE(qd->SetParameter("pIhPId", dao::Value(1)));
        ASSERT_TRUE(qd->Execute(dao::dbFailOnError)) << dao::LastError().Description;
    }

    const VerkennerQuery salaris = VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(1, 1);
    // "bakker" comes before "Bakker" on its lower sofi number. Çelik's relation starting
    // 2005-01-01 comes first, with periods 1 and 2, before the March relation. "Ölmez" sorts after
    // Jansen, and "van Dijk" sorts last, under v.
    EXPECT_EQ(rijen("SELECT Naam, Ingangsdatum, Periode, Bedrag FROM (" + salaris.sql + ")", salaris.parameters),
              (Rijen{{"bakker", "2005-01-01", "1", "10.0"},
                     {"Bakker", "2005-01-01", "1", "2000.0"},
                     {"Bakker", "2005-01-01", "2", "2100.0"},
                     {"Çelik", "2005-01-01", "1", "13.0"},
                     {"Çelik", "2005-01-01", "2", "12.0"},
                     {"Çelik", "2005-03-01", "3", "11.0"},
                     {"Claassen", "2005-01-01", "1", "1500.0"},
                     {"Claassen", "2005-02-01", "2", "1750.5"},
                     {"Claassen", "2005-02-01", "2", "1000.0"},
                     {"Jansen", "2005-01-01", "1", "3000.0"},
                     {"Jansen", "2005-01-01", "2", "2000.0"},
                     {"Jansen", "2005-01-01", "2", "1100.0"},
                     {"Ölmez", "2005-01-01", "1", "15.0"},
                     {"van Dijk", "2005-01-01", "1", "14.0"}}));
    // For every component id from 0 to 14, the ordered read equals the plain listing row for row.
    // betalingVolgordeBekend returns one row when the component has payments and none when it has
    // none.
    for (std::int64_t looncomponent = 0; looncomponent <= 14; ++looncomponent) {
        SCOPED_TRACE(looncomponent);
        EXPECT_EQ(rijen(VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(looncomponent, 1)),
                  rijen(VerkennerSql::uitbetalingenVanLooncomponent(looncomponent, 1)));
        EXPECT_EQ(rijen(VerkennerSql::betalingVolgordeBekend(looncomponent, 1)).size(),
                  rijen(VerkennerSql::uitbetalingenVanLooncomponent(looncomponent, 1)).empty() ? 0u : 1u);
    }
    EXPECT_TRUE(rijen(VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(1, 2)).empty());
    // The first screen is read in that order, not sorted from every payment of the component.
    const Rijen stappen = rijen("EXPLAIN QUERY PLAN " + salaris.sql, salaris.parameters);
    for (const auto& stap : stappen)
        EXPECT_EQ(stap.back().find("TEMP B-TREE"), std::string::npos) << stap.back();
}

TEST_F(VerkennerSqlTest, ACodeWithAQuoteStaysTextInTheSql)
{
    // Code "03" finds SAL with a total of 14450.5. That is 2000 + 2100 + 1500 + 1750.5 + 1000 +
    // 3000 + 2000 + 1100, the eight salary payments of component 1 listed above.
    const Rijen salaris = rijen(VerkennerSql::looncomponentenMetCode("03", 1));
    ASSERT_EQ(salaris.size(), 1u);
    EXPECT_EQ(salaris[0][3], "SAL");
    EXPECT_EQ(salaris[0][5], "14450.5");
    // The quote and the OR clause are matched as part of the code and find nothing, and no message
    // is raised.
    EXPECT_TRUE(rijen(VerkennerSql::looncomponentenMetCode("03' OR '1'='1", 1)).empty());
    EXPECT_EQ(m_meldingen.count(), 0);
}

} // namespace
