// Path and file utilities: both separators, the four-character name rule, the start of a
// comma-delimited file.
#include "Paden.h"
#include "TestOmgeving.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kpw;

TEST(Paden, GeefMapEnZonderSlotStreep)
{
    // GeefMap cuts at the last '/' or '\', so a name without a folder gives "" and "/x" gives "".
    // ZonderSlotStreep drops exactly one trailing separator, so "/data//" keeps one.
    struct Geval {
        std::string pad, map, zonderSlot;
    };
    const Geval gevallen[] = {
        {"bestand.xas", "", "bestand.xas"},
        {"C:\\data\\bestand.xas", "C:\\data", "C:\\data\\bestand.xas"},
        {"/home/a/bestand.xas", "/home/a", "/home/a/bestand.xas"},
        {"C:\\x", "C:", "C:\\x"},
        {"/x", "", "/x"},
        {"C:\\data\\", "C:\\data", "C:\\data"},
        {"/data/", "/data", "/data"},
        {"/data//", "/data/", "/data/"},
        {"C:\\data\\\\", "C:\\data\\", "C:\\data\\"},
        {"/a\\b/c", "/a\\b", "/a\\b/c"},
        {"", "", ""},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(GeefMap(g.pad), g.map) << g.pad;
        EXPECT_EQ(ZonderSlotStreep(g.pad), g.zonderSlot) << g.pad;
    }
}

TEST(Paden, GeefBestandsNaam)
{
    struct Geval {
        std::string pad;
        bool metExtensie;
        std::string naam;
    };
    // Without the extension, the last four characters go whenever the name is longer than four.
    // "abcdef" gives "ab", "abcd" stays whole and "abcde" gives "a". "kaasé" counts as five
    // characters, so it gives "k".
    const Geval gevallen[] = {
        {"C:\\map\\bestand.xas", false, "bestand"},
        {"C:\\map\\bestand.xas", true, "bestand.xas"},
        {"/map/bestand.xas", false, "bestand"},
        {"/map/bestand.xas", true, "bestand.xas"},
        {"/map/abcdef", false, "ab"},          // the last four go, extension or not
        {"/map/abcd", false, "abcd"},          // four characters stay whole
        {"abcde", false, "a"},
        {"/map/", false, ""},
        {"/map/dossiér.xml", false, "dossiér"},
        {"/map/kaasé", false, "k"},            // characters, not bytes
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(GeefBestandsNaam(g.pad, g.metExtensie), g.naam) << g.pad << " " << g.metExtensie;
}

TEST(Paden, LeesBestandGeeftDeBytesOfNiets)
{
    kpwtest::TijdelijkeMap map;
    // Seven bytes with a NUL and a non-ASCII byte; the explicit length keeps the NUL from ending
    // the string.
    const std::string inhoud("a\r\nb\0c\xE9", 7);
    kpwtest::schrijfBestand(map.pad("f.bin"), inhoud);
    EXPECT_EQ(LeesBestand(map.pad("f.bin")), inhoud);
    // A missing file gives nullopt, while an empty file gives an empty string, so the two stay
    // apart.
    EXPECT_EQ(LeesBestand(map.pad("leeg.bin")), std::nullopt);
    kpwtest::schrijfBestand(map.pad("leeg.bin"), "");
    EXPECT_EQ(LeesBestand(map.pad("leeg.bin")), std::string());
}

TEST(Paden, LeesBestandsBegin)
{
    kpwtest::TijdelijkeMap map;
    struct Geval {
        std::string inhoud;
        int max;
        std::string verwacht;
    };
    // Commas, line breaks, spaces around items and the quotes around an item are dropped. Reading
    // stops after the line where the text first exceeds max, and 0 means no limit. In the first
    // case, "abcdefghijkl" is 12 characters, which is more than 10, so "mnop" is not read.
    const Geval gevallen[] = {
        {"abc,defghijkl\r\nmnop\r\n", 10, "abcdefghijkl"},        // stops once longer than 10
        {"abc,defghijkl\r\nmnop\r\n", 0, "abcdefghijklmnop"},
        {"abc,defghijkl\nmnop", 100, "abcdefghijklmnop"},
        {"\"a,b\" , \"c\"\r\n  d  ,e", 0, "a,bcde"},             // quotes kept out, commas inside kept
        {"<?xml version=\"1.0\"?>\r\n<a>", 0, "<?xml version=\"1.0\"?><a>"},  // quotes inside an item stay
        {"", 0, ""},
    };
    for (const auto& g : gevallen) {
        kpwtest::schrijfBestand(map.pad("f.txt"), g.inhoud);
        EXPECT_EQ(LeesBestandsBegin(map.pad("f.txt"), g.max), g.verwacht) << g.inhoud;
    }
    // A missing file, a folder and an empty path all give "".
    EXPECT_EQ(LeesBestandsBegin(map.pad("ontbreekt.txt"), 0), "");
    EXPECT_EQ(LeesBestandsBegin(map.map(), 0), "");              // a folder is no normal file
    EXPECT_EQ(LeesBestandsBegin("", 0), "");
}

TEST(Paden, GeefOmgevingsVariabele)
{
    // POSIX setenv and unsetenv set up one known variable and one absent variable.
    setenv("KPW_TEST_VAR", "waarde", 1);
    unsetenv("KPW_TEST_ONBEKEND");
    EXPECT_EQ(GeefOmgevingsVariabele("KPW_TEST_VAR"), "waarde");
    EXPECT_EQ(GeefOmgevingsVariabele("KPW_TEST_ONBEKEND"), "");
    EXPECT_EQ(GeefOmgevingsVariabele(""), "");
}
