// A data set's tables made from the shipped structure database KPW.001, checked column by
// column against the layouts the two ledger imports write.
#include "../TestOmgeving.h"
#include "Algemeen.h"
#include "import/TestStructuurDatabase.h"

#include <dao/Dao.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kpw;

namespace {

// One expected column, compared by position with the created table's field at the same index.
struct Kolom {
    const char* naam;
    int type;
    long lengte;     // text size; 0 for the other types
};

// One expected table; naam has no data-set prefix, because verwachtTabellen adds it.
struct Tabel {
    const char* naam;
    const char* index;   // the field that carries naamindex, or nullptr
    std::vector<Kolom> kolommen;
};

// Short aliases for the dao type codes keep each layout to one brief entry per column.
constexpr int T = dao::dbText, D = dao::dbDouble, DT = dao::dbDate, L = dao::dbLong, S = dao::dbInteger;

// This table ends both layouts, so each data set gets one whatever its type.
const Tabel kVonkelier = {"vonkelier", nullptr, {{"Type", T, 10}, {"bestandsnaam", T, 4096}}};

// The flat ADF layout. Column order, spelling, type and text size all count, since each is checked
// against the created field at the same position.
const std::vector<Tabel> kAdf = {
    {"Bedrijf", nullptr,
     {{"versie vonkelier", T, 12}, {"Boekhoudpakket en versie", T, 50}, {"Administratiecode", T, 20},
      {"Jaar periode", T, 15}, {"FiscaalNummer", T, 15}, {"Naam", T, 50}, {"Adres", T, 30}, {"Plaats", T, 30},
      {"aantal mutaties", L, 0}, {"datum aanmaak", DT, 0}, {"telling debet", D, 0}, {"telling credit", D, 0}}},
    {"Dagboeken", "code",
     {{"code", T, 20}, {"omschrijving", T, 30}, {"totaal debet", D, 0}, {"totaal credit", D, 0},
      {"Saldo debet", D, 0}, {"Saldo credit", D, 0}}},
    {"Grootboekrekeningen", "code",
     {{"code", T, 15}, {"omschrijving", T, 30}, {"soort", T, 5}, {"cluster", T, 15}, {"totaal debet", D, 0},
      {"totaal credit", D, 0}, {"Saldo debet", D, 0}, {"Saldo credit", D, 0}}},
    {"Mutaties", nullptr,
     {{"dagboekcode", T, 20}, {"grootboekrekeningcode", T, 15}, {"periode", T, 5}, {"mutatiedatum", DT, 0},
      {"verwerkingsdatum", DT, 0}, {"omschrijving", T, 30}, {"btwcode", T, 5}, {"boekstuknummer", T, 15},
      {"volgnummer", T, 10}, {"valuta", T, 10}, {"koers", D, 0}, {"regelnummer", D, 0}, {"mutatiesoort", T, 5},
      {"journaalpostcode", T, 20}, {"externe koppeling", T, 15}, {"kostenplaats", T, 15}, {"kostensoort", T, 15},
      {"kostendrager", T, 15}, {"debet", D, 0}, {"credit", D, 0}, {"relatiecode", T, 15}}},
    {"Relaties", "code",
     {{"code", T, 15}, {"naam", T, 30}, {"adres", T, 30}, {"postcode", T, 10}, {"plaats", T, 30}, {"land", T, 15},
      {"soort", T, 5}, {"fiscaalnummer", T, 16}, {"totaal debet", D, 0}, {"totaal credit", D, 0},
      {"Saldo debet", D, 0}, {"Saldo credit", D, 0}}},
    kVonkelier,
};

// The four totals columns that each XAF master table carries after its own columns.
const std::vector<Kolom> kTotalen = {
    {"totalDebit", D, 0}, {"totalCredit", D, 0}, {"balanceDebit", D, 0}, {"balanceCredit", D, 0}};

// Takes the list by value and appends kTotalen, so "dagboeken" with its three own columns expects
// 3 + 4 = 7.
std::vector<Kolom> metTotalen(std::vector<Kolom> kolommen)
{
    kolommen.insert(kolommen.end(), kTotalen.begin(), kTotalen.end());
    return kolommen;
}

// The XAF layout. Its names differ from kAdf's in case ("mutaties" against "Mutaties"), and the
// name comparison is exact.
const std::vector<Tabel> kXaf = {
    {"header", nullptr,
     {{"vonkelierVersion", T, 20}, {"companyID", T, 20}, {"taxRegistrationNr", T, 15}, {"companyName", T, 50},
      {"companyAddress", T, 50}, {"companyCity", T, 50}, {"companyPostalCode", T, 10}, {"fiscalYear", S, 0},
      {"startDate", DT, 0}, {"endDate", DT, 0}, {"currencyCode", T, 15}, {"dateCreated", DT, 0},
      {"productID", T, 15}, {"productVersion", T, 15}}},
    {"dagboeken", "journalID", metTotalen({{"journalID", T, 20}, {"description", T, 50}, {"type", T, 50}})},
    {"mutaties", nullptr,
     {{"journalID", T, 20}, {"accountID", T, 15}, {"recordID", T, 20}, {"custSupID", T, 15}, {"documentID", T, 15},
      {"effectiveDate", DT, 0}, {"description", T, 50}, {"debitAmount", D, 0}, {"creditAmount", D, 0},
      {"costDesc", T, 50}, {"productDesc", T, 50}, {"projectDesc", T, 50}, {"vatCode", T, 15},
      {"vatPercentage", D, 0}, {"vatAmount", D, 0}, {"currencyCode", T, 3}, {"currencyDebitAmount", D, 0},
      {"currencyCreditAmount", D, 0}, {"period", T, 50}, {"transactionDate", DT, 0}}},
    {"grootboekrekeningen", "accountID",
     metTotalen({{"accountID", T, 15}, {"accountDesc", T, 50}, {"accountType", T, 50}, {"leadCode", T, 50},
                 {"leadDescription", T, 50}})},
    {"relaties", "custSupID",
     metTotalen({{"custSupID", T, 15}, {"companyName", T, 50}, {"streetAddress", T, 255}, {"postalAddress", T, 255},
                 {"telephone", T, 30}, {"contact", T, 50}, {"fax", T, 30}, {"eMail", T, 255}, {"type", T, 50},
                 {"taxRegistrationNr", T, 15}, {"taxVerificationDate", DT, 0}, {"website", T, 255}})},
    kVonkelier,
};

// Each test gets a new database file under m_map, so no table carries over from another test.
class TestStructuurDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_engine = std::make_shared<dao::DBEngine>();
        m_workspace = m_engine->CreateWorkspace("Algemeen", "admin", "");
        // A failed ASSERT in SetUp ends the test before its body runs, so no test body uses a null
        // workspace or database.
        ASSERT_TRUE(m_workspace);
        m_db = m_workspace->CreateDatabase(pad("KPW.mdb"));
        ASSERT_TRUE(m_db);
    }
    // Clearing the structure path undoes tests that point it at their own file, so later tests do
    // not read that file.
    void TearDown() override
    {
        m_db->Close();
        m_workspace->Close();
        ZetStructuurPad({});
    }

    std::string pad(const std::string& naam) const { return m_map.pad(naam); }

    // Sorted, so the comparison with the expected names does not depend on the order in which the
    // engine lists tables.
    std::vector<std::string> tabelNamen()
    {
        std::vector<std::string> namen;
        for (const auto& tabel : m_db->TableDefs().All())
            namen.push_back(tabel->Name());
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    // Every table of the data set exactly as listed: names in this spelling, columns in this
    // order, types, text sizes and the one index.
    void verwachtTabellen(const std::string& voorvoegsel, const std::vector<Tabel>& tabellen)
    {
        // The prefix is joined as given; callers pass it with its trailing underscore.
        std::vector<std::string> verwacht;
        for (const Tabel& tabel : tabellen)
            verwacht.push_back(voorvoegsel + tabel.naam);
        std::sort(verwacht.begin(), verwacht.end());
        // Exact equality also catches extra tables, such as a second copy under another spelling.
        EXPECT_EQ(tabelNamen(), verwacht);

        // The ASSERTs below end only this helper, not the calling test; the test goes on after a
        // failed table.
        for (const Tabel& tabel : tabellen) {
            std::shared_ptr<dao::TableDef> def = m_db->TableDefs().Item(voorvoegsel + tabel.naam);
            ASSERT_TRUE(def) << tabel.naam;
            // Checking the count first keeps the loop below from indexing past the created fields.
            ASSERT_EQ(def->Fields().size(), tabel.kolommen.size()) << tabel.naam;
            for (size_t i = 0; i < tabel.kolommen.size(); ++i) {
                const dao::Field& veld = def->Fields()[i];
                const Kolom& kolom = tabel.kolommen[i];
                EXPECT_EQ(veld.Name(), kolom.naam) << tabel.naam;
                EXPECT_EQ(veld.Type(), kolom.type) << tabel.naam << "." << kolom.naam;
                // Size is compared only for text columns, because kolom.lengte is 0 for the other
                // types and is not checked against them.
                if (kolom.type == T) {
                    EXPECT_EQ(veld.Size(), kolom.lengte) << tabel.naam << "." << kolom.naam;
                }
            }
            // A table with an index field must have exactly one index, named naamindex, on that
            // field alone; the other tables must have none.
            if (tabel.index) {
                ASSERT_EQ(def->Indexes().size(), 1u) << tabel.naam;
                EXPECT_EQ(def->Indexes()[0].Name(), "naamindex");
                EXPECT_EQ(def->Indexes()[0].Fields(), std::vector<std::string>{tabel.index});
            } else {
                EXPECT_TRUE(def->Indexes().empty()) << tabel.naam;
            }
        }
    }

    kpwtest::TijdelijkeMap m_map;
    std::shared_ptr<dao::DBEngine> m_engine;
    std::shared_ptr<dao::Workspace> m_workspace;
    std::shared_ptr<dao::Database> m_db;
};

TEST_F(TestStructuurDatabaseTest, AdfDataSetGetsTheFlatReadersTables)
{
    // The function puts an underscore after the prefix, so "test2024" gives tables such as
    // "test2024_Bedrijf".
    const Fout fout = TestStructuurDatabase(m_db.get(), "ADF", "test2024");
    ASSERT_FALSE(fout.pending()) << fout.Description;
    verwachtTabellen("test2024_", kAdf);
}

TEST_F(TestStructuurDatabaseTest, XafDataSetGetsTheLedgerLoadersTables)
{
    const Fout fout = TestStructuurDatabase(m_db.get(), "XAF", "test2024");
    ASSERT_FALSE(fout.pending()) << fout.Description;
    verwachtTabellen("test2024_", kXaf);
}

// The type code is compared by case: "xaf" is not "XAF", so it gets the ADF layout.
TEST_F(TestStructuurDatabaseTest, TypeCodeOtherThanXafReadsTheFlatDescription)
{
    ASSERT_FALSE(TestStructuurDatabase(m_db.get(), "xaf", "test2024").pending());
    verwachtTabellen("test2024_", kAdf);
}

// Without a prefix no underscore is added, and the tables take their stored names.
TEST_F(TestStructuurDatabaseTest, EmptyPrefixUsesTheStoredNames)
{
    ASSERT_FALSE(TestStructuurDatabase(m_db.get(), "XAF").pending());
    verwachtTabellen("", kXaf);
}

// The table and its index exist beforehand with only the code field. After two runs the layout
// must be complete with one table and one index, so existing ones are completed, not duplicated.
TEST_F(TestStructuurDatabaseTest, SecondRunCreatesNothingAndCompletesMissingFields)
{
    ASSERT_TRUE(m_db->Execute("CREATE TABLE \"test2024_Dagboeken\"(code TEXT(20) COLLATE NOCASE)"));
    ASSERT_TRUE(m_db->Execute("CREATE INDEX \"test2024_Dagboeken$naamindex\" ON \"test2024_Dagboeken\"(code)"));
    ASSERT_FALSE(TestStructuurDatabase(m_db.get(), "ADF", "test2024").pending());
    ASSERT_FALSE(TestStructuurDatabase(m_db.get(), "ADF", "test2024").pending());
    verwachtTabellen("test2024_", kAdf);
}

// Two prefixes in one database give 6 + 6 = 12 tables, so neither data set replaces the other's
// vonkelier table.
TEST_F(TestStructuurDatabaseTest, TwoDataSetsLiveSideBySide)
{
    ASSERT_FALSE(TestStructuurDatabase(m_db.get(), "ADF", "a").pending());
    ASSERT_FALSE(TestStructuurDatabase(m_db.get(), "XAF", "b").pending());
    EXPECT_EQ(tabelNamen().size(), kAdf.size() + kXaf.size());
}

// A structure path to a missing file gives a pending Fout with this source and creates no table at
// all.
TEST_F(TestStructuurDatabaseTest, MissingStructureDatabaseFails)
{
    ZetStructuurPad(pad("ontbreekt.001"));
    const Fout fout = TestStructuurDatabase(m_db.get(), "ADF", "test2024");
    EXPECT_TRUE(fout.pending());
    EXPECT_EQ(fout.Source, "dlg_ImportExport.TestStructuurDatabase");
    EXPECT_TRUE(tabelNamen().empty());
}

// A structure description whose second row cannot be read stops after the first.
TEST_F(TestStructuurDatabaseTest, UnreadableValueEndsTheWalkAndKeepsWhatWasMade)
{
    // The cases differ only in their second row: a NULL field type, a field type that is not a
    // number, and a NULL in the Autonummering column.
    const struct {
        const char* naam;
        const char* tweedeRij;
    } gevallen[] = {
        {"leegType", "('veld', 'A', 2, 'b', NULL, 10, 0, 0, 0)"},
        {"typeGeenGetal", "('veld', 'A', 2, 'b', 'tekst', 10, 0, 0, 0)"},
        {"legeMarkering", "('veld', 'A', 2, 'b', 10, 10, 0, NULL, 0)"},
    };
    for (const auto& geval : gevallen) {
        const std::string structuur = pad(std::string(geval.naam) + ".001");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(structuur.c_str(), &db), SQLITE_OK);
        // The first row, of soort 'tabel', makes table A with field a; the second row, of soort
        // 'veld', names field b of A.
        const std::string sql =
            "CREATE TABLE structuur(soort TEXT(10), TabelNaam TEXT(64), volgorde LONG, VeldNaam TEXT(64), VeldType LONG,"
            " veldlengte LONG, PrimaireSleutel BIT, Autonummering BIT, \"Index\" BIT);"
            "INSERT INTO structuur VALUES('tabel', 'A', 1, 'a', 10, 10, 0, 0, 0), "
            + std::string(geval.tweedeRij) + ", ('andere soort', 'B', 1, 'x', 10, 10, 0, 0, 0);";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        // Each case uses its own file and its own prefix, so tables from earlier cases cannot
        // answer for this one.
        ZetStructuurPad(structuur);
        const std::string voorvoegsel = geval.naam;
        const Fout fout = TestStructuurDatabase(m_db.get(), "ADF", voorvoegsel);
        EXPECT_TRUE(fout.pending()) << geval.naam;
        EXPECT_EQ(fout.Source, "dlg_ImportExport.TestStructuurDatabase") << geval.naam;
        // Table A from the first row survives the failure with only field a: what was made before
        // the unreadable row is not removed.
        std::shared_ptr<dao::TableDef> tabel = m_db->TableDefs().Item(voorvoegsel + "_A");
        ASSERT_TRUE(tabel) << geval.naam;
        EXPECT_EQ(tabel->Fields().size(), 1u) << geval.naam;
    }
}

} // namespace
