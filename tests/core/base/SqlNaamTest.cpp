// SQL names: both quotings of plain, spaced, bracketed, quoted and empty names, reading a quoted
// name back, and hostile names on a real database, where each must stay one name.
#include "SqlNaam.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

using namespace kpw;

TEST(SqlNaam, QuotesEveryNameAsOneIdentifierAndReadsItBack)
{
    const struct {
        const char* naam;
        const char* tussenQuotes;
        const char* tussenHaken;
    } gevallen[] = {
        {"2005a_Mutaties", "\"2005a_Mutaties\"", "[2005a_Mutaties]"},
        {"sofi-nummer", "\"sofi-nummer\"", "[sofi-nummer]"},
        {"Loon in geld (3)", "\"Loon in geld (3)\"", "[Loon in geld (3)]"},
        {"a[b", "\"a[b\"", "[a[b]"},
        {"a]\"b", "\"a]\"\"b\"", "\"a]\"\"b\""},        // a "]" cannot stand between brackets
        {"a\"b_Mutaties", "\"a\"\"b_Mutaties\"", "[a\"b_Mutaties]"},
        {"\"", "\"\"\"\"", "[\"]"},
        {"it's", "\"it's\"", "[it's]"},
        {"", "\"\"", "[]"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(SqlNaam(g.naam), g.tussenQuotes);
        EXPECT_EQ(SqlNaamTussenHaken(g.naam), g.tussenHaken);
        EXPECT_EQ(NaamUitSql(g.tussenQuotes), g.naam);
        EXPECT_EQ(NaamUitSql(g.tussenHaken), g.naam);
    }
}

TEST(SqlNaam, ReadsTheNameOfAQuotedIdentifier)
{
    const struct {
        const char* sql;
        const char* naam;
    } gevallen[] = {
        {"[Zon_Grootboekrekeningen]", "Zon_Grootboekrekeningen"},
        {"[Alfa_Bedrijf]", "Alfa_Bedrijf"},
        {"Zon_Relaties", "Zon_Relaties"},                  // bare: as it stands
        {"a b", "a b"},
        {"`a``b`", "a`b"},
        {"\"a\"\"b\" rest", "a\"b"},                       // up to the closing quote
        {"[open", "open"},                                 // or the end
        {"\"open", "open"},
        {"", ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(NaamUitSql(g.sql), g.naam) << g.sql;
}

// Names that would end their quoting early if a quote or bracket slipped through: each becomes
// a table and a column of that very name, and the table "t" beside them survives.
TEST(SqlNaam, HostileNamesStayOneNameOnADatabase)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The first column of the first row, with ?1 bound to parameter; "<fout>" when it fails.
    const auto eenWaarde = [db](const std::string& sql, const std::string& parameter = {}) {
        sqlite3_stmt* st = nullptr;
        std::string uit = "<fout>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            if (sqlite3_bind_parameter_count(st) > 0)
                sqlite3_bind_text(st, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            uit = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                   : rc == SQLITE_DONE ? "" : "<fout>";
        }
        sqlite3_finalize(st);
        return uit;
    };
    ASSERT_EQ(eenWaarde("CREATE TABLE t(x)"), "");
    const char* namen[] = {"x\"; DROP TABLE t; --", "a]; DROP TABLE t; --", "a] = 1 OR [b", "it's", "[t]", "a b"};
    for (const char* naam : namen) {
        SCOPED_TRACE(naam);
        ASSERT_EQ(eenWaarde("CREATE TABLE " + SqlNaam(naam) + " (" + SqlNaam(naam) + " TEXT)"), "");
        ASSERT_EQ(eenWaarde("INSERT INTO " + SqlNaamTussenHaken(naam) + " VALUES ('waarde')"), "");
        EXPECT_EQ(eenWaarde("SELECT " + SqlNaamTussenHaken(naam) + " FROM " + SqlNaam(naam)), "waarde");
        EXPECT_EQ(eenWaarde("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", naam), naam);
    }
    EXPECT_EQ(eenWaarde("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), std::to_string(1 + std::size(namen)));
    EXPECT_EQ(eenWaarde("SELECT count(*) FROM t"), "0");
    sqlite3_close(db);
}
