// Table definitions: creation with fields and indexes, types read back from the declared
// column types, case-insensitive lookup in stored spelling, system tables hidden, per-table
// index names, and changes to stored tables.
#include "TempDir.h"

using namespace dao;

namespace {
// Builds a definition without storing it. RecID is an auto-increment Long and Naam is a
// 50-character text that allows empty strings. The optional index is always named naamindex, so
// tests can reuse that name across tables. EXPECT is used rather than ASSERT because gtest's fatal
// assertions only work in functions that return void.
TableDef makeTable(Database& db, const std::string& name, bool indexed)
{
    TableDef def = db.CreateTableDef(name);
    Field id = def.CreateField("RecID", dbLong, 16);
    id.SetAttributes(dbAutoIncrField);
    EXPECT_TRUE(def.AppendField(id));
    Field text = def.CreateField("Naam", dbText, 50);
    text.SetAllowZeroLength(true);
    EXPECT_TRUE(def.AppendField(text));
    if (indexed) {
        Index index = def.CreateIndex("naamindex");
        index.SetFields("RecID");
        EXPECT_TRUE(def.AppendIndex(index));
    }
    return def;
}
}

TEST_F(DaoTest, TableDefsListCreatedSpellingAndFindAnyCase)
{
    TableDef def = makeTable(*db, "qs_InkomstenverhoudingVar", false);
    ASSERT_TRUE(db->TableDefs().Append(def)) << LastError().Description;
    exec("CREATE TABLE Versie (RecID INTEGER PRIMARY KEY)");
    // Names starting with MSys are treated as system tables and stay out of All and Count.
    exec("CREATE TABLE MSysEigen (x LONG)");

    std::vector<std::string> names;
    for (const auto& t : db->TableDefs().All())
        names.push_back(t->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"qs_InkomstenverhoudingVar", "Versie"})) << "system tables are hidden";
    EXPECT_EQ(db->TableDefs().Count(), 2);
    EXPECT_EQ(db->TableDefs().Item(1)->Name(), "Versie");

    // Lookup ignores case but returns the spelling used at creation. A user table has Attributes
    // 0.
    auto found = db->TableDefs().Item("QS_INKOMSTENVERHOUDINGVAR");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name(), "qs_InkomstenverhoudingVar");
    EXPECT_EQ(found->Attributes(), 0);
    // msysqueries is not created by this test but exists anyway. It is found by name though hidden
    // from the listing, and is marked dbSystemObject.
    auto system = db->TableDefs().Item("msysqueries");
    ASSERT_TRUE(system) << "a lookup by name still finds a system table";
    EXPECT_EQ(system->Attributes(), dbSystemObject);

    ClearError();
    EXPECT_FALSE(db->TableDefs().Item("nosuch"));
    EXPECT_EQ(LastError().Number, errItemNotFound);
    // An index past the two visible tables returns nothing, like an unknown name.
    EXPECT_FALSE(db->TableDefs().Item(5));
}

TEST_F(DaoTest, FieldsReadBackTypeSizeAndAttributes)
{
    TableDef def = db->CreateTableDef("Soorten");
    struct Case {
        const char* name;
        int type;
        long size;
        long expectedSize;
    };
    // Sizes are normalised on read: a Long given 16 reads 4, a Text given 0 reads 255, a Memo
    // reads 0, and the other types have fixed sizes.
    const Case cases[] = {
        {"Lang", dbLong, 16, 4},      {"Tekst", dbText, 50, 50},   {"TekstStandaard", dbText, 0, 255},
        {"Memo", dbMemo, 0, 0},       {"Dubbel", dbDouble, 0, 8},  {"Datum", dbDate, 0, 8},
        {"JaNee", dbBoolean, 0, 1},   {"Kort", dbInteger, 0, 2},   {"Bedrag", dbCurrency, 0, 8},
        {"Enkel", dbSingle, 0, 4},    {"Byte", dbByte, 0, 1},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(def.AppendField(def.CreateField(c.name, c.type, c.size)));
    ClearError();
    // 'lang' differs from 'Lang' only in case, yet the definition rejects it with errFieldExists
    // before anything is stored.
    EXPECT_FALSE(def.AppendField(def.CreateField("lang", dbLong)));
    EXPECT_EQ(LastError().Number, errFieldExists);
    ASSERT_TRUE(db->TableDefs().Append(def)) << LastError().Description;

    auto stored = db->TableDefs().Item("soorten");
    // Fields come back in the order they were appended, so cases can be compared by index.
    ASSERT_EQ(stored->Fields().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Field& f = stored->Fields()[i];
        EXPECT_EQ(f.Name(), cases[i].name);
        EXPECT_EQ(f.Type(), cases[i].type) << f.Name();
        EXPECT_EQ(f.Size(), cases[i].expectedSize) << f.Name();
        EXPECT_EQ(f.Attributes(), 0) << f.Name();
    }
    // This Text field was created without SetAllowZeroLength, yet reads back as allowing empty
    // strings.
    EXPECT_TRUE(stored->FieldByName("TEKST")->AllowZeroLength());
    ClearError();
    // FieldByName returns nullptr for an unknown name and also sets errItemNotFound.
    EXPECT_EQ(stored->FieldByName("nosuch"), nullptr);
    EXPECT_EQ(LastError().Number, errItemNotFound);
    // Text compares without regard to case, as the rest of the program expects.
    exec("INSERT INTO Soorten (Tekst) VALUES ('Abc')");
    EXPECT_EQ(column("SELECT count(*) FROM Soorten WHERE Tekst = 'ABC'"), std::vector<std::string>{"1"});
    // Digits in a text or memo column stay text, leading zeros included.
    exec("INSERT INTO Soorten (Tekst, Memo) VALUES ('0012', '0034')");
    EXPECT_EQ(column("SELECT Tekst || '/' || Memo FROM Soorten WHERE Tekst = '0012'"),
              std::vector<std::string>{"0012/0034"});
}

TEST_F(DaoTest, AutoIncrementFieldNumbersRows)
{
    TableDef def = makeTable(*db, "Versie", true);
    ASSERT_TRUE(db->TableDefs().Append(def)) << LastError().Description;
    // The definition object itself shows the field as an auto-increment Long after Append.
    const Field& id = def.Fields()[0];
    EXPECT_EQ(id.Type(), dbLong);
    EXPECT_EQ(id.Attributes() & dbAutoIncrField, dbAutoIncrField);
    exec("INSERT INTO Versie (Naam) VALUES ('a'), ('b')");
    // An insert that names only Naam gets RecID 1 and 2.
    EXPECT_EQ(column("SELECT RecID FROM Versie"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(DaoTest, IndexNamesArePerTable)
{
    TableDef first = makeTable(*db, "Eerste", true);
    TableDef second = makeTable(*db, "Tweede", true);
    ASSERT_TRUE(db->TableDefs().Append(first)) << LastError().Description;
    // Both tables use naamindex; the second Append must not collide with the first table's index.
    ASSERT_TRUE(db->TableDefs().Append(second)) << "a second table may have its own naamindex: "
                                                << LastError().Description;
    auto stored = db->TableDefs().Item("tweede");
    ASSERT_EQ(stored->Indexes().size(), 1u);
    EXPECT_EQ(stored->Indexes()[0].Name(), "naamindex");
    EXPECT_EQ(stored->Indexes()[0].Fields(), std::vector<std::string>{"RecID"});
    // An index is not unique unless Unique is set.
    EXPECT_FALSE(stored->Indexes()[0].Unique);

    Index again = stored->CreateIndex("NaamIndex");
    again.SetFields("Naam");
    ClearError();
    // 'NaamIndex' differs only in case from the existing index, so it fails with errIndexExists
    // even on another field.
    EXPECT_FALSE(stored->AppendIndex(again));
    EXPECT_EQ(LastError().Number, errIndexExists);
    Index unique = stored->CreateIndex("uniek");
    unique.SetFields("Naam");
    unique.Unique = true;
    ASSERT_TRUE(stored->AppendIndex(unique)) << LastError().Description;
    exec("INSERT INTO Tweede (Naam) VALUES ('x')");
    // After 'x', inserting 'X' breaks the unique index because text comparison ignores case.
    EXPECT_FALSE(db->Execute("INSERT INTO Tweede (Naam) VALUES ('X')")) << "unique, and text ignores case";
}

TEST_F(DaoTest, AppendOfExistingOrEmptyTableFailsAndLeavesNothing)
{
    TableDef def = makeTable(*db, "Tabel", false);
    ASSERT_TRUE(db->TableDefs().Append(def));
    TableDef same = makeTable(*db, "TABEL", false);
    ClearError();
    EXPECT_FALSE(db->TableDefs().Append(same));
    // 'TABEL' names the same table as 'Tabel', so it fails with errTableExists.
    EXPECT_EQ(LastError().Number, errTableExists);

    TableDef empty = db->CreateTableDef("Leeg");
    EXPECT_FALSE(db->TableDefs().Append(empty));
    // A definition with no fields is refused with errNoFields.
    EXPECT_EQ(LastError().Number, errNoFields);

    TableDef badIndex = makeTable(*db, "Fout", false);
    Index index = badIndex.CreateIndex("naamindex");
    index.SetFields("GeenVeld");
    // The definition accepts an index on a field it lacks. The failure only comes when the table
    // is stored, and then no table is left.
    ASSERT_TRUE(badIndex.AppendIndex(index));
    EXPECT_FALSE(db->TableDefs().Append(badIndex));
    EXPECT_FALSE(db->TableDefs().Item("Fout")) << "the table goes when its index fails";
}

TEST_F(DaoTest, StoredTableGetsFieldsRenamesAndDeletes)
{
    TableDef def = makeTable(*db, "Tabel", true);
    ASSERT_TRUE(db->TableDefs().Append(def));
    exec("INSERT INTO Tabel (Naam) VALUES ('a')");
    auto stored = db->TableDefs().Item("tabel");

    Field extra = stored->CreateField("Bedrag", dbDouble);
    // A field can be added to a table that already holds a row.
    ASSERT_TRUE(stored->AppendField(extra)) << LastError().Description;
    ASSERT_TRUE(stored->FieldByName("bedrag"));
    // Renaming keeps the data and the field's position: index 1 is now Omschrijving.
    ASSERT_TRUE(stored->FieldByName("naam")->SetName("Omschrijving")) << LastError().Description;
    EXPECT_EQ(column("SELECT Omschrijving FROM Tabel"), std::vector<std::string>{"a"});
    EXPECT_EQ(db->TableDefs().Item("Tabel")->Fields()[1].Name(), "Omschrijving");

    // A stored query over a table that is gone leaves a view that no longer compiles, which
    // makes SQLite refuse every column rename in the file; the rename still succeeds.
    exec("CREATE TABLE _tijdelijk (x LONG)");
    QueryDef q = db->CreateQueryDef("q_tijdelijk", "SELECT x FROM _tijdelijk");
    ASSERT_TRUE(db->QueryDefs().Append(q));
    exec("DROP TABLE _tijdelijk");
    ClearError();
    ASSERT_TRUE(stored->FieldByName("Omschrijving")->SetName("Tekst")) << LastError().Description;
    // The rename must not merely succeed; it must report no error at all.
    EXPECT_EQ(LastError().Number, errNone);
    EXPECT_EQ(column("SELECT Tekst FROM Tabel"), std::vector<std::string>{"a"});
    // A fresh read shows the index survived, and the next insert continues the numbering at 2.
    auto reread = db->TableDefs().Item("Tabel");
    ASSERT_EQ(reread->Indexes().size(), 1u);
    EXPECT_EQ(reread->Indexes()[0].Name(), "naamindex");
    exec("INSERT INTO Tabel (Tekst) VALUES ('b')");
    EXPECT_EQ(column("SELECT RecID FROM Tabel ORDER BY RecID"), (std::vector<std::string>{"1", "2"}))
        << "the autonumber survives the rebuild";

    // A key column numbers the rows already there; ALTER TABLE alone cannot add one.
    exec("CREATE TABLE Later (Naam TEXT(10) COLLATE NOCASE)");
    exec("INSERT INTO Later VALUES ('x'), ('y')");
    auto later = db->TableDefs().Item("Later");
    Field key = later->CreateField("RecID", dbLong);
    key.SetAttributes(dbAutoIncrField);
    ASSERT_TRUE(later->AppendField(key)) << LastError().Description;
    // The added key keeps its auto-increment attribute, and the existing rows are numbered 1 and 2
    // in insert order.
    EXPECT_EQ(later->FieldByName("RecID")->Attributes(), dbAutoIncrField);
    EXPECT_EQ(column("SELECT RecID || Naam FROM Later ORDER BY RecID"), (std::vector<std::string>{"1x", "2y"}));

    // Delete ignores case, and a second Delete fails with errItemNotFound.
    ASSERT_TRUE(db->TableDefs().Delete("TABEL"));
    EXPECT_FALSE(db->TableDefs().Item("Tabel"));
    ClearError();
    EXPECT_FALSE(db->TableDefs().Delete("Tabel"));
    EXPECT_EQ(LastError().Number, errItemNotFound);
}

TEST_F(DaoTest, FieldPropertiesByNameAndOnStoredFields)
{
    TableDef def = db->CreateTableDef("Eigenschappen");
    Field amount = def.CreateField("Bedrag", dbDouble);
    // Properties are set by name as text, and names ignore case ('defaultvalue' works too).
    ASSERT_TRUE(amount.SetProperty("DefaultValue", "0"));
    ASSERT_TRUE(amount.SetProperty("Required", "True"));
    Field text = def.CreateField("Naam", dbText, 20);
    ASSERT_TRUE(text.SetProperty("AllowZeroLength", "True"));
    // The double quotes mark a text literal, so the stored default reads back as onbekend.
    ASSERT_TRUE(text.SetProperty("defaultvalue", "\"onbekend\""));
    ASSERT_TRUE(def.AppendField(amount));
    ASSERT_TRUE(def.AppendField(text));
    ASSERT_TRUE(db->TableDefs().Append(def)) << LastError().Description;
    exec("INSERT INTO Eigenschappen DEFAULT VALUES");
    // The Double default '0' comes back as 0.0 when joined as text, showing it was stored as a
    // real.
    EXPECT_EQ(column("SELECT Bedrag || '|' || Naam FROM Eigenschappen"), std::vector<std::string>{"0.0|onbekend"});

    auto stored = db->TableDefs().Item("Eigenschappen");
    Field* storedAmount = stored->FieldByName("bedrag");
    EXPECT_EQ(storedAmount->Property("Required"), "True");
    EXPECT_EQ(storedAmount->Property("DefaultValue"), "0");
    EXPECT_EQ(stored->FieldByName("Naam")->Property("AllowZeroLength"), "True");
    // An unknown property name returns nothing.
    EXPECT_FALSE(storedAmount->Property("Onbekend"));
    // 'misschien' is not a boolean, so Required fails with errTypeConversion.
    EXPECT_FALSE(storedAmount->SetProperty("Required", "misschien"));
    EXPECT_EQ(LastError().Number, errTypeConversion);

    // On a stored field the change reaches the table, and its rows and indexes stay.
    Index index = stored->CreateIndex("naamindex");
    index.SetFields("Naam");
    ASSERT_TRUE(stored->AppendIndex(index));
    // Changing properties on stored fields keeps the one row and the index, and makes Required
    // take effect for new inserts.
    ASSERT_TRUE(stored->FieldByName("Naam")->SetProperty("Required", "True")) << LastError().Description;
    ASSERT_TRUE(stored->FieldByName("Bedrag")->SetProperty("DefaultValue", "5")) << LastError().Description;
    auto reread = db->TableDefs().Item("Eigenschappen");
    EXPECT_TRUE(reread->FieldByName("Naam")->Required());
    EXPECT_EQ(reread->FieldByName("Bedrag")->DefaultValue(), "5");
    ASSERT_EQ(reread->Indexes().size(), 1u);
    EXPECT_EQ(reread->Indexes()[0].Name(), "naamindex");
    EXPECT_EQ(column("SELECT count(*) FROM Eigenschappen"), std::vector<std::string>{"1"});
    EXPECT_FALSE(db->Execute("INSERT INTO Eigenschappen (Naam) VALUES (NULL)"));
}

TEST_F(DaoTest, DefaultValueInQuotesStaysOneLiteral)
{
    exec("CREATE TABLE Blijft (a LONG)");
    // The text contains quotes, a semicolon and a statement. The test expects it to be stored as
    // one literal and never run.
    const std::string vals = "'x'); DROP TABLE Blijft; SELECT ('y'";
    TableDef def = db->CreateTableDef("Standaard");
    Field sluw = def.CreateField("Sluw", dbText, 50);
    ASSERT_TRUE(sluw.SetProperty("DefaultValue", vals));
    Field echt = def.CreateField("Echt", dbText, 50);
    // Doubled single quotes inside the literal read back as one quote: it's.
    ASSERT_TRUE(echt.SetProperty("DefaultValue", "'it''s'"));
    ASSERT_TRUE(def.AppendField(sluw));
    ASSERT_TRUE(def.AppendField(echt));
    ASSERT_TRUE(db->TableDefs().Append(def)) << LastError().Description;

    // Blijft must still exist after the table with these defaults is stored.
    EXPECT_TRUE(db->TableDefs().Item("Blijft")) << "a default value ran as SQL";
    exec("INSERT INTO Standaard DEFAULT VALUES");
    EXPECT_EQ(column("SELECT Sluw FROM Standaard"), std::vector<std::string>{vals});
    EXPECT_EQ(column("SELECT Echt FROM Standaard"), std::vector<std::string>{"it's"});
}

TEST_F(DaoTest, RelationsAreKeptAndListed)
{
    // Execute accepts two statements in one call.
    ASSERT_TRUE(db->Execute("CREATE TABLE Werkgever (Id LONG); CREATE TABLE Werknemer (Id LONG, WerkgeverId LONG)"));
    // The foreign table is given in lowercase; the stored relation uses the table's own spelling.
    Relation relation = db->CreateRelation("WerkgeverWerknemer", "Werkgever", "werknemer");
    Field field = relation.CreateField("Id");
    field.SetForeignName("WerkgeverId");
    relation.Fields.push_back(field);
    // The attribute value is stored and read back unchanged.
    relation.Attributes = 2;
    ASSERT_TRUE(db->Relations().Append(relation)) << LastError().Description;
    ClearError();
    // Appending a relation with the same name again fails with errObjectExists.
    EXPECT_FALSE(db->Relations().Append(relation));
    EXPECT_EQ(LastError().Number, errObjectExists);
    Relation dangling = db->CreateRelation("Los", "Werkgever", "GeenTabel");
    dangling.Fields.push_back(dangling.CreateField("Id"));
    // A relation to a missing table is refused, so the count below stays 1.
    EXPECT_FALSE(db->Relations().Append(dangling));

    ASSERT_EQ(db->Relations().Count(), 1);
    const Relation stored = db->Relations().All()[0];
    EXPECT_EQ(stored.Name, "WerkgeverWerknemer");
    EXPECT_EQ(stored.ForeignTable, "Werknemer") << "stored spelling of the table";
    EXPECT_EQ(stored.Attributes, 2);
    ASSERT_EQ(stored.Fields.size(), 1u);
    EXPECT_EQ(stored.Fields[0].ForeignName(), "WerkgeverId");
    // Storing the relation adds no visible table; the count is still the two tables created above.
    EXPECT_EQ(db->TableDefs().Count(), 2) << "the relation table is a system table";

    // Delete ignores case, and a second Delete of the same relation fails.
    ASSERT_TRUE(db->Relations().Delete("werkgeverwerknemer"));
    EXPECT_EQ(db->Relations().Count(), 0);
    EXPECT_FALSE(db->Relations().Delete("WerkgeverWerknemer"));
}
