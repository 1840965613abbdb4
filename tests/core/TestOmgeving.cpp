// Shared fixtures of the core tests.
#include "TestOmgeving.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace kpwtest {

// m_dir is declared before m_map, so the folder exists when its path is copied into m_map.
TijdelijkeMap::TijdelijkeMap() : m_map(m_dir.path().toStdString())
{
}

std::string TijdelijkeMap::pad(const std::string& naam) const
{
    // Only joins strings; nothing is created or checked.
    return m_map + "/" + naam;
}

std::string schrijfBestand(const std::string& pad, const std::string& inhoud)
{
    // Binary mode keeps the bytes as given, so line ends and zero bytes survive.
    std::ofstream uit(pad, std::ios::binary);
    uit << inhoud;
    return pad;
}

void maakDatabase(const std::string& pad, const std::string& sql)
{
    sqlite3* db = nullptr;
    // An ASSERT in a void helper leaves only the helper; the calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_EQ(sqlite3_open(pad.c_str(), &db), SQLITE_OK);
    char* fout = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fout);
    // The message is copied before sqlite3_free releases it.
    const std::string tekst = fout ? fout : "";
    sqlite3_free(fout);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << tekst;
}

std::string queryTabelSql()
{
    return "CREATE TABLE MSysQueries(Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT);\n";
}

std::string querySql(const std::string& naam, const std::string& sql)
{
    std::string quoted;
    // Doubles every single quote so the text fits inside a quoted SQL literal: O'Brien becomes
    // O''Brien.
    for (char c : sql) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return "INSERT INTO MSysQueries(Name, SQL) VALUES('" + naam + "', '" + quoted + "');\n";
}

void maakLoonDatabase(const std::string& pad, const std::string& product, const std::string& versie,
                      const std::string& varNaam)
{
    std::string sql = queryTabelSql();
    const std::string namen[] = {"qs_InkomstenVerhoudingVast", varNaam, "qs_InhoudingsPlichtige",
                                 "qs_LoonTijdvak", "qs_Werknemer", "qs_LoonComponent"};
    for (const std::string& naam : namen) {
        sql += "CREATE TABLE [" + naam + "](Id LONG);\n";
    }
    sql += "CREATE TABLE qs_Beheer(NaamApplicatie TEXT(50) COLLATE NOCASE, VersieApplicatie TEXT(10) COLLATE NOCASE);\n";
    // With both empty, qs_Beheer is left without rows.
    if (!product.empty() || !versie.empty())
        sql += "INSERT INTO qs_Beheer VALUES('" + product + "', '" + versie + "');\n";
    maakDatabase(pad, sql);
}

} // namespace kpwtest
