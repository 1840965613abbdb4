// The settings file (key rules, placeholders, missing file), the registry values of section
// Historie in QSettings, and the folder test and creation.
#include "Algemeen.h"
#include "TestOmgeving.h"

#include <ui/UserFolders.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include <cstdlib>
#include <filesystem>

using namespace kpw;

namespace {

// gIniPad is a global, so it is cleared after each test; otherwise a later test would read this
// test's file.
class IniTest : public ::testing::Test {
protected:
    void TearDown() override { gIniPad.clear(); }
    // Each call writes a fresh KPWOPTS.INI in the test folder and points gIniPad at it before
    // reading.
    std::string leesUit(const std::string& inhoud, const std::string& sleutel, const std::string& standaard)
    {
        gIniPad = kpwtest::schrijfBestand(m_map.pad("KPWOPTS.INI"), inhoud);
        return LeesIniWaarde(sleutel, standaard);
    }
    kpwtest::TijdelijkeMap m_map;
};

} // namespace

TEST_F(IniTest, SleutelRegels)
{
    struct Geval {
        const char* inhoud;
        const char* sleutel;
        const char* standaard;
        const char* verwacht;
    };
    // The cases trace these rules: the first line with the key wins, the value is trimmed, a
    // section header line is no key, and a leading UTF-8 byte-order mark is skipped. An empty file
    // gives the default.
    const Geval gevallen[] = {
        {"DATAPAD =/a\r\n", "DATAPAD", "std", "std"},              // the blank belongs to the key
        {"DATAPAD =/a\r\n", "DATAPAD ", "std", "/a"},
        {"datapad=/a\r\n", "DATAPAD", "std", "/a"},                // keys ignore case
        {"DATAPAD=\r\n", "DATAPAD", "std", ""},                    // an empty value is a value
        {"DATAPAD=   /a b   \r\n", "DATAPAD", "", "/a b"},
        {"DATAPAD=/eerste\nDATAPAD=/tweede\n", "DATAPAD", "", "/eerste"},
        {"[Instellingen]\nDATAPAD=/a=b\n", "DATAPAD", "", "/a=b"},  // only the first "=" splits
        {"=/a\nDOSSIERPAD=/d\n", "DOSSIERPAD", "", "/d"},
        {";DATAPAD=/x\n", "DATAPAD", "std", "std"},               // no comment syntax: key ";DATAPAD"
        {";DATAPAD=/x\n", ";DATAPAD", "std", "/x"},
        {"\xEF\xBB\xBF" "DATAPAD=/bom\n", "DATAPAD", "", "/bom"},
        {"DOSSIERPAD=/d\n", "DATAPAD", "", ""},
        {"", "DATAPAD", "std", "std"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(leesUit(g.inhoud, g.sleutel, g.standaard), g.verwacht) << g.inhoud << " / " << g.sleutel;
}

TEST_F(IniTest, Plaatshouders)
{
    // HOME and USER are set so that $(UserProfile) and $(Username) resolve to known values. setenv
    // keeps them for the rest of the process.
    setenv("HOME", "/home/tester", 1);
    setenv("USER", "tester", 1);
    const std::string programma = ui::programFolder();
    struct Geval {
        std::string waarde, verwacht;
    };
    // $(AppPath) takes the program folder, and whatever separator follows it is kept as written. A
    // placeholder used more than once is replaced each time.
    const Geval gevallen[] = {
        {"$(AppPath)\\data", programma + "\\data"},
        {"$(AppPath)/data", programma + "/data"},
        {"$(apppath)/data", "$(apppath)/data"},                   // placeholders are case-sensitive
        {"$(UserProfile)/Kalpawerk/data", "/home/tester/Kalpawerk/data"},
        {"$(UserProfile)/$(Username)/$(Username)", "/home/tester/tester/tester"},
        {"$(AllUsersProfile)/k", ui::sharedDataFolder() + "/k"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(leesUit("DATAPAD=" + g.waarde + "\n", "DATAPAD", ""), g.verwacht) << g.waarde;
    EXPECT_FALSE(programma.empty());
    // A trailing slash on the program folder would double the separator in "$(AppPath)/data".
    EXPECT_NE(programma.back(), '/');
}

TEST_F(IniTest, OntbrekendBestandGeeftDeStandaard)
{
    // A missing file and an empty gIniPad both give the default, including an empty one.
    gIniPad = m_map.pad("ONTBREEKT.INI");
    EXPECT_EQ(LeesIniWaarde("DATAPAD", "std"), "std");
    EXPECT_EQ(LeesIniWaarde("DATAPAD", ""), "");
    gIniPad.clear();
    EXPECT_EQ(LeesIniWaarde("DATAPAD", "std"), "std");
}

TEST(Registry, HistorieWaardenOverleven)
{
    // Written through one settings object, read back through new ones: the store keeps them.
    SchrijfInstelling("Historie", "Dossierpad", "/home/a/dossiers/2024");
    SchrijfInstelling("Historie", "Selectie", "XAS");
    SchrijfInstelling("Historie", "ImportBestand", "K12 | ë");
    EXPECT_EQ(LeesInstelling("Historie", "Dossierpad"), "/home/a/dossiers/2024");
    EXPECT_EQ(LeesInstelling("Historie", "Selectie"), "XAS");
    EXPECT_EQ(LeesInstelling("Historie", "ImportBestand"), "K12 | ë");
    EXPECT_EQ(LeesInstelling("Historie", "Onbekend"), "");

    // A new QSettings with the same organisation and application names reads the same store.
    QSettings s("Kalpawerk", "Kalpawerk");
    EXPECT_EQ(s.value("Historie/Selectie").toString(), "XAS");
    const std::string tijdelijk = QDir::tempPath().toStdString();
    // rfind at position 0 tests for a prefix: the settings file has to lie under the temporary
    // folder.
    EXPECT_EQ(s.fileName().toStdString().rfind(tijdelijk, 0), 0u) << "settings must stay in the test folder";

    // Writing an empty value and reading it back gives "", the same as a key that was never
    // written.
    SchrijfInstelling("Historie", "ImportBestand", "");
    EXPECT_EQ(LeesInstelling("Historie", "ImportBestand"), "");
}

TEST(Mappen, MapBestaat)
{
    kpwtest::TijdelijkeMap map;
    kpwtest::schrijfBestand(map.pad("bestand"), "x");
    // MapBestaat is also true for a regular file; it is false for a missing path and for "".
    EXPECT_TRUE(MapBestaat(map.map()));
    EXPECT_TRUE(MapBestaat(map.pad("bestand")));
    EXPECT_FALSE(MapBestaat(map.pad("ontbreekt")));
    EXPECT_FALSE(MapBestaat(""));
}

TEST(Mappen, MaakMap)
{
    namespace fs = std::filesystem;
    kpwtest::TijdelijkeMap map;
    // Network-share paths, in either slash form, and relative paths are refused.
    EXPECT_FALSE(MaakMap("//server/share/map"));
    EXPECT_FALSE(MaakMap("\\\\server\\share\\map"));
    EXPECT_FALSE(MaakMap("relatief/map"));

    EXPECT_TRUE(MaakMap(map.pad("een/twee")));
    EXPECT_TRUE(fs::is_directory(map.pad("een/twee")));

    std::string metBackslash = map.map() + "\\drie\\vier\\";
    // Backslashes count as separators and a trailing one is allowed; both levels are created.
    EXPECT_TRUE(MaakMap(metBackslash));
    EXPECT_TRUE(fs::is_directory(map.pad("drie/vier")));

    kpwtest::schrijfBestand(map.pad("bestand"), "x");
    // An existing file at the path counts as success and is left a file.
    EXPECT_TRUE(MaakMap(map.pad("bestand")));
    EXPECT_TRUE(fs::is_regular_file(map.pad("bestand")));

    EXPECT_FALSE(MaakMap(map.pad("bestand/onder")));           // a file blocks the level
    EXPECT_FALSE(fs::exists(map.pad("bestand/onder")));
}
