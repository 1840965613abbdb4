// Text without regard to case for every letter: the comparison and its sort key, the collation
// and LIKE that every connection registers, and that stored NOCASE tables read as before.
#include "TempDir.h"

#include <dao/NoCase.h>

#include <algorithm>

using namespace dao;

namespace {

// Reduces a comparison result to -1, 0 or 1, because CompareNoCase and std::string::compare only
// promise the sign; for example teken(-7) = 0 - 1 = -1.
int teken(int n)
{
    return (n > 0) - (n < 0);
}

TEST(NoCaseTest, CompareFoldsEveryLetterAndOrdersAccentsWithTheirLetter)
{
    struct Geval {
        const char* a;
        const char* b;
        // The expected sign of CompareNoCase(a, b); the loop also checks that the swapped call
        // gives its negation.
        int uitkomst;
    };
    // The pairs {"émile", "emile", 1} and {"émile", "emilf", -1} show that an accent only decides
    // when the base letters tie, and {"z", "Ä", 1} shows that Ä sorts among the A's rather than
    // after z.
    const Geval gevallen[] = {
        {"ABC", "abc", 0},          {"Émile", "émile", 0},      {"Straße", "STRASSE", 0},
        {"MÜLLER", "müller", 0},    {"\xE2\x84\xAA", "k", 0},   // the Kelvin sign folds to k
        {"abc", "abd", -1},         {"ab", "abc", -1},          {"Çelik", "van den Berg", -1},
        {"émile", "emile", 1},      {"émile", "emilf", -1},     {"a_", "aa", -1},
        {"", "", 0},                {"z", "Ä", 1},              {"\xFF\xFE", "\xFF\xFE", 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.a) + " / " + g.b);
        EXPECT_EQ(teken(CompareNoCase(g.a, g.b)), g.uitkomst);
        // Swapping the arguments must flip the sign, so the comparison stays antisymmetric, which
        // sorting and grouping depend on.
        EXPECT_EQ(teken(CompareNoCase(g.b, g.a)), -g.uitkomst);
        // SortKey results are compared as plain byte strings, so their byte order must give the
        // same sign as CompareNoCase for every pair.
        EXPECT_EQ(teken(SortKey(g.a).compare(SortKey(g.b))), g.uitkomst);
    }
    // FoldCase lowercases and also expands the sharp s in either case to "ss", which is why
    // "Straße" equals "STRASSE" above.
    EXPECT_EQ(FoldCase("Émile STRAẞE"), "émile strasse");
}

class NoCaseSqlTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        // The rows include pairs that differ only in case or accent, and row 10 holds % and _ as
        // literal characters, for the escape cases.
        exec("CREATE TABLE t(id LONG, naam TEXT(50) COLLATE NOCASE);"
             "INSERT INTO t VALUES (1, 'Émile'), (2, 'émile'), (3, 'Çelik'), (4, 'van den Berg'), (5, 'Müller'),"
             "(6, 'MÜLLER'), (7, 'Straße'), (8, 'abc'), (9, 'ABC'), (10, '50%_x')");
    }
};

// Each case's ids are compared as text, in id order, against the rows selected by its condition.
TEST_F(NoCaseSqlTest, TheCollationAndLikeAgreeOnEveryLetter)
{
    struct Geval {
        const char* waar;
        std::vector<std::string> ids;
    };
    // The last two cases show the stored NOCASE folding only ASCII letters: 'éMILE' matches
    // 'émile' but not 'Émile', while UNICODE_NOCASE matches both.
    const Geval gevallen[] = {
        {"naam collate UNICODE_NOCASE = 'ÉMILE'", {"1", "2"}},
        {"naam collate UNICODE_NOCASE <> 'émile'", {"3", "4", "5", "6", "7", "8", "9", "10"}},
        {"naam collate UNICODE_NOCASE in ('müller', 'strasse', 'Abc')", {"5", "6", "7", "8", "9"}},
        {"naam like '%MÜL%'", {"5", "6"}},
        {"naam like 'é_ile'", {"1", "2"}},
        {"naam like '%ss%'", {"7"}},
        {"naam like '50\\%\\_%' escape '\\'", {"10"}},
        {"naam like '50%x'", {"10"}},
        {"naam like 'ç%'", {"3"}},
        {"naam like '%'", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        // Stored NOCASE keeps its own meaning where the SQL does not ask for more.
        {"naam = 'éMILE'", {"2"}},
        {"naam = 'abc'", {"8", "9"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waar);
        EXPECT_EQ(column(std::string("SELECT id FROM t WHERE ") + g.waar + " ORDER BY id"), g.ids);
    }
    // NULL LIKE anything yields NULL, which column() returns as an empty string.
    EXPECT_EQ(column("SELECT NULL LIKE 'a'"), std::vector<std::string>{""});
    // An ESCAPE of more than one character must stop the statement from opening.
    EXPECT_FALSE(db->OpenRecordset("SELECT 'a' LIKE 'a' ESCAPE 'xy'", dbOpenSnapshot));
    // A pattern one character over likePatternLimit is refused, and the error text must say "too
    // complex".
    const std::string teLang(likePatternLimit + 1, 'a');
    EXPECT_FALSE(db->OpenRecordset("SELECT naam LIKE '" + teLang + "' FROM t", dbOpenSnapshot));
    EXPECT_NE(LastError().Description.find("too complex"), std::string::npos);
}

// A pattern or escape taken from the rows changes from one row to the next within a statement;
// each row answers as the same LIKE written out alone, the plain ASCII ones included.
TEST_F(NoCaseSqlTest, LikeFollowsAPatternAndEscapeThatChangeFromRowToRow)
{
    // Row 2 fails because '!' escapes the %, row 3 fails because '#' leaves the ! literal, and row
    // 8 fails because 'x_' is a literal underscore.
    exec("CREATE TABLE g(nr LONG, tekst TEXT, patroon TEXT, esc TEXT);"
         "INSERT INTO g VALUES (1, '50%', '50!%', '!'), (2, '50x', '50!%', '!'), (3, '50x', '50!%', '#'),"
         "(4, '50!x', '50!%', '#'), (5, 'Straße', '%SS%', '#'), (6, 'Strasse', '%SS%', '#'),"
         "(7, 'abc', 'a_c', 'x'), (8, 'axc', 'ax_c', 'x'), (9, 'a_c', 'ax_c', 'x'), (10, 'MÜLLER 12', '%müller%', '!'),"
         "(11, 'Muller 12', '%müller%', '!'), (12, 'mu\xCC\x88ller', '%MÜLLER', '!')");
    const std::vector<std::string> treffers = {"1", "4", "5", "6", "7", "9", "10", "12"};
    EXPECT_EQ(column("SELECT nr FROM g WHERE tekst LIKE patroon ESCAPE esc ORDER BY nr"), treffers);
    // The same pattern with a per-row escape matches only where that escape turns '!%' into a
    // literal percent sign followed by anything: rows 1 and 4.
    EXPECT_EQ(column("SELECT nr FROM g WHERE nr <= 4 AND tekst LIKE '50!%' ESCAPE esc ORDER BY nr"),
              (std::vector<std::string>{"1", "4"}));
    std::vector<std::string> alleen;
    // Every row is rewritten via quote() as a standalone literal LIKE; both ways must give the
    // same set, so a pattern compiled once per statement cannot carry over to a row with another
    // pattern or escape.
    for (const std::string& nr : column("SELECT nr FROM g ORDER BY nr")) {
        const auto rij = column("SELECT quote(tekst) || ' LIKE ' || quote(patroon) || ' ESCAPE ' || quote(esc) FROM g "
                                "WHERE nr = " + nr);
        if (column("SELECT " + rij.at(0)) == std::vector<std::string>{"1"})
            alleen.push_back(nr);
    }
    EXPECT_EQ(alleen, treffers);
}

TEST_F(NoCaseSqlTest, DistinctAndOrderFollowTheSameFolding)
{
    // One name comes back per folded group, and which spelling represents the group is not fixed,
    // so the names are folded before comparing.
    const auto namen = column("SELECT naam FROM t GROUP BY naam COLLATE UNICODE_NOCASE ORDER BY naam COLLATE UNICODE_NOCASE");
    std::vector<std::string> gevouwen;
    for (const std::string& n : namen)
        gevouwen.push_back(FoldCase(n));
    EXPECT_EQ(gevouwen, (std::vector<std::string>{"50%_x", "abc", "çelik", "émile", "müller", "strasse", "van den berg"}));
    std::vector<std::string> sleutels;
    for (const std::string& n : namen)
        sleutels.push_back(SortKey(n));
    // The sort keys being in order shows that ORDER BY with the collation agrees with SortKey.
    EXPECT_TRUE(std::is_sorted(sleutels.begin(), sleutels.end()));
}

// "é" stored as one character and as "e" with a combining accent, "Å" likewise: one value for
// every comparison the selections and the pick list make.
TEST_F(NoCaseSqlTest, CanonicallyEqualTextsAreOneValue)
{
    // Row 5 has no accent, so it must stay a value of its own apart from rows 1 and 2.
    exec("CREATE TABLE c(id LONG, naam TEXT(50) COLLATE NOCASE);"
         "INSERT INTO c VALUES (1, 'Émile'), (2, 'E\xCC\x81mile'), (3, 'Åsa'), (4, 'A\xCC\x8Asa'), (5, 'Emile')");
    struct Geval {
        const char* waar;
        std::vector<std::string> ids;
    };
    const Geval gevallen[] = {
        {"naam collate UNICODE_NOCASE = 'émile'", {"1", "2"}},
        {"naam collate UNICODE_NOCASE = 'e\xCC\x81mile'", {"1", "2"}},
        {"naam collate UNICODE_NOCASE <> 'émile'", {"3", "4", "5"}},
        {"naam collate UNICODE_NOCASE in ('åsa', 'x')", {"3", "4"}},
        {"naam like '%É%'", {"1", "2"}},
        {"naam like '%e\xCC\x81%'", {"1", "2"}},
        {"naam like '_sa'", {"3", "4"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waar);
        EXPECT_EQ(column(std::string("SELECT id FROM c WHERE ") + g.waar + " ORDER BY id"), g.ids);
    }
    // Three groups remain: rows 1 and 2, rows 3 and 4, and row 5.
    EXPECT_EQ(column("SELECT count(*) FROM (SELECT DISTINCT naam COLLATE UNICODE_NOCASE FROM c)"),
              std::vector<std::string>{"3"});
    // Equal values sort together, whichever way they are written.
    EXPECT_EQ(column("SELECT id FROM c ORDER BY naam COLLATE UNICODE_NOCASE, id"),
              (std::vector<std::string>{"3", "4", "5", "1", "2"}));
}

} // namespace
