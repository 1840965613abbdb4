// The grid cursor: columns and types as recordsets give them, block reads, seeks near and far
// in both directions, the exact count, sorting on any column name, and its failures.
#include "TempDir.h"

#include <dao/Cursor.h>

#include <sqlite3.h>

using namespace dao;

// Fixture for the cursor tests: SetUp gives every test a fresh table of `rows` rows, open() wraps
// Cursor::Open with a readable failure message, and next() reduces a fetched block to the nr
// column so tests can compare plain row numbers.
class CursorTest : public DaoTest {
protected:
    static constexpr long rows = 20000;   // more than Cursor::stepLimit, so far seeks restart

    void SetUp() override
    {
        DaoTest::SetUp();
        // The table name starts with a digit and one column name holds a space, so both must be
        // quoted; the NOCASE collation on the text columns is what the sorting tests rely on.
        exec("CREATE TABLE \"2005a_Mutaties\" (nr LONG, omschrijving TEXT(30) COLLATE NOCASE, "
             "datum DATETIME, debet DOUBLE, geboekt BIT, \"externe koppeling\" TEXT(15) COLLATE NOCASE)");
        // The recursive CTE yields i = 0 … rows-1 in insert order, so nr equals the row's
        // position; for i = 3 the row is ('A3', '2024-01-02', 1.5, 1, 'k19997'), with even rows
        // starting 'b' and odd rows 'A', and the last column counting down from 'k20000' to 'k1'.
        exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows - 1) +
             ") INSERT INTO \"2005a_Mutaties\" SELECT i, CASE i % 2 WHEN 0 THEN 'b' ELSE 'A' END || i, "
             "'2024-01-02', i * 0.5, i % 2, 'k' || (" + std::to_string(rows) + " - i) FROM n");
    }

    // The pointer is returned even when null, so callers still need their own ASSERT before
    // dereferencing it.
    std::unique_ptr<Cursor> open(const std::string& sql = "SELECT * FROM \"2005a_Mutaties\"")
    {
        auto c = Cursor::Open(db, sql);
        EXPECT_TRUE(c) << sql << ": " << LastError().Description;
        return c;
    }

    // The first column of the next n rows.
    static std::vector<long> next(Cursor& c, long n)
    {
        std::vector<Value> values;
        // A result of -1 marks failure, as the closed-database tests show; 0 only means no rows
        // were left.
        EXPECT_GE(c.Fetch(n, values), 0) << LastError().Description;
        std::vector<long> out;
        // Fetch lays rows out one after another, FieldCount values each, so stepping by FieldCount
        // lands on column 0 of every row: with 6 columns and 3 rows that is indices 0, 6 and 12.
        for (size_t i = 0; i < values.size(); i += static_cast<size_t>(c.FieldCount()))
            out.push_back(values[i].AsLong());
        return out;
    }
};

TEST_F(CursorTest, ColumnsAndTypesAreThoseOfARecordset)
{
    // The computed, constant and NULL columns have no declared type, unlike the table's own
    // columns.
    const std::string sql = "SELECT *, nr * 2 AS dubbel, 'x' AS tekst, NULL AS leeg FROM \"2005a_Mutaties\"";
    auto c = open(sql);
    // A snapshot recordset over the same SQL serves as the reference for names and types.
    auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
    ASSERT_TRUE(c && rs);
    ASSERT_EQ(c->FieldCount(), rs->FieldCount());
    next(*c, 1);   // an undeclared column takes its type from the first value read
    for (int i = 0; i < c->FieldCount(); ++i) {
        EXPECT_EQ(c->FieldName(i), rs->FieldName(i));
        EXPECT_EQ(c->FieldType(i), rs->FieldType(i)) << rs->FieldName(i);
    }
    // Column 2 is datum, declared DATETIME, and column 4 is geboekt, declared BIT.
    EXPECT_EQ(c->FieldType(2), dbDate);
    EXPECT_EQ(c->FieldType(4), dbBoolean);
    // An index past the last column gives an empty name rather than a failure.
    EXPECT_EQ(c->FieldName(99), "");
}

TEST_F(CursorTest, BlocksReadEveryRowOnceInOrder)
{
    // A trailing semicolon and spaces are accepted.
    auto c = open("SELECT * FROM \"2005a_Mutaties\";  ");
    ASSERT_TRUE(c);
    std::vector<long> seen;
    while (!c->AtEnd()) {
        // 777 does not divide 20000: 25 full blocks cover 19425 rows and a 26th block returns the
        // last 575.
        const auto block = next(*c, 777);
        seen.insert(seen.end(), block.begin(), block.end());
        EXPECT_EQ(c->Position(), static_cast<long>(seen.size()));
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(rows));
    for (long i = 0; i < rows; ++i)
        ASSERT_EQ(seen[static_cast<size_t>(i)], i);
    std::vector<Value> more;
    // Once the end is reached, a further Fetch returns 0, not -1.
    EXPECT_EQ(c->Fetch(10, more), 0);
}

TEST_F(CursorTest, ValuesKeepTheirStoredForm)
{
    auto c = open("SELECT * FROM \"2005a_Mutaties\" WHERE nr = 3");
    ASSERT_TRUE(c);
    std::vector<Value> v;
    // Fetch returns the number of rows read, here 1 of the 5 asked for, so v holds a single row of
    // six values.
    ASSERT_EQ(c->Fetch(5, v), 1);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[1], Value("A3"));
    // The date comes back as the stored text and the BIT column as the integer 1, with no
    // conversion.
    EXPECT_EQ(v[2], Value("2024-01-02"));
    EXPECT_EQ(v[3], Value(1.5));
    EXPECT_EQ(v[4], Value(1));
}

TEST_F(CursorTest, SeekPlacesTheNextFetchOnTheRow)
{
    struct Case {
        long from;   // rows read before the seek
        long to;
    };
    // {100, 100 + stepLimit} sits exactly at the step limit, while the far cases go well past it.
    const Case cases[] = {
        {0, 0},        {0, 5},          {100, 100 + Cursor::stepLimit},  // steps forward
        {0, rows - 1}, {10, 15000},     // far forward: restarts
        {500, 3},      {15000, 0},      {15000, 14999},                  // backward
    };
    for (const auto& k : cases) {
        auto c = open();
        ASSERT_TRUE(c);
        // Reading k.from rows puts the cursor at position k.from before the seek.
        next(*c, k.from);
        ASSERT_TRUE(c->Seek(k.to)) << LastError().Description;
        EXPECT_EQ(c->Position(), k.to);
        const auto got = next(*c, 2);
        ASSERT_FALSE(got.empty()) << k.from << " -> " << k.to;
        EXPECT_EQ(got.front(), k.to) << k.from << " -> " << k.to;
        // Position moves on by the rows actually returned, not by the count asked for.
        EXPECT_EQ(c->Position(), k.to + static_cast<long>(got.size()));
    }
}

TEST_F(CursorTest, TheLastRowsReadRightOnceTheCountIsKnown)
{
    // A view and a WITHOUT ROWID table give the same rows through sources other than the plain
    // table, next to the various quoting styles.
    exec("CREATE VIEW laatste AS SELECT * FROM \"2005a_Mutaties\"");
    exec("CREATE TABLE zonder (nr LONG PRIMARY KEY, t TEXT) WITHOUT ROWID");
    exec("INSERT INTO zonder SELECT nr, omschrijving FROM \"2005a_Mutaties\"");
    for (const char* sql : {"select * from [2005a_Mutaties]", "SELECT  *  FROM \"2005a_Mutaties\" ;",
                            "select * from `2005a_Mutaties`", "select * from laatste", "select * from zonder",
                            "select * from \"2005a_Mutaties\" where nr >= 0"}) {
        auto c = open(sql);
        ASSERT_TRUE(c);
        // The count is taken first, so every seek that follows already knows where the end is.
        ASSERT_EQ(c->Count(), rows) << sql;
        // Each pair is a target row and a number of rows to read; {rows - 2, 5} asks for more than
        // is left, and the jump from rows - 2 to rows - 5000 is a backward seek.
        const long steps[][2] = {{rows - 300, 3}, {rows - 290, 2}, {rows - 2, 5}, {rows - 5000, 2},
                                 {rows - 1 - Cursor::tailLimit, 1}, {rows - 1, 1}};
        for (const auto& [to, n] : steps) {
            ASSERT_TRUE(c->Seek(to)) << sql;
            std::vector<long> expected;
            // Expected rows are clipped at the end: for to = 19998 and n = 5 the expectation is
            // {19998, 19999}.
            for (long r = to; r < std::min(rows, to + n); ++r)
                expected.push_back(r);
            EXPECT_EQ(next(*c, n), expected) << sql << " at " << to;
        }
        // The last step read row rows - 1, so nothing is left to read.
        EXPECT_TRUE(next(*c, 1).empty());
        EXPECT_TRUE(c->AtEnd()) << sql;
        // Ten rows remain from rows - 10, so asking for 20 gives 10.
        ASSERT_TRUE(c->Seek(rows - 10));
        EXPECT_EQ(next(*c, 20).size(), 10u) << sql;
        // Going back from the end to near the start must still land on the right row.
        ASSERT_TRUE(c->Seek(3));
        EXPECT_EQ(next(*c, 1), std::vector<long>{3}) << sql;
    }
}

TEST_F(CursorTest, SeekBeyondTheEndGivesNoRows)
{
    // Seeking to or past the end succeeds; only the reads that follow come back empty.
    for (const long to : {rows, rows + 5, rows * 3}) {
        auto c = open();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->Seek(to));
        EXPECT_TRUE(next(*c, 10).empty()) << to;
        EXPECT_TRUE(c->AtEnd());
        // A cursor that has run off the end can still be placed back on a real row.
        ASSERT_TRUE(c->Seek(rows - 1));
        EXPECT_EQ(next(*c, 10), std::vector<long>{rows - 1});
    }
    auto c = open();
    // A negative position is refused with errInvalidOperation rather than being clamped.
    EXPECT_FALSE(c->Seek(-1));
    EXPECT_EQ(LastError().Number, errInvalidOperation);
}

TEST_F(CursorTest, ATableThatShrankAfterTheCountServesNoEmptyRowsAtItsEnd)
{
    auto c = open();
    ASSERT_TRUE(c);
    // The count is taken while all 20000 rows exist; the DELETE then leaves only nr 0 … 99.
    ASSERT_EQ(c->Count(), rows);
    exec("DELETE FROM \"2005a_Mutaties\" WHERE nr >= 100");
    ASSERT_TRUE(c->Seek(rows - 300));
    // The count is stale, but reading far past the real end still yields no padding rows.
    EXPECT_TRUE(next(*c, 10).empty());
    ASSERT_TRUE(c->Seek(95));
    // Only five rows are left from 95 on, however many are asked for.
    EXPECT_EQ(next(*c, 10), (std::vector<long>{95, 96, 97, 98, 99}));
}

TEST_F(CursorTest, CountIsExactAndLeavesThePositionAlone)
{
    auto all = open();
    ASSERT_TRUE(all);
    next(*all, 10);
    // Counting between reads must not move the cursor: the next row is still 10.
    EXPECT_EQ(all->Count(), rows);
    EXPECT_EQ(next(*all, 1), std::vector<long>{10});

    auto some = open("SELECT nr FROM \"2005a_Mutaties\" WHERE nr % 7 = 0 ORDER BY nr DESC");
    // The multiples of 7 from 0 to 19999 number 2858, which is (20000 + 6) / 7; the query's own
    // ORDER BY does not affect the count.
    EXPECT_EQ(some->Count(), (rows + 6) / 7);
    auto none = open("SELECT * FROM \"2005a_Mutaties\" WHERE nr < 0");
    EXPECT_EQ(none->Count(), 0);
    EXPECT_TRUE(next(*none, 5).empty());
    EXPECT_TRUE(none->AtEnd());
}

TEST_F(CursorTest, SortedOrdersOnAnyColumnName)
{
    // The four rows have omschrijving 'b0', 'A1', 'b2', 'A3' and debet 0, 0.5, 1, 1.5.
    auto c = open("SELECT * FROM \"2005a_Mutaties\" WHERE nr < 4");
    ASSERT_TRUE(c);
    struct Case {
        const char* column;
        bool descending;
        std::vector<long> order;
    };
    // Under NOCASE, A1 < A3 < b0 < b2; as text, 'k19997' < 'k19998' < 'k19999' < 'k20000', so
    // ascending externe koppeling reverses nr.
    const Case cases[] = {
        {"omschrijving", false, {1, 3, 0, 2}},   // text compares without regard to case
        {"OMSCHRIJVING", true, {2, 0, 3, 1}},
        {"externe koppeling", false, {3, 2, 1, 0}},
        {"debet", true, {3, 2, 1, 0}},
    };
    for (const auto& k : cases) {
        auto sorted = c->Sorted(k.column, k.descending);
        ASSERT_TRUE(sorted) << k.column << ": " << LastError().Description;
        EXPECT_EQ(next(*sorted, 10), k.order) << k.column;
        // The sorted cursor keeps the column count and the declared type of datum.
        EXPECT_EQ(sorted->FieldCount(), c->FieldCount());
        EXPECT_EQ(sorted->FieldType(2), dbDate);
    }
    ClearError();
    // A name that matches no column is refused with errItemNotFound, even when it holds SQL text.
    EXPECT_FALSE(c->Sorted("nr\" DESC --", false));
    EXPECT_EQ(LastError().Number, errItemNotFound);
}

// Sorting again replaces the order: thirty sorts leave one ORDER BY around the original rows,
// which still count and sort; text sorts accents with their letter.
TEST_F(CursorTest, SortingASortedCursorNeverNests)
{
    // Adds nr -1 and -2 with the other columns NULL; with nr < 2 the cursor then covers -2, -1, 0
    // and 1.
    exec("INSERT INTO \"2005a_Mutaties\"(nr, omschrijving) VALUES (-1, 'van den Berg'), (-2, 'Çelik')");
    auto c = open("SELECT * FROM \"2005a_Mutaties\" WHERE nr < 2");
    ASSERT_TRUE(c);
    auto sorted = c->Sorted("nr", false);
    for (int i = 0; i < 30 && sorted; ++i)
        sorted = sorted->Sorted(i % 2 ? "nr" : "debet", i % 3 == 0);
    ASSERT_TRUE(sorted) << LastError().Description;
    EXPECT_EQ(sorted->Count(), 4);
    // The last pass, i = 29, sorts by nr ascending (29 % 2 = 1, 29 % 3 = 2), so its SQL must equal
    // a single ascending sort on nr of the original cursor.
    EXPECT_EQ(sorted->SQL(), c->Sorted("nr", false)->SQL());
    sorted = sorted->Sorted("omschrijving", false);
    ASSERT_TRUE(sorted) << LastError().Description;
    // 'Çelik' falls between 'b0' and 'van den Berg', where a plain C would go.
    EXPECT_EQ(next(*sorted, 4), (std::vector<long>{1, 0, -2, -1}));
}

TEST_F(CursorTest, ASelectEndingInALineCommentCountsSortsAndSeeks)
{
    // The SELECT ends in a line comment, so any text the cursor places after it would be commented
    // out.
    auto c = open("SELECT * FROM \"2005a_Mutaties\" WHERE nr < 100 -- the first hundred");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Count(), 100);
    ASSERT_TRUE(c->Seek(Cursor::stepLimit + 1));
    // The hundred rows end before this position, so the read is empty.
    EXPECT_TRUE(next(*c, 1).empty());
    auto sorted = c->Sorted("nr", true);
    ASSERT_TRUE(sorted) << LastError().Description;
    EXPECT_EQ(next(*sorted, 2), (std::vector<long>{99, 98}));
}

TEST_F(CursorTest, SortedSeeksLikeAnyCursor)
{
    auto sorted = open()->Sorted("externe koppeling", true);
    ASSERT_TRUE(sorted);
    // Sorted descending as text, 'k10' (nr 19990) and then 'k1' (nr 19999) come last, so five rows
    // asked for from rows - 2 yield only those two.
    ASSERT_TRUE(sorted->Seek(rows - 2));
    // "k1" ... "k20000" as text, descending: the smallest texts come last.
    EXPECT_EQ(next(*sorted, 5), (std::vector<long>{rows - 10, rows - 1}));
}

TEST_F(CursorTest, RefusesWhatIsNoSingleSelect)
{
    // In order: a missing table, a misspelt keyword, empty text, a statement that is not a SELECT,
    // and two statements.
    for (const char* sql : {"SELECT * FROM nergens", "SELEC 1", "", "DELETE FROM \"2005a_Mutaties\"",
                            "SELECT 1; SELECT 2"}) {
        ClearError();
        EXPECT_FALSE(Cursor::Open(db, sql)) << sql;
        EXPECT_EQ(LastError().Number, errSql) << sql;
    }
    // The refused DELETE removed nothing: all rows are still there.
    EXPECT_EQ(column("SELECT COUNT(*) FROM \"2005a_Mutaties\"").front(), std::to_string(rows));
}

TEST_F(CursorTest, AClosedDatabaseFailsInsteadOfReading)
{
    auto c = open();
    ASSERT_TRUE(c);
    next(*c, 3);
    db->Close();
    std::vector<Value> v;
    ClearError();
    // After the database closes, every cursor operation fails: Fetch and Count return -1, Seek
    // returns false.
    EXPECT_EQ(c->Fetch(5, v), -1);
    EXPECT_EQ(LastError().Number, errNotOpen);
    EXPECT_EQ(c->Count(), -1);
    EXPECT_FALSE(c->Seek(0));
    EXPECT_FALSE(Cursor::Open(db, "SELECT 1"));
    EXPECT_EQ(LastError().Number, errNotOpen);
}

TEST_F(CursorTest, ClosingTheDatabaseEndsTheReadOfACursorStillHeld)
{
    auto c = open();
    ASSERT_TRUE(c);
    next(*c, 3);   // the statement is now inside a read of the file
    db->Close();

    // Another connection can empty the write-ahead log: nobody reads the file any more.
    sqlite3* other = nullptr;
    // A separate raw connection on the same file, opened after this one has closed.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    sqlite3_stmt* checkpoint = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &checkpoint, nullptr), SQLITE_OK);
    // The first column of the wal_checkpoint result is the busy flag, 0 when no reader held the
    // checkpoint back.
    ASSERT_EQ(sqlite3_step(checkpoint), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(checkpoint, 0), 0) << "the checkpoint was blocked by a reader";
    sqlite3_finalize(checkpoint);
    sqlite3_close(other);

    std::vector<Value> v;
    // The held cursor cannot resume its read after the close.
    EXPECT_EQ(c->Fetch(5, v), -1);
}

// Parameters hold for every statement the cursor makes of its SELECT: the rows, a far seek, the
// count and a sorted copy.
TEST_F(CursorTest, ParametersHoldForSeekCountAndSort)
{
    // ?1 = 2 and ?2 = 'b%' keep the even rows from 2 on: 2, 4, … 19998, which is rows / 2 - 1
    // rows.
    auto c = Cursor::Open(db, "SELECT nr FROM \"2005a_Mutaties\" WHERE nr >= ?1 AND omschrijving LIKE ?2",
                          {Value(2), Value("b%")});
    ASSERT_TRUE(c) << LastError().Description;
    EXPECT_EQ(c->Parameters().size(), 2u);
    EXPECT_EQ(next(*c, 2), (std::vector<long>{2, 4}));
    EXPECT_EQ(c->Count(), rows / 2 - 1);
    ASSERT_TRUE(c->Seek(Cursor::stepLimit + 10));   // past the step limit: the skipping statement
    // Position p holds nr 2 + 2p, so stepLimit + 10 maps to 2 + 2 * (stepLimit + 10).
    EXPECT_EQ(next(*c, 1), (std::vector<long>{2 + 2 * (Cursor::stepLimit + 10)}));
    auto sorted = c->Sorted("nr", true);
    ASSERT_TRUE(sorted) << LastError().Description;
    // Descending from the largest even nr: 19998, then 19996.
    EXPECT_EQ(next(*sorted, 2), (std::vector<long>{rows - 2, rows - 4}));

    ClearError();
    // One placeholder given two values is an SQL error, not a silently ignored value.
    EXPECT_FALSE(Cursor::Open(db, "SELECT nr FROM \"2005a_Mutaties\" WHERE nr = ?", {Value(1), Value(2)}));
    EXPECT_EQ(LastError().Number, errSql);
}

// A closed cursor's statement serves the next cursor on the same text with its own parameters,
// and shows the columns of a schema changed since, here or by another connection, from its
// first row on.
TEST_F(CursorTest, AKeptStatementServesTheSameTextAndFollowsTheSchema)
{
    const std::string sql = "SELECT * FROM \"2005a_Mutaties\" WHERE nr = ?";
    // Opens the same text with one parameter, reads up to five rows and collects the column names,
    // letting the cursor close on return.
    const auto eerste = [&](long nr) {
        auto c = Cursor::Open(db, sql, {Value(nr)});
        EXPECT_TRUE(c) << LastError().Description;
        const std::vector<long> gelezen = c ? next(*c, 5) : std::vector<long>{};
        std::vector<std::string> namen;
        for (int i = 0; c && i < c->FieldCount(); ++i)
            namen.push_back(c->FieldName(i));
        return std::make_pair(gelezen, namen);
    };
    EXPECT_EQ(eerste(7).first, (std::vector<long>{7}));
    EXPECT_EQ(eerste(8).first, (std::vector<long>{8}));
    // No row has nr -1, so a reused statement must not carry over the previous row.
    EXPECT_EQ(eerste(-1).first, (std::vector<long>{}));

    // A column added through this same connection must show up as the last name.
    exec("ALTER TABLE \"2005a_Mutaties\" ADD COLUMN hier TEXT");
    EXPECT_EQ(eerste(9).second.back(), "hier");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The schema is changed behind this connection's back, through another one.
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE \"2005a_Mutaties\" ADD COLUMN daar TEXT", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const auto [rijen, namen] = eerste(10);
    EXPECT_EQ(rijen, (std::vector<long>{10}));
    EXPECT_EQ(namen.back(), "daar");
}

// Kept statements go with the database: closing it leaves the file free for an exclusive open.
TEST_F(CursorTest, KeptStatementsCloseWithTheDatabase)
{
    auto c = open("SELECT nr FROM \"2005a_Mutaties\" WHERE nr < 5");
    ASSERT_TRUE(c);
    next(*c, 5);
    // Releasing the cursor before Close leaves only the statement kept for the database.
    c.reset();
    db->Close();
    // An exclusive open succeeds only if nothing of the closed database still holds the file.
    auto again = ws->OpenDatabase(path, true);
    ASSERT_TRUE(again) << LastError().Description;
    again->Close();
}

TEST_F(CursorTest, FetchEachHandsOverTheValuesFetchCopies)
{
    const std::string sql = "SELECT *, NULL AS leeg, nr * 2 AS dubbel FROM \"2005a_Mutaties\"";
    // kopie reads through Fetch and ter through FetchEach; both must produce the same values,
    // positions and types.
    auto kopie = open(sql);
    auto ter = open(sql);
    ASSERT_TRUE(kopie && ter);
    // From the start, then from a far row, then from the rows of the end read backwards.
    for (const long van : {0L, rows / 2, rows - 50}) {
        ASSERT_TRUE(kopie->Seek(van) && ter->Seek(van)) << van;
        if (van == rows - 50) {
            // Only ter learns the count, and only on the last pass, so its final 50 rows are read
            // with the total known while kopie's are not.
            ASSERT_EQ(ter->Count(), rows);
        }
        std::vector<Value> verwacht;
        // From rows - 50 only 50 rows remain, so both return min(100, rows - van).
        ASSERT_EQ(kopie->Fetch(100, verwacht), std::min(100L, rows - van));
        std::vector<Value> gekregen;
        const long gelezen = ter->FetchEach(100, [&](const Cursor::FieldView* rij) {
            for (int k = 0; k < ter->FieldCount(); ++k)
                gekregen.push_back(rij[k].ToValue());
        });
        EXPECT_EQ(gelezen, std::min(100L, rows - van));
        EXPECT_EQ(gekregen, verwacht) << "from row " << van;
        EXPECT_EQ(ter->Position(), kopie->Position());
        for (int k = 0; k < ter->FieldCount(); ++k)
            EXPECT_EQ(ter->FieldType(k), kopie->FieldType(k)) << k;
    }
    // At the end, FetchEach calls nothing and returns 0.
    EXPECT_EQ(ter->FetchEach(10, [](const Cursor::FieldView*) {}), 0);
    EXPECT_TRUE(ter->AtEnd());
}
