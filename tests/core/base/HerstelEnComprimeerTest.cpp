// Repairing and compacting a database file in place.
#include "WerkDatabaseOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "HerstelEnComprimeer.h"

#include <filesystem>

using namespace kpw;
using namespace kpwtest;

namespace {

class HerstelEnComprimeerTest : public WerkDatabaseOmgeving {
protected:
    std::string pad() const { return m_map.pad("KPW.mdb"); }

    // 3000 rows of 200 characters, of which 2000 are deleted again.
    void maakBestandMetGaten()
    {
        // Of 3000 rows of 200 characters each, only ids 1 to 1000 remain. The deleted rows leave
        // free space in the file, which compaction can reclaim.
        maakDatabase(pad(),
                     "CREATE TABLE t(id INTEGER PRIMARY KEY, tekst TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                     " INSERT INTO t(tekst) SELECT printf('%0200d', i) FROM n;"
                     "DELETE FROM t WHERE id > 1000;");
    }
};

TEST_F(HerstelEnComprimeerTest, ShrinksTheFileAndKeepsEveryRow)
{
    maakBestandMetGaten();
    const auto voor = std::filesystem::file_size(pad());
    // The repair runs on the closed file at pad(); a success shows no message.
    HerstelEnComprimeer(pad());
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_LT(std::filesystem::file_size(pad()), voor);
    EXPECT_EQ(telRijen(pad(), "t"), 1000);
    // printf('%0200d', 1000) pads to 200 characters, which is 196 zeros followed by "1000".
    EXPECT_EQ(leesWaarde(pad(), "SELECT tekst FROM t WHERE id = 1000"), std::string(196, '0') + "1000");
    EXPECT_FALSE(std::filesystem::exists(m_map.pad("ABCD9879.MDB")));
}

TEST_F(HerstelEnComprimeerTest, LeftoverTemporaryFilesAreRemovedFirst)
{
    maakBestandMetGaten();
    schrijfBestand(m_map.pad("ABCD9879.MDB"), "oude kopie");
    schrijfBestand(m_map.pad("ABCD9879.LDB"), "slot");
    // The leftover files from an earlier run do not block the repair, and both are removed.
    HerstelEnComprimeer(pad());
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_EQ(telRijen(pad(), "t"), 1000);
    EXPECT_FALSE(std::filesystem::exists(m_map.pad("ABCD9879.MDB")));
    EXPECT_FALSE(std::filesystem::exists(m_map.pad("ABCD9879.LDB")));
}

TEST_F(HerstelEnComprimeerTest, FileStillOpenFailsAndStaysWhole)
{
    maakBestandMetGaten();
    // A connection from the shared workspace keeps the file open during the repair, which is what
    // makes the compaction fail.
    std::shared_ptr<dao::Database> open = GedeeldeVerbinding::instantie().workspace()->OpenDatabase(pad());
    ASSERT_TRUE(open);
    HerstelEnComprimeer(pad());
    ASSERT_EQ(m_meldingen.count(), 1);
    const std::string tekst = m_meldingen.last().text.toStdString();
    // The message must start with this text, since rfind from position 0 only matches at the
    // start.
    EXPECT_EQ(tekst.rfind("Comprimeren van de database is niet volledig uitgevoerd.\r\nFoutcode: ", 0), 0u) << tekst;
    EXPECT_NE(tekst.find("\r\nHet bestand KPW.mdb staat nog op uw harde schijf en is waarschijnlijk normaal te "
                         "openen voor gebruik."),
              std::string::npos)
        << tekst;
    EXPECT_EQ(m_meldingen.last().title, "Foutmelding");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Information);
    open->Close();
    // Once the connection is closed, all 1000 rows are still present, so the failed compaction
    // left the file whole.
    EXPECT_EQ(telRijen(pad(), "t"), 1000);
}

TEST_F(HerstelEnComprimeerTest, MissingFileIsReportedAsGone)
{
    // No file is created before the call, so the message says the file is gone.
    HerstelEnComprimeer(pad());
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_NE(m_meldingen.last().text.toStdString().find("Het bestand KPW.mdb is niet meer aanwezig op uw harde "
                                                          "schijf. Sluit de applicatie en start opnieuw."),
              std::string::npos);
}

} // namespace
