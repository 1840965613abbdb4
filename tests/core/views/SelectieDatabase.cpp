// The selection tests' database; see SelectieDatabase.h.
#include "SelectieDatabase.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"

#include <QTest>

// Calls the base SetUp first: m_db, used right below, is reached only after it has run.
void SelectieDatabase::SetUp()
{
    GridDatabase::SetUp();
    // Mutaties rows mix case and emptiness: 'MEM' against Dagboeken' 'mem' matches only under
    // COLLATE NOCASE, one row has a NULL dagboekcode and one an empty periode. t_Waarden holds an
    // all-NULL row, an empty and an all-spaces text, and a leap day.
    ASSERT_TRUE(m_db->Execute(
        "CREATE TABLE \"2005a_Mutaties\"(dagboekcode TEXT(20) COLLATE NOCASE, grootboekrekeningcode TEXT(15) COLLATE NOCASE, "
        "relatiecode TEXT(15) COLLATE NOCASE, omschrijving TEXT(30) COLLATE NOCASE, debet DOUBLE, koers DOUBLE, "
        "regelnummer DOUBLE, periode TEXT(5) COLLATE NOCASE);"
        "INSERT INTO \"2005a_Mutaties\" VALUES ('100', '4000', 'R1', 'Huur', 10, 1, 1, '1'), "
        "('MEM', '4000', 'R9', 'memo', 20, 1, 2, '2'), ('200', '0100', NULL, NULL, 30, 1, 3, ''), "
        "(NULL, ' - x', 'R1', 'huur', 40, 1, 4, '1');"
        "CREATE TABLE \"2005a_Dagboeken\"(code TEXT(20) COLLATE NOCASE, omschrijving TEXT(30) COLLATE NOCASE);"
        "INSERT INTO \"2005a_Dagboeken\" VALUES ('100', 'Kas'), ('mem', 'Memoriaal'), ('200', NULL);"
        "CREATE TABLE \"2005a_Grootboekrekeningen\"(code TEXT(15) COLLATE NOCASE, omschrijving TEXT(30) COLLATE NOCASE);"
        "INSERT INTO \"2005a_Grootboekrekeningen\" VALUES ('4000', 'Huisvesting');"
        "CREATE TABLE \"2005a_Relaties\"(code TEXT(15) COLLATE NOCASE, naam TEXT(30) COLLATE NOCASE);"
        "INSERT INTO \"2005a_Relaties\" VALUES ('R1', 'Jansen');"
        "CREATE TABLE t_Waarden(getal LONG, bedrag DOUBLE, datum DATETIME, tekst TEXT(20) COLLATE NOCASE);"
        "INSERT INTO t_Waarden VALUES (9, 3, '2005-12-31', 'b'), (10, 2.5, '2006-01-01', 'A'), "
        "(NULL, NULL, NULL, NULL), (11, 12.25, '2004-02-29', ''), (12, 4, '2005-01-31', '  ');"))
        << dao::LastError().Description;
    // Made the shared connection only after the tables exist, so any code reaching the database
    // through the shared connection sees this data.
    kpw::GedeeldeVerbinding::instantie().gebruik(m_db);
}

void SelectieDatabase::TearDown()
{
    // Released before the base TearDown, the reverse order of SetUp.
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    GridDatabase::TearDown();
}

void SelectieDatabase::typ(QWidget* w, const QString& tekst)
{
    // The key code is the upper-cased code point, which for ASCII letters is exactly the Qt::Key
    // value. The event's text carries the character in its own case, and a line edit inserts that
    // text, so "é" arrives as "é".
    for (const QChar c : tekst)
        QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
