// The grid tests' database; see GridDatabase.h.
#include "GridDatabase.h"

void GridDatabase::SetUp()
{
    // An assert failing here returns from SetUp before m_ws is set, which is why TearDown checks
    // m_ws before closing it.
    ASSERT_TRUE(m_map.isValid());
    m_ws = m_engine.CreateWorkspace("Algemeen", "admin", "");
    m_db = m_ws->CreateDatabase(m_map.filePath(QStringLiteral("KPW.mdb")).toStdString());
    ASSERT_TRUE(m_db) << dao::LastError().Description;
}

void GridDatabase::TearDown()
{
    if (m_ws)
        m_ws->Close();
}

void GridDatabase::maakMutaties(const std::string& naam, long rijen)
{
    const std::string tabel = "\"" + naam + "\"";
    // The recursive CTE yields i from 0 to rijen - 1 (rijen 3: 0, 1, 2). Its seed row 0 still
    // comes out when rijen is 0, so the final WHERE drops it and leaves the table empty.
    const std::string sql =
        "CREATE TABLE " + tabel + " (nr LONG, omschrijving TEXT(30) COLLATE NOCASE, periode TEXT(5) COLLATE NOCASE, "
        "mutatiedatum DATETIME, koers DOUBLE, debet DOUBLE, period TEXT(50) COLLATE NOCASE);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rijen - 1) +
        ") INSERT INTO " + tabel + " SELECT i, 'regel ' || i, 'p' || (i % 12), '2024-01-02', 1.25, i + 0.5, "
        "'' || (i % 12 + 1) FROM n WHERE " + std::to_string(rijen) + " > 0";
    ASSERT_TRUE(m_db->Execute(sql)) << dao::LastError().Description;
}
