// The selection SQL and its description: one field's condition for each operator and type, the
// assembled SELECT with its description (the worked example among them), and the same
// selections run on a small table, where they must return the expected rows.
#include "GridDatabase.h"
#include "../../Schermafdruk.h"

#include "SelectieCriteriaCollectie.h"
#include "SqlTekst.h"
#include "TekstHulp.h"
#include "views/BeschikbareWaarden.h"
#include "views/CriteriumWaarden.h"
#include "views/GridModel.h"
#include "views/GetalTekst.h"
#include "views/GridViewHulp.h"
#include "views/KolomOpmaak.h"
#include "views/SelectieQuery.h"
#include "views/SelectieVoorwaarde.h"

#include <dao/Dao.h>
#include <dao/NoCase.h>

#include <gtest/gtest.h>

#include <QLocale>
#include <QTableView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

using kpw::SelectieCriteria;
using kpw::SelectieCriteriaCollectie;
using kpw::SelectieQuery;
using kpw::SelectieVoorwaarde;

namespace {

// One case of the condition table: the typed texts, operator code and field type that
// SelectieVoorwaarde::Maak gets for a field named Regio, with the SQL and description it must give
// back. An empty sql stands for input that yields no condition, and the loop still demands an
// empty fout for it, so such input is not an error.
struct VoorwaardeGeval {
    const char* naam;
    // First typed text. A value counts only once a ";" closes it: "Noord" without one yields
    // nothing ("waarde zonder puntkomma").
    const char* c1;
    // Upper bound, read only by operator 5. With c2 empty that operator yields no condition
    // ("tussen zonder tweede grens").
    const char* c2;
    // Codes as the table shows them: 1 "=", 2 ">", 3 "<", 4 "<>", 5 between, 6 contains, 7 true, 8
    // not true. Code 0 and code 9 both give no condition.
    int op;
    // The dao field type decides the quoting, the number or date parsing, and whether the collate
    // clause is added (Text and Memo only).
    int type;
    const char* sql;
    const char* omschrijving;   // nullptr: the same as sql
};

// A Double field compares at the two decimals the grid shows, so "=" takes the half-cent band
// around the amount: "-551,82" gives [-551.825, -551.815). ">" starts half a cent up, so "12,5"
// gives >= 12.505. Extra typed decimals narrow the band: "0,1234" gives [0.12335, 0.12345). "<" on
// "0,0000001" gives < 0.00000005. Currency and Long compare exactly. A lone "," or "." is the
// decimal point, but in "1.000,00" the "." groups.
const VoorwaardeGeval voorwaarden[] = {
    {"een waarde", "Noord;", "", 1, dao::dbText, "([Regio] collate UNICODE_NOCASE='Noord')", "([Regio]='Noord')"},
    {"quote verdubbeld", "O'Brien;", "", 1, dao::dbText, "([Regio] collate UNICODE_NOCASE='O''Brien')",
     "([Regio]='O''Brien')"},
    {"lijst in een IN", "Noord;Zuid;", "", 1, dao::dbText, "([Regio] collate UNICODE_NOCASE in ('Noord','Zuid'))",
     "([Regio]='Noord' of [Regio]='Zuid')"},
    {"getallenlijst in een IN", "1;-2;3;", "", 1, dao::dbLong, "([Regio] in (1,-2,3))",
     "([Regio]=1 of [Regio]=-2 of [Regio]=3)"},
    // An amount compares at the two decimals the grid shows: "> 12,5" takes what shows as 12,51 or more.
    {"komma wordt punt", "12,5;", "", 2, dao::dbDouble, "([Regio]>=1.2505000000000001e+01)", "([Regio]>12.5)"},
    {"punt van het numerieke toetsenbord", "12.5;", "", 2, dao::dbDouble, "([Regio]>=1.2505000000000001e+01)",
     "([Regio]>12.5)"},
    {"negatief bedrag", "-551,82;", "", 1, dao::dbDouble,
     "(([Regio]>=-5.5182500000000005e+02 and [Regio]<-5.5181500000000005e+02))", "([Regio]=-551.82)"},
    {"bedrag zoals het grid het toont", "1.000,00;", "", 1, dao::dbDouble,
     "(([Regio]>=9.9999500000000000e+02 and [Regio]<1.0000050000000000e+03))", "([Regio]=1000)"},
    {"groot bedrag heel", "1234567,89;", "", 1, dao::dbDouble,
     "(([Regio]>=1.2345678850000000e+06 and [Regio]<1.2345678950000000e+06))", "([Regio]=1234567.89)"},
    {"ongelijk aan een bedrag", "17,74;", "", 4, dao::dbDouble,
     "(([Regio]<1.7734999999999999e+01 or [Regio]>=1.7745000000000001e+01))", "([Regio]<>17.74)"},
    {"bedrag in een getalveld zonder vaste decimalen", "2,555;", "", 1, dao::dbCurrency, "([Regio]=2.555)", nullptr},
    {"groot bedrag gegroepeerd", "-1.234.567,89;", "", 1, dao::dbCurrency, "([Regio]=-1234567.89)", nullptr},
    {"geheel getal gegroepeerd", "1.000;", "", 1, dao::dbLong, "([Regio]=1000)", nullptr},
    {"kleiner dan", "7;", "", 3, dao::dbLong, "([Regio]<7)", nullptr},
    {"ongelijk", "x;", "", 4, dao::dbMemo, "([Regio] collate UNICODE_NOCASE<>'x')", "([Regio]<>'x')"},
    {"datum als ISO", "31-12-2005;", "", 1, dao::dbDate, "([Regio]='2005-12-31')", nullptr},
    {"datum zoals het grid het toont", "03-01-2015;", "", 1, dao::dbDate, "([Regio]='2015-01-03')", nullptr},
    {"datum zonder voorloopnullen", "3-1-2015;", "", 1, dao::dbDate, "([Regio]='2015-01-03')", nullptr},
    {"datum jaar eerst", "2015-01-03;", "", 1, dao::dbDate, "([Regio]='2015-01-03')", nullptr},
    {"tussen", "5;", "100;", 5, dao::dbLong, "([Regio] between 5 and 100)", "([Regio] tussen 5 en 100)"},
    {"tussen datums", "1-1-2005;", "31-12-2005;", 5, dao::dbDate, "([Regio] between '2005-01-01' and '2005-12-31')",
     "([Regio] tussen '2005-01-01' en '2005-12-31')"},
    {"tussen zonder tweede grens", "5;", "", 5, dao::dbLong, "", ""},
    {"waar zonder waarde", "", "", 7, dao::dbBoolean, "([Regio] <> 0)", "([Regio] = waar)"},
    {"niet waar zonder waarde", "", "", 8, dao::dbBoolean, "([Regio] = 0)", "([Regio] = niet waar)"},
    {"bevat", "abc;", "", 6, dao::dbText, "([Regio] like '%abc%' escape '\\')", "([Regio] = '*abc*')"},
    {"bevat met jokers en letterlijke tekens", "a*b?_%';", "", 6, dao::dbText,
     "([Regio] like '%a%b_\\_\\%''%' escape '\\')", "([Regio] = '*a*b?_%'*')"},
    {"bevat zonder waarde", "", "", 6, dao::dbText, "", ""},
    {"leeg in lijst", "A;<leeg>;", "", 1, dao::dbText,
     "([Regio] collate UNICODE_NOCASE='A' or ([Regio] is null or trim([Regio])=''))",
     "([Regio]='A' of [Regio]='<leeg>')"},
    {"ongelijk aan leeg", "<leeg>;", "", 4, dao::dbText, "(([Regio] is not null and trim([Regio])<>''))",
     "([Regio]<>'<leeg>')"},
    {"leeg in getalveld", "<leeg>;", "", 1, dao::dbLong, "(([Regio] is null or trim([Regio])=''))", "([Regio]=<leeg>)"},
    {"waarde met puntkomma tussen quotes", "\"a;b\";c;", "", 1, dao::dbText,
     "([Regio] collate UNICODE_NOCASE in ('a;b','c'))",
     "([Regio]='a;b' of [Regio]='c')"},
    {"getypte quotes blijven staan", "\"zeg \"\"ja\"\"\";", "", 4, dao::dbText,
     "([Regio] collate UNICODE_NOCASE<>'\"zeg \"\"ja\"\"\"')", "([Regio]<>'\"zeg \"\"ja\"\"\"')"},
    {"bevat een waarde tussen quotes", "\" a;b \";", "", 6, dao::dbText, "([Regio] like '% a;b %' escape '\\')",
     "([Regio] = '* a;b *')"},
    {"tussen waarden tussen quotes", "\"a;b\";", "\"c;d\";", 5, dao::dbText,
     "([Regio] collate UNICODE_NOCASE between 'a;b' and 'c;d')",
     "([Regio] tussen 'a;b' en 'c;d')"},
    // More decimals than the grid shows: compared at the typed ones.
    {"lange breuk", "0,1234;", "", 1, dao::dbDouble,
     "(([Regio]>=1.2335000000000000e-01 and [Regio]<1.2345000000000000e-01))", "([Regio]=0.1234)"},
    {"drie decimalen zoals getypt", "2,555;", "", 1, dao::dbDouble,
     "(([Regio]>=2.5545000000000000e+00 and [Regio]<2.5554999999999999e+00))", "([Regio]=2.555)"},
    // A value with more decimals than any range can hold is compared as typed, beside the
    // ranges of the others, never left out.
    {"lijst met een waarde zonder bereik", "17,74;0,0000000000000000000000000000001;", "", 1, dao::dbDouble,
     "(([Regio]>=1.7734999999999999e+01 and [Regio]<1.7745000000000001e+01) or [Regio]=1.0000000000000001e-31)",
     "([Regio]=17.74 of [Regio]=0.0000000000000000000000000000001)"},
    {"kleine breuk zonder exponent", "0,0000001;", "", 3, dao::dbDouble, "([Regio]<4.9999999999999998e-08)",
     "([Regio]<0.0000001)"},
    {"geen operator", "Noord;", "", 0, dao::dbText, "", ""},
    {"onbekende operator", "Noord;", "", 9, dao::dbText, "", ""},
    {"waarde zonder puntkomma", "Noord", "", 1, dao::dbText, "", ""},
    {"alleen spaties", "  ", " ", 1, dao::dbText, "", ""},
    {"ja/nee als getal", "-1;", "", 1, dao::dbBoolean, "([Regio]=1)", nullptr},
};

// In contains, "*" becomes "%" and "?" becomes "_". A typed "_" or "%" gets a backslash and a
// quote is doubled, so "a*b?_%'" becomes '%a%b_\_\%''%'. "<leeg>" means Null or blank text. A
// quoted "a;b" is one value. Dates typed day-month-year or year first become ISO literals.
TEST(SelectieVoorwaardeTest, EveryOperatorAndTypeGivesItsSqlAndDescription)
{
    for (const auto& g : voorwaarden) {
        SCOPED_TRACE(g.naam);
        // Maak returns the SQL term, the description and fout together. An empty sql with an empty
        // fout means the field adds no condition at all.
        const auto v = SelectieVoorwaarde::Maak("Regio", g.c1, g.c2, g.op, g.type);
        EXPECT_EQ(v.fout, "");
        EXPECT_EQ(v.sql, g.sql);
        // Where the description differs, it drops the collate clause, writes a list as "of" terms
        // and between as "tussen ... en", and gives an amount as typed instead of as its band.
        EXPECT_EQ(v.omschrijving, g.omschrijving ? g.omschrijving : g.sql);
    }
    // The exchange rate shows six decimals, and compares at them.
    EXPECT_EQ(SelectieVoorwaarde::Maak("koers", "1,5;", "", 1, dao::dbDouble).sql,
              "(([koers]>=1.4999994999999999e+00 and [koers]<1.5000005000000001e+00))");
}

// Each input fails for its type in its own way: text after a number, a closing parenthesis, a
// fraction or a dotted group in a Long, 70000 beyond the Integer range, or a non-number upper
// bound. Others are "inf", an empty value between two semicolons, misplaced grouping ("1.00,5",
// "1,000,5"), arithmetic ("5-3"), a year not in four digits, day 32, month 31, and a date without
// its day.
TEST(SelectieVoorwaardeTest, ValuesThatAreNoNumberOfTheFieldsTypeAreRefused)
{
    struct Geval {
        const char* c1;
        const char* c2;
        int op;
        int type;
    };
    const Geval gevallen[] = {
        {"1 OR 1=1;", "", 1, dao::dbLong},     {"1;2) or (1=1;", "", 1, dao::dbDouble},
        {"12,5;", "", 1, dao::dbLong},         {"70000;", "", 2, dao::dbInteger},
        {"1;", "x;", 5, dao::dbDouble},        {"inf;", "", 1, dao::dbDouble},
        {"1;;2;", "", 1, dao::dbLong},         {"1 or 1;", "", 1, dao::dbBoolean},
        {"1.00,5;", "", 1, dao::dbDouble},     {"1,000,5;", "", 1, dao::dbDouble},
        {"12.5;", "", 1, dao::dbLong},         {"5-3;", "", 1, dao::dbDouble},
        {"03-01-201;", "", 1, dao::dbDate},    {"32-12-2005;", "", 1, dao::dbDate},
        {"3-1-15;", "", 1, dao::dbDate},       {"1-1-2005;", "31-31-2005;", 5, dao::dbDate},
        {"2015-01;", "", 2, dao::dbDate},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.c1);
        const auto v = SelectieVoorwaarde::Maak("Bedrag", g.c1, g.c2, g.op, g.type);
        // A refusal gives no SQL at all, not a part of it.
        EXPECT_EQ(v.sql, "");
        // Only the field name is required in the message here. The exact wording is checked in
        // ValuesSqliteCannotTakeAreRefusedWithAMessage.
        EXPECT_NE(v.fout.find("Bedrag"), std::string::npos) << v.fout;
    }
}

TEST(CriteriumWaardenTest, ValuesAreReadAndWrittenWhole)
{
    using kpw::CriteriumWaarden;
    using Waarden = std::vector<std::string>;
    // Lees splits on semicolons outside quotes. waarden keeps only the values a ";" closes.
    // metLaatste also keeps whatever follows the last ";", which is "" when nothing does.
    struct Geval {
        const char* tekst;
        Waarden waarden;            // followed by ";"
        Waarden metLaatste;         // with the text behind the final ";"
    };
    // An empty value between two semicolons stays "". A quoted value may hold ";" and edge blanks
    // and is unwrapped, with doubled quotes made single. "\"Kas\"", "\"zeg \"\"ja\"\"\"" and
    // "\"x\" y" keep their quotes as typed. An unclosed quote ("\"open;dicht") does not swallow
    // the semicolon.
    const Geval gevallen[] = {
        {"", {}, {}},
        {"a", {}, {"a"}},
        {"a;b;", {"a", "b"}, {"a", "b", ""}},
        {"a;;b;", {"a", "", "b"}, {"a", "", "b", ""}},
        {"\"a;b\";c", {"a;b"}, {"a;b", "c"}},
        {"\"  x \";", {"  x "}, {"  x ", ""}},
        {"\"zeg \"\"ja\"\"\";", {"\"zeg \"\"ja\"\"\""}, {"\"zeg \"\"ja\"\"\"", ""}},   // typed: literal
        {"\"\"\"q\"\"\";", {"\"q\""}, {"\"q\"", ""}},
        {"\"Kas\";\"\";", {"\"Kas\"", "\"\""}, {"\"Kas\"", "\"\"", ""}},
        {"\"<leeg>\";<leeg>;", {"<leeg>", "<leeg>"}, {"<leeg>", "<leeg>", ""}},
        {"\"x\" y;", {"\"x\" y"}, {"\"x\" y", ""}},          // not one quoted value: as typed
        {"\"open;dicht", {"\"open"}, {"\"open", "dicht"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(CriteriumWaarden::Lees(g.tekst), g.waarden);
        EXPECT_EQ(CriteriumWaarden::Lees(g.tekst, true), g.metLaatste);
    }
    // Schrijf quotes a value holding a semicolon, a leading blank, a trailing tab or a leading
    // quote, doubling the quotes inside. "a\"b" stays bare and "" stays empty.
    for (const auto& [waarde, geschreven] : {std::pair{"Noord", "Noord"}, std::pair{"a;b", "\"a;b\""},
                                            std::pair{" x", "\" x\""}, std::pair{"x\t", "\"x\t\""},
                                            std::pair{"\"q\"", "\"\"\"q\"\"\""}, std::pair{"a\"b", "a\"b"},
                                            std::pair{"", ""}}) {
        SCOPED_TRACE(waarde);
        EXPECT_EQ(CriteriumWaarden::Schrijf(waarde), geschreven);
        // Waarde undoes Schrijf for a single written value, quoted or bare.
        EXPECT_EQ(CriteriumWaarden::Waarde(geschreven), waarde);
        // Writing a value twice with ";" after each must read back as exactly two copies. This
        // proves the written form survives the split, even with a semicolon or edge blanks inside.
        EXPECT_EQ(CriteriumWaarden::Lees(CriteriumWaarden::Schrijf(waarde) + ";" + CriteriumWaarden::Schrijf(waarde) + ";"),
                  (Waarden{waarde, waarde}));
    }
    // EersteDeel gives the first value as typed, with its quotes kept and not unwrapped. A text
    // without a semicolon comes back whole.
    EXPECT_EQ(CriteriumWaarden::EersteDeel("\"a;b\";c;"), "\"a;b\"");
    EXPECT_EQ(CriteriumWaarden::EersteDeel("a;b;"), "a");
    EXPECT_EQ(CriteriumWaarden::EersteDeel("abc"), "abc");
}

// A collection as the query builder keeps it: one entry per field, in field order.
class Criteria {
public:
    // Adds one SelectieCriteria whose description is its name. With op 0 and empty texts the field
    // is listed but sets no condition, as fields "a" and "b" in AssemblyCases show.
    Criteria& veld(const std::string& naam, int type, int op = 0, const std::string& c1 = {}, const std::string& c2 = {})
    {
        auto e = std::make_shared<SelectieCriteria>();
        e->SetNaam(naam);
        e->SetOmschrijving(naam);
        e->SetDeType(type);
        e->SetOperator(static_cast<std::int16_t>(op));
        e->SetCriterium1(c1);
        e->SetCriterium2(c2);
        EXPECT_TRUE(m_c.Add(naam, e));
        // Returning *this lets the calls chain, so the collection holds the fields in the order of
        // the veld calls.
        return *this;
    }
    // Hands out the collection by const reference, as SelectieQuery::Maak takes it.
    const SelectieCriteriaCollectie& operator*() const { return m_c; }

private:
    SelectieCriteriaCollectie m_c;
};

TEST(SelectieQueryTest, TheWorkedExample)
{
    Criteria c;
    // "Noord;Zuid;" on a Text field becomes a case-insensitive IN. Between 100 and 250,5 on a
    // Double becomes the half-open band [99.995, 250.505), not SQL between. So a row showing
    // 250,50 is in and one showing 99,99 is out.
    c.veld("Regio", dao::dbText, 1, "Noord;Zuid;").veld("Bedrag", dao::dbDouble, 5, "100;", "250,5;");
    // The arguments are table, criteria, shown fields, sort fields and ascending. false gives
    // "desc" and "aflopend". A Double sort field gets no collate clause.
    const auto q = SelectieQuery::Maak("Voorbeeld", *c, {"Regio", "Bedrag"}, {"Bedrag"}, false);
    EXPECT_EQ(q.sql, "Select [Regio],[Bedrag] from [Voorbeeld] where ([Regio] collate UNICODE_NOCASE in ('Noord','Zuid')) and "
                     "([Bedrag]>=9.9995000000000005e+01 and [Bedrag]<2.5050500000000000e+02) order by [Bedrag] desc ");
    // Conditions join with " and " in the SQL and with "\r\nen " in the description. The where
    // part starts on a new line after "waarbij".
    EXPECT_EQ(q.omschrijving, "Selecteer [Regio],[Bedrag] van Voorbeeld waarbij \r\n"
                              "([Regio]='Noord' of [Regio]='Zuid')\r\n"
                              "en ([Bedrag] tussen 100 en 250.5)\r\n"
                              "op volgorde van Bedrag (aflopend)");
}

TEST(SelectieQueryTest, AssemblyCases)
{
    struct Geval {
        const char* naam;
        const char* tabel;
        std::vector<std::string> velden;
        std::vector<std::string> sortering;
        bool oplopend;
        const char* sql;
        const char* omschrijving;
    };
    Criteria c;
    // "verborgen" is in the collection but not among the shown fields, and its condition still
    // enters the where clause.
    c.veld("a", dao::dbText).veld("b", dao::dbText).veld("verborgen", dao::dbLong, 2, "5;");
    Criteria zonder;
    // No field here has an operator, so Maak writes neither "where" nor "waarbij".
    zonder.veld("a", dao::dbText).veld("b", dao::dbText);
    // Text sort fields get the collate clause, and the description breaks the line after each
    // comma. For the two named tables, key columns come ahead of the shown ones, joined by ", "
    // instead of ",". "_KPW_Werknemers" is given in mixed case and still gets its three.
    const Geval gevallen[] = {
        {"criterium op een niet getoond veld filtert", "T", {"a"}, {}, true, "Select [a] from [T] where ([verborgen]>5)",
         "Selecteer [a] van T waarbij \r\n([verborgen]>5)"},
        {"twee sorteervelden oplopend", "T", {"a", "b"}, {"a", "b"}, true,
         "Select [a],[b] from [T] where ([verborgen]>5) order by [a] collate UNICODE_NOCASE asc , [b] collate "
         "UNICODE_NOCASE asc ",
         "Selecteer [a],[b] van T waarbij \r\n([verborgen]>5)\r\nop volgorde van a, \r\nb (oplopend)"},
        {"werknemers in gemengde letters", "_KPW_Werknemers", {"a"}, {}, true,
         "Select [inhoudingsplichtigeid], [inkvv], [werknemerid], [a] from [_KPW_Werknemers] where ([verborgen]>5)",
         "Selecteer [a] van _KPW_Werknemers waarbij \r\n([verborgen]>5)"},
        {"uitbetalingen", "_kpw_uitbetalingen", {"a"}, {}, true,
         "Select [inhoudingsplichtigeid], [looncomponentid], [a] from [_kpw_uitbetalingen] where ([verborgen]>5)",
         "Selecteer [a] van _kpw_uitbetalingen waarbij \r\n([verborgen]>5)"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto q = SelectieQuery::Maak(g.tabel, *c, g.velden, g.sortering, g.oplopend);
        EXPECT_EQ(q.sql, g.sql);
        EXPECT_EQ(q.omschrijving, g.omschrijving);
    }
    const auto q = SelectieQuery::Maak("T", *zonder, {"a", "b"}, {}, true);
    EXPECT_EQ(q.sql, "Select [a],[b] from [T]");
    EXPECT_EQ(q.omschrijving, "Selecteer [a],[b] van T");
}

TEST(SelectieQueryTest, ARefusedValueStopsTheWholeSelection)
{
    Criteria c;
    // "naam" is valid, but the refused "id" value alone empties the whole SQL.
    c.veld("naam", dao::dbText, 1, "x;").veld("id", dao::dbLong, 1, "1 OR 1=1;");
    const auto q = SelectieQuery::Maak("T", *c, {"naam"}, {}, true);
    EXPECT_EQ(q.sql, "");
    // The message quotes the value without its closing ";" and names the field.
    EXPECT_EQ(q.fout, "De waarde '1 OR 1=1' bij het veld id is geen geldig getal.");
}

// The selections run on a table with text (without regard to case), dates, numbers, a yes/no
// field and a code with Null, empty text and a literal "%".
class SelectieUitvoerTest : public GridDatabase {
protected:
    // The rows set the cases apart: "Noord" and "noord" differ only in case, and two rows share
    // 2005-12-31. Two rows share 250.5, one date and one code are Null, and one code is empty
    // text. One code holds a literal "%", for the contains search that must escape it.
    void SetUp() override
    {
        GridDatabase::SetUp();
        // The table and its rows come from literal SQL.
        ASSERT_TRUE(m_db->Execute(
            "CREATE TABLE klant(id LONG, naam TEXT(50) COLLATE NOCASE, datum DATETIME, bedrag DOUBLE, actief BIT, "
            "code TEXT(10) COLLATE NOCASE);"
            "INSERT INTO klant VALUES (1, 'Noord', '2005-12-31', 100, 1, 'A'), (2, 'noord', '2006-01-15', 250.5, 0, '50%'),"
            "(3, 'Zuid', '2004-06-01', 99.99, 1, NULL), (4, 'O''Brien', '2005-12-31', 300, 0, ''),"
            "(5, 'Oost', NULL, 250.5, 1, '5x0')"))
            << dao::LastError().Description;
    }

    // The ids the selection returns, in order.
    std::vector<long> ids(const Criteria& c, std::vector<std::string> sortering = {}, bool oplopend = true,
                          const std::string& tabel = "klant")
    {
        // Only "id" is shown, so column 0 of each row is the id. The order is the query's, so a
        // sort field decides it when one is given.
        const auto q = SelectieQuery::Maak(tabel, *c, {"id"}, sortering, oplopend);
        EXPECT_EQ(q.fout, "");
        std::vector<long> uit;
        auto rs = m_db->OpenRecordset(q.sql, dao::dbOpenSnapshot);
        // These are EXPECT, not ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void. On failure the rs check skips the loop and an empty list comes back.
        EXPECT_TRUE(rs) << q.sql << ": " << dao::LastError().Description;
        for (; rs && !rs->IsEOF(); (void)rs->MoveNext())
            uit.push_back(rs->GetValue(0)->AsLong());
        return uit;
    }

    // "id" comes first without a condition so ids() has its field to show. The second field
    // carries the one condition under test.
    static Criteria een(const std::string& veld, int type, int op, const std::string& c1 = {}, const std::string& c2 = {})
    {
        Criteria c;
        c.veld("id", dao::dbLong).veld(veld, type, op, c1, c2);
        return c;
    }
};

TEST_F(SelectieUitvoerTest, SelectionsReturnTheExpectedRows)
{
    struct Geval {
        const char* naam;
        Criteria criteria;
        std::vector<long> verwacht;
    };
    // "bedrag tussen" takes 100 and both rows at 250.5, and drops 99.99 because the band starts at
    // 99.995. "groter dan 250" starts at 250.005. "o*r" becomes '%o%r%', found in Noord, noord and
    // O'Brien but not Oost. "<leeg>" finds the Null row 3 and the empty row 4. "later dan"
    // 31-12-2005 takes only 2006-01-15 and leaves out the Null date.
    const Geval gevallen[] = {
        {"tekst zonder hoofdlettergevoeligheid", een("naam", dao::dbText, 1, "NOORD;"), {1, 2}},
        {"lijst van waarden", een("naam", dao::dbText, 1, "Noord;zuid;"), {1, 2, 3}},
        {"quote in een waarde", een("naam", dao::dbText, 1, "O'Brien;"), {4}},
        {"datum", een("datum", dao::dbDate, 1, "31-12-2005;"), {1, 4}},
        {"datum tussen", een("datum", dao::dbDate, 5, "1-1-2005;", "15-1-2006;"), {1, 2, 4}},
        {"datum later dan", een("datum", dao::dbDate, 2, "31-12-2005;"), {2}},
        {"bedrag tussen met komma", een("bedrag", dao::dbDouble, 5, "100;", "250,5;"), {1, 2, 5}},
        {"bedrag groter dan", een("bedrag", dao::dbDouble, 2, "250;"), {2, 4, 5}},
        {"bevat met letterlijk procent", een("code", dao::dbText, 6, "50%;"), {2}},
        {"bevat met joker", een("naam", dao::dbText, 6, "o*r;"), {1, 2, 4}},
        {"waar", een("actief", dao::dbBoolean, 7), {1, 3, 5}},
        {"niet waar", een("actief", dao::dbBoolean, 8), {2, 4}},
        {"leeg op Null en lege tekst", een("code", dao::dbText, 1, "<leeg>;"), {3, 4}},
        {"niet leeg", een("code", dao::dbText, 4, "<leeg>;"), {1, 2, 5}},
        {"leeg of een waarde", een("code", dao::dbText, 1, "a;<leeg>;"), {1, 3, 4}},
        {"leeg datumveld", een("datum", dao::dbDate, 1, "<leeg>;"), {5}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(ids(g.criteria), g.verwacht);
    }
}

TEST_F(SelectieUitvoerTest, SortFieldsOrderTheRowsInOneDirection)
{
    Criteria c;
    c.veld("id", dao::dbLong).veld("bedrag", dao::dbDouble);
    // Descending on bedrag, then id: 300 (4), the 250.5 pair with ids reversed (5, 2), 100 (1),
    // then 99.99 (3). So "desc" holds for the second sort field too, and ascending is the exact
    // reverse.
    EXPECT_EQ(ids(c, {"bedrag", "id"}, false), (std::vector<long>{4, 5, 2, 1, 3}));
    EXPECT_EQ(ids(c, {"bedrag", "id"}, true), (std::vector<long>{3, 1, 2, 5, 4}));
}

TEST_F(SelectieUitvoerTest, ATypedInjectionNeverReachesTheDatabase)
{
    Criteria c;
    c.veld("id", dao::dbLong, 1, "1 OR 1=1;");
    const auto q = SelectieQuery::Maak("klant", *c, {"id"}, {}, true);
    // The number field refuses the text outright, so there is no SQL to run.
    EXPECT_EQ(q.sql, "");
    EXPECT_FALSE(q.fout.empty());
    // A quote in a text value stays inside its literal.
    EXPECT_EQ(ids(een("naam", dao::dbText, 1, "x' OR '1'='1;")), std::vector<long>{});
}

// Whatever the user types stays a value. Each hostile text is stored in a row of its own and
// must be found by "=", between and contains exactly where it stands, in a Text and in a Memo
// field (the Memo box has no key filter); in a number, yes/no or date field it is refused;
// afterwards every table is still there with all its rows.
TEST_F(SelectieUitvoerTest, HostileValuesStayValues)
{
    // Each text holds characters that SQL or the criterion syntax give meaning to: quotes,
    // brackets, comments, statement separators, LIKE wildcards, a backslash and a semicolon Lees
    // would split on. The last text is 10011 characters long, still under the 12499 allowed for
    // contains.
    const std::vector<std::string> vijandig = {
        "x' OR '1'='1", "x'); DROP TABLE klant; --", "]) or 1=1 --", "a]b", "\"x\"\"", "-- c", "50%_\\", "a;b",
        "'", "\\'", "/* c", "1);DELETE FROM vijand;(1", "zeer lang " + std::string(10000, 'q') + "'",
    };
    std::string vul = "CREATE TABLE vijand(id LONG, t TEXT(255) COLLATE NOCASE, m MEMO);INSERT INTO vijand VALUES ";
    for (std::size_t i = 0; i < vijandig.size(); ++i) {
        // VerdubbelQuotes doubles the quotes so the INSERT stores each text exactly. Row i holds
        // text i in both t (Text) and m (Memo).
        const std::string q = "'" + kpw::VerdubbelQuotes(vijandig[i]) + "'";
        vul += (i ? ", (" : "(") + std::to_string(i) + ", " + q + ", " + q + ")";
    }
    ASSERT_TRUE(m_db->Execute(vul)) << dao::LastError().Description;

    // Results come back as a set, so only which rows match is compared.
    const auto rijen = [&](const std::string& veld, int type, int op, const std::string& c1, const std::string& c2 = {}) {
        Criteria c;
        c.veld("id", dao::dbLong).veld(veld, type, op, c1, c2);
        const auto q = SelectieQuery::Maak("vijand", *c, {"id"}, {"id"}, true);
        std::set<long> uit;
        EXPECT_EQ(q.fout, "");
        auto rs = m_db->OpenRecordset(q.sql, dao::dbOpenSnapshot);
        EXPECT_TRUE(rs) << q.sql << ": " << dao::LastError().Description;
        for (; rs && !rs->IsEOF(); (void)rs->MoveNext())
            uit.insert(rs->GetValue(0)->AsLong());
        return uit;
    };
    const auto kleine = [](std::string t) { return kpw::asciiKleineLetters(t); };
    for (std::size_t i = 0; i < vijandig.size(); ++i) {
        const std::string& h = vijandig[i];
        SCOPED_TRACE(h.substr(0, 40));
        // Schrijf quotes where needed, so "a;b" reaches Maak as one value, and the ";" then closes
        // it.
        const std::string waarde = kpw::CriteriumWaarden::Schrijf(h) + ";";
        std::set<long> bevat;
        std::set<long> anders;
        // The expected contains rows are those whose ASCII-lowercased text holds the searched text
        // lowercased, so "'" finds every text with a quote. anders is every row but i, which fits
        // "<>" because no text is empty or Null.
        for (std::size_t j = 0; j < vijandig.size(); ++j) {
            if (kleine(vijandig[j]).find(kleine(h)) != std::string::npos)
                bevat.insert(static_cast<long>(j));
            if (j != i)
                anders.insert(static_cast<long>(j));
        }
        for (const auto& [veld, type] : {std::pair{"t", dao::dbText}, std::pair{"m", dao::dbMemo}}) {
            // "=" and between h and h must find only row i. "<>" must find all the others, and
            // contains the rows computed above, in both the Text and the Memo field.
            EXPECT_EQ(rijen(veld, type, 1, waarde), std::set<long>{static_cast<long>(i)}) << veld;
            EXPECT_EQ(rijen(veld, type, 4, waarde), anders) << veld;
            EXPECT_EQ(rijen(veld, type, 5, waarde, waarde), std::set<long>{static_cast<long>(i)}) << veld;
            EXPECT_EQ(rijen(veld, type, 6, waarde), bevat) << veld;
        }
        // In every number, yes/no or date type, each text is refused under "=", ">" and between,
        // with an empty SQL and a message.
        for (const int type : {dao::dbByte, dao::dbInteger, dao::dbLong, dao::dbDouble, dao::dbCurrency, dao::dbBoolean,
                               dao::dbDate}) {
            for (const int op : {1, 2, 5}) {
                const auto v = SelectieVoorwaarde::Maak("t", waarde, waarde, op, type);
                EXPECT_EQ(v.sql, "") << type << " " << op;
                EXPECT_NE(v.fout, "") << type << " " << op;
            }
        }
    }
    // After all searches both tables still have every row: 5 in klant and one per text in vijand.
    for (const auto& [tabel, aantal] : {std::pair{"klant", 5L}, std::pair{"vijand", static_cast<long>(vijandig.size())}}) {
        auto rs = m_db->OpenRecordset(std::string("select count(*) from ") + tabel, dao::dbOpenSnapshot);
        ASSERT_TRUE(rs) << tabel;
        EXPECT_EQ(rs->GetValue(0)->AsLong(), aantal) << tabel;
    }
}

// Table and field names with brackets, quotes and blanks reach SQL as names: the selection and
// the pick list (with its code lookup in the master table) run on them.
TEST_F(SelectieUitvoerTest, OddNamesStayNames)
{
    // Double-quoted SQL identifiers, with "" for a literal quote, give a table named x]"y
    // [z_Mutaties and fields named a]b"c and [d e. These names hold the characters that bracketed
    // names use.
    ASSERT_TRUE(m_db->Execute(
        "CREATE TABLE \"x]\"\"y [z_Mutaties\"(\"a]b\"\"c\" TEXT(10), \"[d e\" LONG, dagboekcode TEXT(10));"
        "INSERT INTO \"x]\"\"y [z_Mutaties\" VALUES ('een', 1, 'K'), ('twee', 2, 'M');"
        "CREATE TABLE \"x]\"\"y [z_Dagboeken\"(code TEXT(10), omschrijving TEXT(20));"
        "INSERT INTO \"x]\"\"y [z_Dagboeken\" VALUES ('K', 'Kas')"))
        << dao::LastError().Description;
    const std::string tabel = "x]\"y [z_Mutaties";
    Criteria c;
    // dagboekcode carries no condition. It is there for the pick-list read below.
    c.veld("a]b\"c", dao::dbText, 1, "twee;").veld("[d e", dao::dbLong, 5, "1;", "2;").veld("dagboekcode", dao::dbText);
    const auto q = SelectieQuery::Maak(tabel, *c, {"a]b\"c", "[d e"}, {"[d e"}, false);
    ASSERT_EQ(q.fout, "");
    auto rs = m_db->OpenRecordset(q.sql, dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << q.sql << ": " << dao::LastError().Description;
    // Only row 2 ('twee', 2) meets both conditions, so the first row read is that one.
    EXPECT_EQ(rs->GetValue("a]b\"c")->AsText(), "twee");
    EXPECT_EQ(rs->GetValue("[d e")->AsLong(), 2);
    // The description writes the names raw inside brackets, without escaping, and the sort field
    // without brackets.
    EXPECT_EQ(q.omschrijving, "Selecteer [a]b\"c],[[d e] van " + tabel
                                  + " waarbij \r\n([a]b\"c]='twee')\r\nen ([[d e] tussen 1 en 2)\r\nop volgorde van [d e (aflopend)");

    // items is reused between reads. Its size must be 2 after each Lees, so a read replaces the
    // earlier items instead of adding to them.
    std::vector<kpw::WaardeItem> items;
    for (const char* veld : {"a]b\"c", "dagboekcode"}) {
        const kpw::Fout fout = kpw::BeschikbareWaarden::Lees(m_db, tabel, veld, QLocale(), items);
        EXPECT_FALSE(fout.pending()) << veld << ": " << fout.Description;
        EXPECT_EQ(items.size(), 2u) << veld;
    }
    // After the last read (dagboekcode), entry 0 is code K with the omschrijving of its row in the
    // _Dagboeken table. Code M has no such row.
    EXPECT_EQ(items[0].tekst, "K - Kas");
}

// What SQLite cannot take is refused before it gets there, with the value and the field named.
TEST(SelectieVoorwaardeTest, ValuesSqliteCannotTakeAreRefusedWithAMessage)
{
    struct Geval {
        const char* naam;
        std::string c1;
        std::string c2;
        int op;
        int type;
        std::string fout;
    };
    // Built by concatenation because a std::string made from a string literal stops at the zero
    // character.
    const std::string nul = std::string("a") + '\0' + "b";
    // The messages show only its first 60 characters, followed by "...".
    const std::string lang(50000, 'x');
    // The boundary: 12500 characters are refused under contains in both Text and Memo, and 12499
    // are accepted. Integer values outside -32768 to 32767 are refused, and so is a list under any
    // operator but "=".
    const Geval gevallen[] = {
        {"nulteken onder =", nul + ";", "", 1, dao::dbText,
         "De waarde 'a\\0b' bij het veld omschrijving bevat een nulteken en kan niet worden gezocht."},
        {"nulteken in een grens", "a;", nul + ";", 5, dao::dbText,
         "De waarde 'a\\0b' bij het veld omschrijving bevat een nulteken en kan niet worden gezocht."},
        {"nulteken onder bevat", nul + ";", "", 6, dao::dbMemo,
         "De waarde 'a\\0b' bij het veld omschrijving bevat een nulteken en kan niet worden gezocht."},
        {"bevat van 50.000 tekens", lang + ";", "", 6, dao::dbText,
         "De waarde '" + lang.substr(0, 60) + "...' bij het veld omschrijving is te lang om op te zoeken: een "
         "zoektekst mag hoogstens 12499 tekens tellen."},
        {"bevat van 12.500 tekens", std::string(12500, 'x') + ";", "", 6, dao::dbMemo,
         "De waarde '" + lang.substr(0, 60) + "...' bij het veld omschrijving is te lang om op te zoeken: een "
         "zoektekst mag hoogstens 12499 tekens tellen."},
        {"jaar van drie cijfers", "03-01-201;", "", 1, dao::dbDate,
         "De waarde '03-01-201' bij het veld omschrijving is geen geldige datum (dag-maand-jaar of "
         "jaar-maand-dag, met het jaar voluit in vier cijfers, van 0100 t/m 9999)."},
        {"jaar voor 100", "1-1-0001;", "", 1, dao::dbDate,
         "De waarde '1-1-0001' bij het veld omschrijving is geen geldige datum (dag-maand-jaar of "
         "jaar-maand-dag, met het jaar voluit in vier cijfers, van 0100 t/m 9999)."},
        {"buiten het bereik", "40000;", "", 1, dao::dbInteger,
         "De waarde '40000' bij het veld omschrijving ligt buiten het bereik van het veld (-32768 t/m 32767)."},
        {"geen getal", "4x;", "", 1, dao::dbInteger, "De waarde '4x' bij het veld omschrijving is geen geldig getal."},
        {"lijst onder <", "1;2;", "", 3, dao::dbLong,
         "De waarde '1;2' bij het veld omschrijving is een lijst van waarden; bij < hoort één waarde (een lijst "
         "kan alleen bij =)."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto v = SelectieVoorwaarde::Maak("omschrijving", g.c1, g.c2, g.op, g.type);
        EXPECT_EQ(v.sql, "");
        EXPECT_EQ(v.fout, g.fout);
    }
    // Within the limit is still a search (run in SearchTextsUpToTheLimitRun).
    EXPECT_EQ(SelectieVoorwaarde::Maak("m", std::string(12499, 'x') + ";", "", 6, dao::dbMemo).fout, "");
}

// Letters outside A to Z compare without regard to case too, in "=", "<>", IN, contains, sort
// and the pick list, which offers one entry where "=" finds both spellings.
TEST_F(SelectieUitvoerTest, EveryLetterComparesWithoutRegardToCase)
{
    // The rows hold pairs that differ only in the case of non-ASCII letters (É/é, ü/Ü), a "ß", a
    // name starting with "Ç", one starting in lowercase, and a quote.
    ASSERT_TRUE(m_db->Execute(
        "CREATE TABLE x_mens(id LONG, naam TEXT(50) COLLATE NOCASE);"
        "INSERT INTO x_mens VALUES (1, 'Émile'), (2, 'émile'), (3, 'Çelik'), (4, 'van den Berg'), (5, 'Müller'), "
        "(6, 'MÜLLER'), (7, 'Straße'), (8, 'O''Brien')"))
        << dao::LastError().Description;
    const auto rijen = [&](int op, const std::string& c1, std::vector<std::string> sortering = {}) {
        return ids(een("naam", dao::dbText, op, c1), sortering, true, "x_mens");
    };
    // A lowercase "é" finds both Émile spellings.
    EXPECT_EQ(rijen(1, "émile;"), (std::vector<long>{1, 2}));
    EXPECT_EQ(rijen(1, "ÉMILE;müller;"), (std::vector<long>{1, 2, 5, 6}));
    // "<>" on ÉMILE leaves out both Émile spellings and keeps the other six.
    EXPECT_EQ(rijen(4, "ÉMILE;"), (std::vector<long>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(rijen(6, "mül;"), (std::vector<long>{5, 6}));
    // "STRASSE" finds "Straße", so case folding turns "ß" into "ss" and not one letter into one
    // letter.
    EXPECT_EQ(rijen(6, "STRASSE;"), (std::vector<long>{7}));
    // "?" stands for exactly one character, here the "m" of both Émile spellings.
    EXPECT_EQ(rijen(6, "é?ile;"), (std::vector<long>{1, 2}));
    EXPECT_EQ(rijen(1, "o'brien;"), (std::vector<long>{8}));
    // Operator 0 sets no condition, so all 8 rows come back sorted by naam. Çelik (3) must come
    // before van den Berg (4).
    const std::vector<long> gesorteerd = rijen(0, "", {"naam"});
    ASSERT_EQ(gesorteerd.size(), 8u);
    EXPECT_LT(std::find(gesorteerd.begin(), gesorteerd.end(), 3), std::find(gesorteerd.begin(), gesorteerd.end(), 4));

    std::vector<kpw::WaardeItem> items;
    ASSERT_FALSE(kpw::BeschikbareWaarden::Lees(m_db, "x_mens", "naam", QLocale(), items).pending());
    kpw::WaardeLijstModel model(true);
    const std::size_t gelezen = items.size();
    // Each entry is folded with dao::FoldCase, so the checks hold whichever spelling the model
    // shows.
    model.vul(std::move(items));
    std::vector<std::string> lijst;
    for (int i = 0; i < model.aantal(); ++i)
        lijst.push_back(dao::FoldCase(model.tekst(i)));
    // One entry per spelling folded alike; the list keeps the query's order.
    EXPECT_EQ(gelezen, 6u);
    EXPECT_EQ(lijst.front(), "çelik");
    EXPECT_EQ(lijst.back(), "van den berg");
}

// The limit of a contains text counts characters, and every text of that many characters runs
// within LIKE's limit in bytes: also one of four-byte characters or of characters it escapes.
TEST_F(SelectieUitvoerTest, SearchTextsUpToTheLimitRun)
{
    // 12499 characters of four bytes each. With the two "%" of contains, the pattern is 12499 × 4
    // + 2 = 49998 bytes.
    std::string vierBytes;
    for (int i = 0; i < 12499; ++i)
        vierBytes += "\xF0\x9D\x84\x9E";
    // Plain 'x', '_' which is escaped to two bytes each, and four-byte characters all run at the
    // character limit. None matches a name, so each query returns no row.
    for (const std::string& tekst : {std::string(12499, 'x'), std::string(12499, '_'), vierBytes}) {
        const auto c = een("naam", dao::dbText, 6, tekst + ";");
        const auto q = SelectieQuery::Maak("klant", *c, {"id"}, {}, true);
        ASSERT_EQ(q.fout, "");
        auto rs = m_db->OpenRecordset(q.sql, dao::dbOpenSnapshot);
        ASSERT_TRUE(rs) << dao::LastError().Description;
        EXPECT_TRUE(rs->IsEOF());
    }
    // One more character makes 12500, which Maak refuses before any SQL exists.
    const auto c = een("naam", dao::dbText, 6, vierBytes + "x;");
    EXPECT_NE(SelectieQuery::Maak("klant", *c, {"id"}, {}, true).fout, "");
}

// Amounts no loader rounds to cents (a ledger line's VAT and currency amounts, a payment) can
// hold a half of a cent. Each shows in the grid as the ledger grid and the payroll explorer
// show it, and "=", ">" and "<" with the amount a row shows find that row exactly where the
// shown amounts say: under its own amount, never under a neighbouring one.
TEST_F(SelectieUitvoerTest, EveryStoredHalfIsFoundUnderTheAmountItsRowShows)
{
    std::vector<double> waarden;
    // For each half amount there are seven doubles: the half itself, its two binary neighbours,
    // half a cent below and above, and 0.004 either side. That gives 21 rows: 0-6, 7-13 and 14-20.
    for (const double half : {1000.005, 1.005, -2.345}) {
        for (const double d : {half, std::nextafter(half, -1e9), std::nextafter(half, 1e9), half - 0.005, half + 0.005,
                               half - 0.004, half + 0.004})
            waarden.push_back(d);
    }
    std::string rijen;
    for (std::size_t i = 0; i < waarden.size(); ++i) {
        char d[40];
        // %.17g writes enough significant digits that the database reads back the very same
        // double.
        std::snprintf(d, sizeof d, "%.17g", waarden[i]);
        rijen += (rijen.empty() ? "" : ",") + ("(" + std::to_string(i) + "," + d + "," + d + "," + d + ")");
    }
    // All three columns hold the same values, so each column's format is tested on identical data.
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Bedragen(id LONG, vatAmount DOUBLE, currencyDebitAmount DOUBLE, "
                              "bedrag DOUBLE); INSERT INTO x_Bedragen VALUES " + rijen))
        << dao::LastError().Description;

    QTableView view;
    view.resize(520, 600);
    kpw::GridModel& grid = *kpw::GridViewHulp::vastModel(&view);
    ASSERT_TRUE(grid.setQuery(m_db, "select * from x_Bedragen order by id"));
    grid.zetGrootboekOpmaak();
    // Column 3 gets the pattern ###,###,##0.00, while columns 1 and 2 keep what zetGrootboekOpmaak
    // gave them.
    grid.setKolomOpmaak(3, kpw::KolomOpmaak{QStringLiteral("###,###,##0.00"), {}});     // as the explorer shows payments
    ASSERT_EQ(grid.aantalRijen(), static_cast<long>(waarden.size()));
    // Shown texts are parsed in Dutch form, so "1.000,01" becomes 1000.01.
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    for (int k = 1; k <= 3; ++k) {
        const std::string veld = grid.veldNaam(k).toStdString();
        std::vector<QString> getoond;
        for (int r = 0; r < grid.rowCount(); ++r)
            getoond.push_back(grid.data(grid.index(r, k)).toString());
        // For each row's shown amount and each of "=", ">" and "<", the expected rows are those
        // whose shown amounts compare that way. The search uses the shown text exactly as typed.
        for (std::size_t r = 0; r < getoond.size(); ++r) {
            const double bedrag = nl.toDouble(getoond[r]);
            for (const int op : {1, 2, 3}) {
                SCOPED_TRACE(veld + " " + std::to_string(op) + " " + getoond[r].toStdString());
                std::vector<long> verwacht;
                for (std::size_t i = 0; i < getoond.size(); ++i) {
                    const double ander = nl.toDouble(getoond[i]);
                    if (op == 1 ? ander == bedrag : op == 2 ? ander > bedrag : ander < bedrag)
                        verwacht.push_back(static_cast<long>(i));
                }
                const auto v = SelectieVoorwaarde::Maak(veld, getoond[r].toStdString() + ";", "", op, dao::dbDouble);
                ASSERT_EQ(v.fout, "");
                std::vector<long> gevonden;
                auto rs = m_db->OpenRecordset("select id from x_Bedragen where " + v.sql + " order by id",
                                              dao::dbOpenSnapshot);
                ASSERT_TRUE(rs) << v.sql << ": " << dao::LastError().Description;
                for (; !rs->IsEOF(); (void)rs->MoveNext())
                    gevonden.push_back(rs->GetValue(0)->AsLong());
                EXPECT_EQ(gevonden, verwacht);
            }
        }
    }
    view.show();
    bewaarSchermafdruk(view, QStringLiteral("bedragen_halve_centen.png"));
    // The halves themselves show upwards.
    EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), QStringLiteral("1.000,01"));
    EXPECT_EQ(grid.data(grid.index(7, 3)).toString(), QStringLiteral("1,01"));
    EXPECT_EQ(grid.data(grid.index(14, 2)).toString(), QStringLiteral("-2,34"));
}

// From about 1e12 on, doubles lie closer than a cent and a half of a cent between two amounts
// is often a stored double itself: "=", ">" and "<" on an amount the grid shows take exactly
// the rows the grid shows it for, or above or below it, at every magnitude the box accepts.
TEST_F(SelectieUitvoerTest, LargeAmountsFindExactlyTheRowsThatShowThem)
{
    // Every double a few steps around each amount and the halves of a cent beside it.
    std::vector<double> waarden;
    // Seven amounts of 1e12 and beyond, two of them with 15 integer digits.
    for (const char* tekst : {"1234567890123.45", "-1000000000000.01", "9999999999999.66", "-5555555555555.55",
                              "99999999999999.9", "123456789012345", "-987654321098765"}) {
        double bedrag = 0;
        std::from_chars(tekst, tekst + std::strlen(tekst), bedrag);
        // Around four spots per amount (half a cent below, the amount, half a cent above, the next
        // cent), the loop steps 12 doubles down and then takes 25 doubles in a row. That gives 7 ×
        // 4 × 25 = 700 rows.
        for (const double plek : {bedrag - 0.005, bedrag, bedrag + 0.005, bedrag + 0.01}) {
            double d = plek;
            for (int i = 0; i < 12; ++i)
                d = std::nextafter(d, -HUGE_VAL);
            for (int i = 0; i <= 24; ++i, d = std::nextafter(d, HUGE_VAL))
                waarden.push_back(d);
        }
    }
    ASSERT_TRUE(m_db->Execute("CREATE TABLE x_Groot(id LONG, vatAmount DOUBLE)")) << dao::LastError().Description;
    ASSERT_TRUE(m_ws->BeginTrans());
    auto stmt = m_db->Prepare("INSERT INTO x_Groot VALUES (?1, ?2)");
    ASSERT_TRUE(stmt);
    for (std::size_t i = 0; i < waarden.size(); ++i) {
        // The value is bound as a double, so each row stores exactly the double computed, with no
        // text round trip.
        stmt->BindInt64(1, static_cast<long long>(i));
        stmt->BindDouble(2, waarden[i]);
        ASSERT_TRUE(stmt->Execute()) << dao::LastError().Description;
    }
    ASSERT_TRUE(m_ws->CommitTrans());

    QTableView view;
    kpw::GridModel& grid = *kpw::GridViewHulp::vastModel(&view);
    ASSERT_TRUE(grid.setQuery(m_db, "select * from x_Groot order by id"));
    grid.zetGrootboekOpmaak();
    // The loop fetches until canFetchMore turns false, so rowCount and the shown texts cover every
    // row.
    while (grid.canFetchMore({}))
        grid.fetchMore({});
    ASSERT_EQ(grid.rowCount(), static_cast<int>(waarden.size()));
    // What each row shows, in cents, to compare shown amounts without a double between them.
    std::vector<QString> getoond;
    std::vector<long long> centen;
    for (int r = 0; r < grid.rowCount(); ++r) {
        getoond.push_back(grid.data(grid.index(r, 1)).toString());
        QString cijfers = getoond.back();
        // Removing "." and "," turns "1.234.567.890.123,45" into 123456789012345 cents. This is
        // exact because every shown amount has two decimals.
        cijfers.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        centen.push_back(cijfers.toLongLong());
    }
    std::set<QString> gezocht;
    int verschillen = 0;
    int aanvaard = 0;
    for (std::size_t r = 0; r < getoond.size(); ++r) {
        // Each distinct shown text is searched only once.
        if (!gezocht.insert(getoond[r]).second)
            continue;
        for (const int op : {1, 2, 3}) {
            const auto v = SelectieVoorwaarde::Maak("vatAmount", getoond[r].toStdString() + ";", "", op, dao::dbDouble);
            if (!v.fout.empty()) {
                // Seventeen digits and more ("123.456.789.012.345,12") the box refuses.
                EXPECT_NE(v.fout.find("significante cijfers"), std::string::npos) << v.fout;
                continue;
            }
            ++aanvaard;
            std::vector<long> verwacht;
            for (std::size_t i = 0; i < getoond.size(); ++i) {
                if (op == 1 ? centen[i] == centen[r] : op == 2 ? centen[i] > centen[r] : centen[i] < centen[r])
                    verwacht.push_back(static_cast<long>(i));
            }
            std::vector<long> gevonden;
            auto rs = m_db->OpenRecordset("select id from x_Groot where " + v.sql + " order by id", dao::dbOpenSnapshot);
            ASSERT_TRUE(rs) << v.sql << ": " << dao::LastError().Description;
            for (; !rs->IsEOF(); (void)rs->MoveNext())
                gevonden.push_back(rs->GetValue(0)->AsLong());
            if (gevonden != verwacht) {
                ++verschillen;
                ADD_FAILURE() << getoond[r].toStdString() << " under " << op << ": " << gevonden.size() << " rows, "
                              << verwacht.size() << " show it; " << v.sql;
            }
        }
    }
    EXPECT_EQ(verschillen, 0);
    // Over 60 accepted searches, more than 20 per operator on average, so refusals cannot leave
    // the check nearly empty.
    EXPECT_GT(aanvaard, 3 * 20);
    // The amount of the report: three rows show it, and all three are found.
    const auto v = SelectieVoorwaarde::Maak("vatAmount", "9.999.999.999.999,66;", "", 1, dao::dbDouble);
    auto rs = m_db->OpenRecordset("select count(*) from x_Groot where " + v.sql, dao::dbOpenSnapshot);
    ASSERT_TRUE(rs) << v.sql;
    EXPECT_EQ(rs->GetValue(0)->AsLong(), std::count(getoond.begin(), getoond.end(), QStringLiteral("9.999.999.999.999,66")));
}

// A list under "=" of more amounts than a chain of terms may hold finds each row under the
// amount the grid shows for it by the same rule as one amount does: its halves of a cent go
// upwards for either sign (-2,345 under -2,34), as SQLite's own round would not have them.
TEST_F(SelectieUitvoerTest, ALongListOfAmountsFindsEveryRowUnderItsShownAmount)
{
    const kpw::GetalTekst getal;
    // Every third row from 0 gives 201 values for 603 rows and 1334 for 4000.
    for (const int aantal : {603, 4000}) {      // 201 and 1334 amounts in the list
        SCOPED_TRACE(aantal);
        const std::string tabel = "b" + std::to_string(aantal);
        ASSERT_TRUE(m_db->Execute("CREATE TABLE " + tabel + "(id LONG, bedrag DOUBLE)")) << dao::LastError().Description;
        ASSERT_TRUE(m_ws->BeginTrans());
        auto stmt = m_db->Prepare("INSERT INTO " + tabel + " VALUES (?1, ?2)");
        ASSERT_TRUE(stmt);
        std::vector<QString> getoond;
        for (int i = 0; i < aantal; ++i) {
            // Halves of a cent of both signs, with the binary neighbours of some of them.
            const std::string tekst = (i % 2 ? "-" : "") + std::to_string(i / 7) + "." + std::to_string(10 + i % 90) + "5";
            double d = 0;
            std::from_chars(tekst.data(), tekst.data() + tekst.size(), d);
            // i%5==3 means i%10 is 3 or 8. At 3 the value moves one double up, at 8 one down, so
            // there are neighbours on both sides.
            if (i % 5 == 3)
                d = std::nextafter(d, i % 10 == 3 ? 1e9 : -1e9);
            stmt->BindInt64(1, i);
            stmt->BindDouble(2, d);
            ASSERT_TRUE(stmt->Execute()) << dao::LastError().Description;
            // getal.tekst(d, 2, true) is the shown text the list is built from and compared
            // against.
            getoond.push_back(getal.tekst(d, 2, true));
        }
        ASSERT_TRUE(m_ws->CommitTrans());
        // Every third row's amount, as the auditor would pick it from the grid.
        std::string lijst;
        for (int i = 0; i < aantal; i += 3)
            lijst += getoond[static_cast<std::size_t>(i)].toStdString() + ";";
        std::vector<long> verwacht;
        // Row i is expected when its shown text equals a listed one, so rows sharing a shown
        // amount with a listed row come along.
        for (int i = 0; i < aantal; ++i) {
            for (int j = 0; j < aantal; j += 3) {
                if (getoond[static_cast<std::size_t>(i)] == getoond[static_cast<std::size_t>(j)]) {
                    verwacht.push_back(i);
                    break;
                }
            }
        }
        Criteria c;
        c.veld("id", dao::dbLong).veld("bedrag", dao::dbDouble, 1, lijst);
        EXPECT_EQ(ids(c, {"id"}, true, tabel), verwacht);
    }
}

// A list under "=" of thousands of values is one IN term: every value of the column selects
// every row, however long the list.
TEST_F(SelectieUitvoerTest, AListOfEveryValueSelectsEveryRow)
{
    for (const long aantal : {2000L, 100000L}) {
        SCOPED_TRACE(aantal);
        const std::string tabel = "w" + std::to_string(aantal);
        // The recursive CTE fills ids 0 to aantal-1, each with w as "waarde " and i zero-padded to
        // 33 digits.
        ASSERT_TRUE(m_db->Execute(
            "CREATE TABLE " + tabel + "(id LONG, w TEXT(50) COLLATE NOCASE);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(aantal - 1) +
            ") INSERT INTO " + tabel + " SELECT i, printf('waarde %033d', i) FROM n"))
            << dao::LastError().Description;
        std::string lijst;
        for (long i = 0; i < aantal; ++i) {
            char w[64];
            // snprintf writes the same text as the SQL printf, so each listed value matches
            // exactly one row.
            std::snprintf(w, sizeof w, "waarde %033ld;", i);
            lijst += w;
        }
        Criteria c;
        c.veld("id", dao::dbLong).veld("w", dao::dbText, 1, lijst);
        const auto q = SelectieQuery::Maak(tabel, *c, {"id"}, {}, true);
        ASSERT_EQ(q.fout, "");
        // count(*) over the query as a subquery must equal the number of rows, for 2000 values and
        // for 100000.
        auto rs = m_db->OpenRecordset("select count(*) from (" + q.sql + ")", dao::dbOpenSnapshot);
        ASSERT_TRUE(rs) << dao::LastError().Description;
        EXPECT_EQ(rs->GetValue(0)->AsLong(), aantal);
    }
}

} // namespace
