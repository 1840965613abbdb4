// The SQL functions registered on every connection: the VB-style Format with the program's
// number and date patterns (never SQLite's printf-like format()), and iif.
#include "TempDir.h"

using namespace dao;

namespace {
// One Format check. value is spliced into SQL as it stands, so text values carry their own single
// quotes. pattern goes inside single quotes, so it must contain none.
struct FormatCase {
    const char* value;     // SQL expression
    const char* pattern;
    const char* expected;  // nullptr: SQL NULL
};

// The expected results cover digit grouping, and halves rounding up ('2.675' to '2.68', '12.5' to
// '13', and '999.995' carrying to '1,000.00'). A negative that rounds to zero shows no sign. They
// also cover ';'-separated sections for negative and zero, percent scaling, quoted literal text
// and optional '#' digits. Non-numeric text passes through unchanged, and NULL stays NULL.
const FormatCase formatCases[] = {
    {"1234567.891", "###,##0.00", "1,234,567.89"},
    {"1234567.891", "###,###,##0.00", "1,234,567.89"},
    {"-1234.5", "#,##0.00", "-1,234.50"},
    {"0", "#,##0.00", "0.00"},
    {"0.5", "###,##0.00", "0.50"},
    {"-0.001", "#,##0.00", "0.00"},
    {"2.675", "0.00", "2.68"},
    {"1.005", "#,##0.00", "1.01"},
    {"999.995", "#,##0.00", "1,000.00"},
    {"1.23456789", "#,##0.000000", "1.234568"},
    {"12345", "0", "12345"},
    {"12.5", "0", "13"},
    {"'1234.5'", "#,##0.00", "1,234.50"},
    {"100", "###", "100"},
    {"0", "###", ""},
    {"1e15", "#,##0", "1,000,000,000,000,000"},
    {"'abc'", "#,##0.00", "abc"},
    {"-5", "0.00;(0.00)", "(5.00)"},
    {"0", "0.00;(0.00);\"nihil\"", "nihil"},
    {"0.256", "0.0%", "25.6%"},
    {"1234.5", "\"EUR \"#,##0.00", "EUR 1,234.50"},
    {"3.1", "0.0#", "3.1"},
    {"NULL", "#,##0.00", nullptr},
    {"'2024-03-07'", "dd-mm-yyyy", "07-03-2024"},
    {"'2024-03-07 14:05:09'", "dd-mm-yyyy hh:nn:ss", "07-03-2024 14:05:09"},
    {"'2024-03-07'", "yyyy", "2024"},
    {"'2024-03-07'", "mm", "03"},
    {"'2024-03-07'", "d-m-yy", "7-3-24"},
    {"'geen datum'", "dd-mm-yyyy", "geen datum"},
    {"45358", "dd-mm-yyyy", "07-03-2024"},
};
}

TEST_F(DaoTest, FormatFollowsVbPatternsWithoutLocale)
{
    for (const FormatCase& c : formatCases) {
        // Builds, for example, SELECT Format(-5, '0.00;(0.00)'), which must give '(5.00)'.
        const std::string sql = std::string("SELECT Format(") + c.value + ", '" + c.pattern + "')";
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        ASSERT_TRUE(rs) << sql << ": " << LastError().Description;
        // The single column is read by position, since the expression has no alias.
        const Value v = *rs->GetValue(0);
        if (c.expected)
            EXPECT_EQ(v.AsText(), c.expected) << sql;
        else
            EXPECT_TRUE(v.IsNull()) << sql;
    }
}

TEST_F(DaoTest, FormatOverridesSqliteFormatEverywhere)
{
    // SQLite's own format('%d', 5) would give "5"; ours treats '%d' as a date pattern of text.
    EXPECT_EQ(column("SELECT format(5, '0.00')"), std::vector<std::string>{"5.00"});
    EXPECT_EQ(column("SELECT FORMAT(7)"), std::vector<std::string>{"7"});
    // Three arguments must make the statement fail rather than run as a printf-style call.
    EXPECT_FALSE(db->Execute("SELECT format('%d %d', 1, 2)")) << "three arguments never reach printf";
    exec("CREATE TABLE t (Waarde DOUBLE)");
    exec("INSERT INTO t VALUES (1000.5), (2000)");
    // Double quotes around the pattern also work inside a stored query, which is then read from
    // like a table.
    QueryDef q = db->CreateQueryDef("q_totaal", "SELECT Format(Sum(Waarde), \"###,###,##0.00\") AS Totaal FROM t");
    ASSERT_TRUE(db->QueryDefs().Append(q)) << LastError().Description;
    EXPECT_EQ(column("SELECT Totaal FROM q_totaal"), std::vector<std::string>{"3,000.50"}) << "also inside a view";
}

TEST_F(DaoTest, OtherConnectionsGetTheFunctionsToo)
{
    // Closing and reopening the file gives a fresh connection. The checks show that Format and iif
    // exist on it too.
    db->Close();
    auto reopened = ws->OpenDatabase(path, false, true);
    ASSERT_TRUE(reopened);
    auto rs = reopened->OpenRecordset("SELECT Format(1234.5, '#,##0.00'), iif(1 > 2, 'ja', 'nee'), iif(NULL, 1, 2)");
    ASSERT_TRUE(rs) << LastError().Description;
    EXPECT_EQ(rs->GetValue(0)->AsText(), "1,234.50");
    EXPECT_EQ(rs->GetValue(1)->AsText(), "nee");
    // A NULL condition takes the false branch, giving 2.
    EXPECT_EQ(rs->GetValue(2)->AsLong(), 2);
}
