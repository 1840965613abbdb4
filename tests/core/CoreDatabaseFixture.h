// A small database for the wrapper tests: one table t, the payroll administration table and
// a handful of stored queries, written straight through SQLite.
#pragma once

#include "TestOmgeving.h"

#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

namespace kpwtest {

// Gives each test a fresh database file in its own temporary folder; the tests open m_pad
// themselves, and m_recorder catches any message box raised while the fixture lives.
class CoreDatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pad = m_map.pad("test.db");
        // MSysQueries is created first so the querySql rows can be inserted into it; t has two
        // rows with IhPId 12 and one with 13, so q_Upd with pIhPId 12 changes two rows, q_Fout
        // fails because Id 1 already exists, q_Leeg returns no row and q_Max returns one row
        // holding Null.
        maakDatabase(m_pad,
                     queryTabelSql()
                         + "CREATE TABLE t(Id INTEGER PRIMARY KEY, IhPId LONG, Naam TEXT(50) COLLATE NOCASE, Bedrag DOUBLE);\n"
                           "INSERT INTO t VALUES(1, 12, 'a', 1.5), (2, 12, 'b', NULL), (3, 13, 'c', 2);\n"
                           "CREATE TABLE qs_Beheer(NaamApplicatie TEXT(50) COLLATE NOCASE, VersieApplicatie TEXT(10) COLLATE NOCASE);\n"
                           "INSERT INTO qs_Beheer VALUES('Kalpawerk', '2.2');\n"
                         + querySql("q_Upd", "PARAMETERS pIhPId Long; UPDATE t SET Bedrag = 0 WHERE IhPId = :pIhPId")
                         + querySql("q_ZetNaam", "PARAMETERS pId Long, pNaam Text; UPDATE t SET Naam = :pNaam WHERE Id = :pId")
                         + querySql("q_Naam", "PARAMETERS pId Long; SELECT Naam, Bedrag FROM t WHERE Id = :pId")
                         + querySql("q_Leeg", "SELECT Naam FROM t WHERE Id < 0")
                         + querySql("q_Max", "SELECT MAX(Bedrag) AS M FROM t WHERE Id < 0")
                         + querySql("q_Fout", "INSERT INTO t(Id) VALUES (1)"));
    }

    TijdelijkeMap m_map;
    std::string m_pad;
    ui::MessageRecorder m_recorder;
};

} // namespace kpwtest
