// Recordsets: opening on SQL text, table names and stored queries; the cursor (BOF/EOF and
// the moves); editing a table through AddNew, Edit and Delete; counts and clones.
#include "TempDir.h"

using namespace dao;

// Each test gets a Versie table with three rows. RecID is an INTEGER PRIMARY KEY, so the rows get
// 1, 2 and 3 in insert order. Only the middle row has a NULL Bedrag, which lets the cursor tests
// tell that row from the others.
class RecordsetTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        exec("CREATE TABLE Versie (RecID INTEGER PRIMARY KEY, ApplicatieVersie TEXT(50) COLLATE NOCASE, "
             "Aantal LONG, Bedrag DOUBLE)");
        exec("INSERT INTO Versie (ApplicatieVersie, Aantal, Bedrag) VALUES ('2.0', 1, 1.5), ('2.1', 2, NULL), "
             "('2.2', 3, 2.25)");
    }

    // Collects ApplicatieVersie from every row, starting at the first. The cursor is left at EOF,
    // so a caller must move it before reading again.
    std::vector<std::string> versions(Recordset& rs)
    {
        std::vector<std::string> out;
        // An empty recordset has both BOF and EOF set, and MoveFirst fails there, so the walk is
        // skipped and an empty list comes back.
        if (!rs.IsBOF() || !rs.IsEOF()) {
            EXPECT_TRUE(rs.MoveFirst());
            while (!rs.IsEOF()) {
                out.push_back(rs.GetValue("ApplicatieVersie")->AsText());
                EXPECT_TRUE(rs.MoveNext());
            }
        }
        return out;
    }
};

TEST_F(RecordsetTest, CursorMovesAndStopsAtBothEnds)
{
    auto rs = db->OpenRecordset("SELECT * FROM Versie ORDER BY RecID", dbOpenSnapshot);
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_FALSE(rs->IsEOF());
    // Field lookup ignores case: the lowercase name still finds ApplicatieVersie.
    EXPECT_EQ(rs->GetValue("applicatieversie")->AsText(), "2.0");
    EXPECT_TRUE(rs->GetValue("Bedrag")->IsReal());
    ASSERT_TRUE(rs->MoveLast());
    EXPECT_EQ(rs->RecordCount(), 3);
    // AbsolutePosition counts from zero, so the last of three rows is at 2.
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    // Moving past the last row succeeds once and sets EOF. A second MoveNext then fails with
    // errNoCurrentRecord, and so does any read.
    ASSERT_TRUE(rs->MoveNext());
    EXPECT_TRUE(rs->IsEOF());
    // Clearing first means the check below sees only the error raised by this MoveNext.
    ClearError();
    EXPECT_FALSE(rs->MoveNext());
    EXPECT_EQ(LastError().Number, errNoCurrentRecord);
    EXPECT_FALSE(rs->GetValue("RecID"));
    EXPECT_EQ(LastError().Number, errNoCurrentRecord);
    // From EOF, MovePrevious lands on row 3 (Bedrag 2.25, a real). One more step reaches row 2,
    // whose Bedrag is NULL.
    ASSERT_TRUE(rs->MovePrevious());
    EXPECT_TRUE(rs->GetValue("Bedrag")->IsReal());
    ASSERT_TRUE(rs->MovePrevious());
    EXPECT_TRUE(rs->GetValue("Bedrag")->IsNull());
    ASSERT_TRUE(rs->MoveFirst());
    // Stepping back from the first row sets BOF, mirroring EOF at the other end, and a further
    // step back fails.
    ASSERT_TRUE(rs->MovePrevious());
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_FALSE(rs->MovePrevious());
    ClearError();
    // An unknown field name gives errItemNotFound, which is distinct from errNoCurrentRecord.
    EXPECT_FALSE(rs->GetValue("GeenVeld"));
    EXPECT_EQ(LastError().Number, errItemNotFound);
}

TEST_F(RecordsetTest, EmptyRecordsetHasNoCurrentRecord)
{
    // WHERE 0 matches no row, so the recordset opens but has no current record.
    auto rs = db->OpenRecordset("SELECT * FROM Versie WHERE 0", dbOpenForwardOnly);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    ClearError();
    EXPECT_FALSE(rs->GetValue("ApplicatieVersie"));
    EXPECT_EQ(LastError().Number, errNoCurrentRecord);
    EXPECT_FALSE(rs->MoveFirst());
    EXPECT_FALSE(rs->MoveLast());
    // Column metadata is still available with no rows. Index 1 is the second column: TEXT(50)
    // reads back as dbText and LONG as dbLong.
    EXPECT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->FieldName(1), "ApplicatieVersie");
    EXPECT_EQ(rs->FieldType(1), dbText);
    EXPECT_EQ(rs->FieldType(2), dbLong);
}

TEST_F(RecordsetTest, SourceIsTableNameStoredQueryOrSql)
{
    QueryDef q = db->CreateQueryDef("q_nieuwste", "SELECT ApplicatieVersie FROM Versie WHERE RecID = 3");
    ASSERT_TRUE(db->QueryDefs().Append(q));
    struct Case {
        const char* source;
        std::vector<std::string> expected;
    };
    // The sources are a bare table name, a bracketed name in other case, a stored query's name,
    // and SQL text with leading spaces. Each must open as a dynaset.
    for (const Case& c : {Case{"Versie", {"2.0", "2.1", "2.2"}}, Case{"[VERSIE]", {"2.0", "2.1", "2.2"}},
                          Case{"q_nieuwste", {"2.2"}}, Case{"  SELECT * FROM Versie WHERE Aantal = 2", {"2.1"}}}) {
        auto rs = db->OpenRecordset(c.source, dbOpenDynaset, dbConsistent, dbOptimistic);
        ASSERT_TRUE(rs) << c.source << ": " << LastError().Description;
        EXPECT_EQ(versions(*rs), c.expected) << c.source;
    }
    ClearError();
    // A bare name that is no table or query gives errInputNotFound, while SQL over a missing table
    // gives errSql, so the two failures can be told apart.
    EXPECT_FALSE(db->OpenRecordset("GeenTabel"));
    EXPECT_EQ(LastError().Number, errInputNotFound);
    EXPECT_FALSE(db->OpenRecordset("SELECT * FROM GeenTabel"));
    EXPECT_EQ(LastError().Number, errSql);
}

TEST_F(RecordsetTest, TableRecordsetWritesThrough)
{
    auto rs = db->OpenRecordset("Versie", dbOpenTable, dbFailOnError, dbOptimistic);
    ASSERT_TRUE(rs);
    // Unlike the dynaset below, a table recordset reports the full count before any move.
    EXPECT_EQ(rs->RecordCount(), 3) << "a table recordset knows its count at once";
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->SetValue("applicatieversie", Value("2.3")));
    ASSERT_TRUE(rs->SetValue("Aantal", Value("4")));   // text converted to the Long column
    ClearError();
    // The failed SetValue does not abandon the pending row; the Update below still succeeds.
    EXPECT_FALSE(rs->SetValue("Bedrag", Value("veel")));
    EXPECT_EQ(LastError().Number, errTypeConversion);
    ASSERT_TRUE(rs->Update()) << LastError().Description;
    EXPECT_EQ(column("SELECT Aantal FROM Versie WHERE ApplicatieVersie = '2.3'"), std::vector<std::string>{"4"});
    // The count follows the insert: 3 before Update, 4 after.
    EXPECT_EQ(rs->RecordCount(), 4);

    ASSERT_TRUE(rs->MoveFirst());
    // Edit acts on the first row, RecID 1, which is why the SQL check reads that row back.
    ASSERT_TRUE(rs->Edit());
    ASSERT_TRUE(rs->SetValue("Bedrag", Value(9.5)));
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(rs->GetValue("Bedrag")->AsDouble(), 9.5);
    EXPECT_EQ(column("SELECT Bedrag FROM Versie WHERE RecID = 1"), std::vector<std::string>{"9.5"});

    ASSERT_TRUE(rs->MoveNext());
    // This deletes row 2 ('2.1'). The cursor stays on the deleted row until MoveNext reaches
    // '2.2'.
    ASSERT_TRUE(rs->Delete());
    EXPECT_FALSE(rs->GetValue("RecID")) << "a deleted row is no current record";
    ASSERT_TRUE(rs->MoveNext());
    EXPECT_EQ(rs->GetValue("ApplicatieVersie")->AsText(), "2.2");
    EXPECT_EQ(column("SELECT ApplicatieVersie FROM Versie"), (std::vector<std::string>{"2.0", "2.2", "2.3"}));

    ClearError();
    // With no AddNew or Edit pending, Update fails with errUpdateWithoutEdit.
    EXPECT_FALSE(rs->Update());
    EXPECT_EQ(LastError().Number, errUpdateWithoutEdit);
}

TEST_F(RecordsetTest, SnapshotOfSqlCannotBeEdited)
{
    auto rs = db->OpenRecordset("SELECT * FROM Versie", dbOpenSnapshot);
    ClearError();
    // A snapshot over SQL text rejects all three edit calls; only AddNew's error number is
    // checked.
    EXPECT_FALSE(rs->AddNew());
    EXPECT_EQ(LastError().Number, errReadOnly);
    EXPECT_FALSE(rs->Edit());
    EXPECT_FALSE(rs->Delete());
}

TEST_F(RecordsetTest, CountGrowsWithVisitsAndCloneKeepsOrder)
{
    auto rs = db->OpenRecordset("SELECT * FROM Versie ORDER BY RecID DESC", dbOpenDynaset);
    // A dynaset counts only the rows visited so far: 1 right after opening, 3 once MoveLast has
    // run.
    EXPECT_EQ(rs->RecordCount(), 1) << "only the first row visited";
    ASSERT_TRUE(rs->MoveLast());
    ASSERT_TRUE(rs->MoveFirst());
    EXPECT_EQ(rs->RecordCount(), 3);
    // The clone starts with the full count of 3 without any moves of its own.
    auto clone = rs->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->RecordCount(), 3);
    // The clone is walked over every row in DESC order, while the original keeps its first row,
    // '2.2'.
    EXPECT_EQ(versions(*clone), (std::vector<std::string>{"2.2", "2.1", "2.0"}));
    EXPECT_EQ(rs->GetValue("ApplicatieVersie")->AsText(), "2.2") << "the original keeps its place";
    rs->Close();
    ClearError();
    // After Close, even reading by index fails with errNotOpen, yet the clone still yields all
    // three rows.
    EXPECT_FALSE(rs->GetValue(0));
    EXPECT_EQ(LastError().Number, errNotOpen);
    EXPECT_EQ(versions(*clone).size(), 3u) << "a clone outlives the original";
}

TEST_F(RecordsetTest, ValuesKeepTheirStoredKind)
{
    exec("CREATE TABLE Codes (Code TEXT(10) COLLATE NOCASE, Omschrijving MEMO COLLATE NOCASE)");
    exec("INSERT INTO Codes VALUES ('0012', 'tekst')");
    auto rs = db->OpenRecordset("Codes");
    // A TEXT column keeps '0012' as text, and a MEMO declaration reads back as dbMemo.
    EXPECT_EQ(rs->GetValue("Code")->AsText(), "0012") << "leading zeros of a text column stay";
    EXPECT_EQ(rs->FieldType(1), dbMemo);
}
