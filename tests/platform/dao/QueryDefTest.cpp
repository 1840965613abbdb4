// Stored queries: PARAMETERS declarations, binding by name without regard to case, 3061 for
// a parameter never set, 3421 for a value the declared type refuses, and their views.
#include "TempDir.h"

using namespace dao;

// Two of the three employees belong to 12, so the update query touches two rows and the select
// returns two names for that value.
class QueryDefTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        exec("CREATE TABLE qs_Werknemer (WerknemerId LONG, InhoudingsplichtigeId LONG, Naam TEXT(50) COLLATE NOCASE, "
             "Datum DATETIME)");
        exec("INSERT INTO qs_Werknemer VALUES (1, 12, 'Jansen', '2024-01-31'), (2, 12, 'Pietersen', NULL), "
             "(3, 13, 'Klaassen', NULL)");
        // PARAMETERS declares each name and type before the statement, and the SQL refers to the
        // parameter as :name.
        store("q_werknemers", "PARAMETERS pIhPId Long;\nSELECT Naam FROM qs_Werknemer WHERE InhoudingsplichtigeId = :pIhPId "
                              "ORDER BY WerknemerId");
        store("q_hernoem", "PARAMETERS pIhPId Long, [pNaam] Text(50);\nUPDATE qs_Werknemer SET Naam = :pNaam "
                           "WHERE InhoudingsplichtigeId = :pIhPId");
        store("q_alle", "SELECT Naam FROM qs_Werknemer ORDER BY Naam");
    }

    // ASSERT_TRUE inside this void helper only returns from the helper on failure; the calling
    // test carries on.
    void store(const std::string& name, const std::string& sql)
    {
        QueryDef q = db->CreateQueryDef(name, sql);
        ASSERT_TRUE(db->QueryDefs().Append(q)) << name << ": " << LastError().Description;
    }
};

TEST_F(QueryDefTest, ParameterDeclaredInOneCaseIsBoundInAnother)
{
    // The lookup ignores case, but Name() returns the spelling that was stored.
    auto q = db->QueryDefs().Item("Q_WERKNEMERS");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Name(), "q_werknemers");
    EXPECT_EQ(q->ParameterNames(), std::vector<std::string>{"pIhPId"});
    ASSERT_TRUE(q->SetParameter("pIhpId", Value("12")));   // text converted to the declared Long
    auto rs = q->OpenRecordset(dbOpenForwardOnly, dbFailOnError, dbOptimistic);
    ASSERT_TRUE(rs) << LastError().Description;
    // Field names are also looked up regardless of case.
    EXPECT_EQ(rs->GetValue("naam")->AsText(), "Jansen");
    ASSERT_TRUE(rs->MoveNext());
    EXPECT_EQ(rs->GetValue("Naam")->AsText(), "Pietersen");
    ASSERT_TRUE(rs->MoveNext());
    EXPECT_TRUE(rs->IsEOF());
}

TEST_F(QueryDefTest, ReadAgainItSeesTheNewParametersRowsAndTableShape)
{
    // The statement is kept between reads: each read must still bind afresh and see the table
    // as it is now.
    auto q = db->QueryDefs().Item("q_werknemers");
    ASSERT_TRUE(q);
    // When the open fails, rs is empty and the loop adds nothing, so the lambda returns an empty
    // list instead of crashing.
    auto namen = [&q](long ihp) {
        EXPECT_TRUE(q->SetParameter("pIhPId", Value(ihp)));
        std::vector<std::string> uit;
        for (auto rs = q->OpenRecordset(dbOpenForwardOnly); rs && !rs->IsEOF(); (void)rs->MoveNext())
            uit.push_back(rs->GetValue(0)->AsText());
        return uit;
    };
    EXPECT_EQ(namen(12), (std::vector<std::string>{"Jansen", "Pietersen"}));
    EXPECT_EQ(namen(13), std::vector<std::string>{"Klaassen"});
    exec("INSERT INTO qs_Werknemer VALUES (4, 13, 'Dekker', NULL)");
    EXPECT_EQ(namen(13), (std::vector<std::string>{"Klaassen", "Dekker"}));
    exec("DROP TABLE qs_Werknemer");
    // The table is recreated with its columns in another order, so a statement kept from before
    // must be prepared again against the new shape.
    exec("CREATE TABLE qs_Werknemer (Naam TEXT(50), WerknemerId LONG, InhoudingsplichtigeId LONG)");
    exec("INSERT INTO qs_Werknemer VALUES ('Visser', 1, 12)");
    EXPECT_EQ(namen(12), std::vector<std::string>{"Visser"});
}

TEST_F(QueryDefTest, ActionQueryCountsRowsAndNullIsAssignable)
{
    auto q = db->QueryDefs().Item("q_hernoem");
    ASSERT_TRUE(q->SetParameter("PIHPID", Value(12)));
    // Value() is assigned as NULL, which a Text parameter accepts.
    ASSERT_TRUE(q->SetParameter("pnaam", Value()));
    ASSERT_TRUE(q->Execute(dbFailOnError)) << LastError().Description;
    EXPECT_EQ(q->RecordsAffected(), 2);
    EXPECT_EQ(column("SELECT count(*) FROM qs_Werknemer WHERE Naam IS NULL"), std::vector<std::string>{"2"});
    // A match of zero rows is still a successful Execute, with RecordsAffected 0.
    ASSERT_TRUE(q->SetParameter("pIhPId", Value(99)));
    ASSERT_TRUE(q->Execute(dbFailOnError));
    EXPECT_EQ(q->RecordsAffected(), 0);

    ASSERT_TRUE(q->SetParameter("pIhPId", Value(13)));
    ASSERT_TRUE(q->SetParameter("pNaam", Value("X")));
    ClearError();
    // Opening an action query as a recordset fails with errInvalidOperation, and the count of 'X'
    // below proves the update never ran.
    EXPECT_FALSE(q->OpenRecordset(dbOpenSnapshot)) << "an action query is no recordset";
    EXPECT_EQ(LastError().Number, errInvalidOperation);
    EXPECT_EQ(column("SELECT count(*) FROM qs_Werknemer WHERE Naam = 'X'"), std::vector<std::string>{"0"})
        << "and opening it must not run it";
}

TEST_F(QueryDefTest, ParameterErrors)
{
    auto q = db->QueryDefs().Item("q_hernoem");
    ASSERT_TRUE(q->SetParameter("pIhPId", Value(12)));
    ClearError();
    // With pNaam unset, Execute refuses with errTooFewParameters and changes nothing; no name was
    // NULL before.
    EXPECT_FALSE(q->Execute(dbFailOnError)) << "pNaam was never set";
    EXPECT_EQ(LastError().Number, errTooFewParameters);
    EXPECT_EQ(column("SELECT count(*) FROM qs_Werknemer WHERE Naam IS NULL"), std::vector<std::string>{"0"});

    struct Case {
        std::string name;
        Value value;
        long number;
    };
    // Both a non-numeric text and an empty string are refused for the Long parameter; an
    // undeclared name gives errItemNotFound.
    for (const Case& c : {Case{"pIhPId", Value("twaalf"), errTypeConversion},
                          Case{"pIhPId", Value(""), errTypeConversion},
                          Case{"pOnbekend", Value(1), errItemNotFound}}) {
        ClearError();
        EXPECT_FALSE(q->SetParameter(c.name, c.value)) << c.name;
        EXPECT_EQ(LastError().Number, c.number) << c.name;
    }
    auto rs = db->OpenRecordset("q_werknemers", dbOpenSnapshot);
    EXPECT_FALSE(rs) << "opening a parameter query by name without values";
    EXPECT_EQ(LastError().Number, errTooFewParameters);
}

TEST_F(QueryDefTest, UndeclaredParametersAreFoundInTheSql)
{
    // An empty name makes an unstored query; ':niet' sits inside a string literal, so it is not
    // taken as a parameter.
    QueryDef temp = db->CreateQueryDef("", "SELECT count(*) AS n FROM qs_Werknemer WHERE WerknemerId >= :vanaf AND ':niet' <> ''");
    EXPECT_EQ(temp.ParameterNames(), std::vector<std::string>{"vanaf"});
    ASSERT_TRUE(temp.SetParameter("VANAF", Value(2)));
    auto rs = temp.OpenRecordset(dbOpenSnapshot);
    ASSERT_TRUE(rs) << LastError().Description;
    // WerknemerId 2 and 3 satisfy >= 2, giving the count 2.
    EXPECT_EQ(rs->GetValue("n")->AsLong(), 2);
}

TEST_F(QueryDefTest, ParameterlessSelectIsAlsoAViewAndOpensByName)
{
    EXPECT_EQ(column("SELECT Naam FROM q_alle"), (std::vector<std::string>{"Jansen", "Klaassen", "Pietersen"}));
    // The bare query name also opens as a recordset.
    EXPECT_EQ(column("q_alle"), (std::vector<std::string>{"Jansen", "Klaassen", "Pietersen"}));
    auto q = db->QueryDefs().Item("q_alle");
    // SetSQL replaces the view as well, so a later select from it already sees the new statement.
    ASSERT_TRUE(q->SetSQL("SELECT Naam FROM qs_Werknemer WHERE WerknemerId = 1"));
    EXPECT_EQ(column("SELECT * FROM q_alle"), std::vector<std::string>{"Jansen"});
    EXPECT_EQ(db->QueryDefs().Item("q_alle")->SQL(), "SELECT Naam FROM qs_Werknemer WHERE WerknemerId = 1");
}

TEST_F(QueryDefTest, CollectionAppendDeleteAndEnumeration)
{
    std::vector<std::string> names;
    for (const auto& q : db->QueryDefs().All())
        names.push_back(q->Name());
    // All() lists queries in the order they were appended, not sorted.
    EXPECT_EQ(names, (std::vector<std::string>{"q_werknemers", "q_hernoem", "q_alle"}));
    EXPECT_EQ(db->QueryDefs().Count(), 3);

    // Names are compared regardless of case, against existing queries and against tables alike.
    QueryDef duplicate = db->CreateQueryDef("Q_ALLE", "SELECT 1");
    ClearError();
    EXPECT_FALSE(db->QueryDefs().Append(duplicate));
    EXPECT_EQ(LastError().Number, errObjectExists);
    QueryDef sameAsTable = db->CreateQueryDef("qs_werknemer", "SELECT 1");
    EXPECT_FALSE(db->QueryDefs().Append(sameAsTable));

    ASSERT_TRUE(db->QueryDefs().Delete("Q_Alle"));
    EXPECT_FALSE(db->QueryDefs().Item("q_alle"));
    EXPECT_EQ(LastError().Number, errItemNotFound);
    // Deleting the query drops its view, so selecting from it fails, and a second Delete finds
    // nothing.
    EXPECT_FALSE(db->Execute("SELECT * FROM q_alle")) << "the view went with the query";
    EXPECT_FALSE(db->QueryDefs().Delete("q_alle"));
    store("q_alle", "SELECT WerknemerId FROM qs_Werknemer");   // delete and make again
    EXPECT_EQ(column("q_alle").size(), 3u);
}

TEST_F(QueryDefTest, DateParameterAcceptsIsoAndDutchOrder)
{
    // Only Jansen has the date 2024-01-31, so both spellings of that date must count 1.
    QueryDef q = db->CreateQueryDef("", "PARAMETERS pDatum DateTime; SELECT count(*) FROM qs_Werknemer WHERE Datum = :pDatum");
    for (const char* text : {"2024-01-31", "31-01-2024"}) {
        ASSERT_TRUE(q.SetParameter("pDatum", Value(text))) << text;
        auto rs = q.OpenRecordset(dbOpenSnapshot);
        EXPECT_EQ(rs->GetValue(0)->AsLong(), 1) << text;
    }
    // 31 February is no date, so the text is refused with errTypeConversion.
    EXPECT_FALSE(q.SetParameter("pDatum", Value("31-02-2024")));
    EXPECT_EQ(LastError().Number, errTypeConversion);
}
