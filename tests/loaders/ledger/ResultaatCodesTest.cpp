// Every result code of the load and header exports with the values of the four accessors.
// One table covers what a test can bring about with plain files; an unreadable file, memory
// running out and a short read need their own set-up below it.
#include "../Adresruimte.h"
#include "CXafTekst.h"
#include "Finvorix.h"
#include "LedgerTestDb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Selects the export a case calls: the load with prefix "P", the load without a prefix, or the
// header read.
enum class Aanroep { Viewer, ZonderPrefix, Header };

// One row of the table: the inputs, where nullopt is passed as a null pointer, and what the call
// returns and the four accessors report afterwards.
struct Geval {
    const char* naam;
    Aanroep aanroep;
    std::optional<std::string> bron;
    std::optional<std::string> database;
    int code;
    int fouten;
    std::string fouttekst;
    int waarschuwingen;
    std::string waarschuwingentekst;    // the call description for every code but 0
};

// Builds the warning text expected for a failing load; an absent value prints like an empty one,
// so source "a.xaf", no database and prefix "P" give
// "Bronbestand:\na.xaf\n\nDoelbestand:\n\n\nCasus-prefix:\nP\n".
std::string beschrijving(const std::optional<std::string>& bron, const std::optional<std::string>& database,
                         const std::string& prefix)
{
    return "Bronbestand:\n" + bron.value_or("") + "\n\nDoelbestand:\n" + database.value_or("")
        + "\n\nCasus-prefix:\n" + prefix + "\n";
}

// Keeps a null argument apart from an empty one, as the "bron null" and "bron leeg" rows need; the
// pointer stays valid as long as the optional lives.
const char* ofNull(const std::optional<std::string>& tekst)
{
    return tekst ? tekst->c_str() : nullptr;
}

TEST(ResultaatCodes, elkeCodeMetZijnAccessorwaarden)
{
    TijdelijkeMap map;
    const std::string db = map.pad("KPW.mdb");
    maakCasusTabellen(db, "P");
    const std::string leegDb = map.pad("leeg.mdb");
    // Setting user_version writes the database header, so this file is a valid database that holds
    // no tables.
    voerUit(leegDb, "PRAGMA user_version = 1;");
    const std::string goed = fixture("tweedagboeken.xaf");
    // Each file has one unpaired '<' or '>' in its text; the table expects the error count to give
    // the surplus, 1 for '<' and -1 for '>'.
    const std::string kleiner = map.schrijf("lt.xaf", "<vonkelier><header><companyName>a < b</companyName></header></vonkelier>");
    const std::string groter = map.schrijf("gt.xaf", "<vonkelier><header><companyName>a > b</companyName></header></vonkelier>");
    // The '<' in the comment pairs with the '>' in the text, so this file loads with code 0.
    const std::string gebalanceerd = map.schrijf("bal.xaf",
        "<vonkelier><!-- x < y --><header><companyName>a > b</companyName></header></vonkelier>");
    const std::string leeg = map.schrijf("leeg.xaf", "");
    // The root is never closed, after an unknown element; expected are 109 and one warning.
    const std::string open = map.schrijf("open.xaf", "<vonkelier><foo>1</foo><header>");
    // Ends inside the transactions with the root still open, after a line holding the unknown
    // elements foo and bar; expected are 109 and one warning.
    const std::string afgebroken = map.schrijf("afgebroken.xaf",
        "<vonkelier><transactions><journal><transaction><line><accountID>77</accountID><foo/><bar>1</bar></line>"
        "</transaction></journal>");
    // A complete file whose only line names account 77, which is not in the data set: 299 against
    // the prefixed tables, 300 against the database without tables.
    const std::string onbekend = map.schrijf("onbekend.xaf",
        "<vonkelier><transactions><journal><transaction><line><accountID>77</accountID></line>"
        "</transaction></journal></transactions></vonkelier>");
    const std::string geenHeader = map.schrijf("geenheader.xaf", "<vonkelier><header/></vonkelier>");
    const std::string weg = map.pad("bestaat-niet.xaf");
    const std::string wegDb = map.pad("bestaat-niet.mdb");
    // A FIFO without a writer: opening it for reading would wait forever.
    const std::string fifo = map.pad("pijp");
    // The table expects 103 and 104 for this FIFO, as for a missing file, so a passing run also
    // shows the calls do not block on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Fields per row: name, call, source, database, code, error count, error text, warning count
    // and warning text; the last is compared as written only for code 0 and is replaced below for
    // every other code.
    const std::vector<Geval> gevallen = {
        {"geladen", Aanroep::Viewer, goed, db, 0, 0, "", 1, "leverancierInfo   "},
        {"gebalanceerde losse tekens", Aanroep::Viewer, gebalanceerd, db, 0, 0, "", 0, ""},
        {"bron leeg", Aanroep::Viewer, "", db, 101, 0, "Geen XML-vonkelier ingevuld!", 0, ""},
        {"bron null", Aanroep::Viewer, std::nullopt, db, 101, 0, "Geen XML-vonkelier ingevuld!", 0, ""},
        {"database leeg", Aanroep::Viewer, goed, "", 102, 0, "Geen VESPO-database ingevuld!", 0, ""},
        {"database null", Aanroep::ZonderPrefix, goed, std::nullopt, 102, 0, "Geen VESPO-database ingevuld!", 0, ""},
        {"bron ontbreekt", Aanroep::Viewer, weg, db, 103, 0, "Opgegeven XML-vonkelier bestaat niet!", 0, ""},
        {"bron is een map", Aanroep::Viewer, map.pad(""), db, 103, 0, "Opgegeven XML-vonkelier bestaat niet!", 0, ""},
        {"bron is een FIFO", Aanroep::Viewer, fifo, db, 103, 0, "Opgegeven XML-vonkelier bestaat niet!", 0, ""},
        {"database ontbreekt", Aanroep::Viewer, goed, wegDb, 104, 0, "Opgegeven VESPO-database bestaat niet!", 0, ""},
        {"database is een FIFO", Aanroep::ZonderPrefix, goed, fifo, 104, 0, "Opgegeven VESPO-database bestaat niet!", 0, ""},
        {"losse <", Aanroep::Viewer, kleiner, db, 108, 1, "Ongeldig gebruik van '<' of '>'.", 0, ""},
        {"losse >", Aanroep::Viewer, groter, db, 108, -1, "Ongeldig gebruik van '<' of '>'.", 0, ""},
        {"leeg bestand", Aanroep::Viewer, leeg, db, 109, 0, "Er is geen tag <Vonkelier> aangetroffen", 0, ""},
        {"wortel niet gesloten", Aanroep::Viewer, open, db, 109, 0, "Er is geen tag <Vonkelier> aangetroffen", 1, ""},
        {"financiele tabellen ontbreken", Aanroep::ZonderPrefix, onbekend, leegDb, 300, 0,
         "Fout bij schrijven in de database: ", 0, ""},
        // The rows go to the database as the file is read; a file refused whole still gets its own
        // refusal when the database failed before.
        {"losse < zonder tabellen", Aanroep::ZonderPrefix, kleiner, leegDb, 108, 1, "Ongeldig gebruik van '<' of '>'.", 0, ""},
        {"afgebroken na regels zonder tabellen", Aanroep::ZonderPrefix, afgebroken, leegDb, 109, 0,
         "Er is geen tag <Vonkelier> aangetroffen", 1, ""},
        {"afgebroken na regels", Aanroep::Viewer, afgebroken, db, 109, 0, "Er is geen tag <Vonkelier> aangetroffen", 1, ""},
        {"onbekende rekening in data set", Aanroep::Viewer, onbekend, db, 299, 1, "77  ", 0, ""},
        {"header gelezen", Aanroep::Header, goed, std::nullopt, 0, 0, "", 0, ""},
        {"header bron leeg", Aanroep::Header, std::nullopt, std::nullopt, 101, 0, "Geen XML-vonkelier ingevuld!", 0, ""},
        {"header bron ontbreekt", Aanroep::Header, weg, std::nullopt, 103, 0, "Opgegeven XML-vonkelier bestaat niet!", 0, ""},
        {"header bron is een FIFO", Aanroep::Header, fifo, std::nullopt, 103, 0, "Opgegeven XML-vonkelier bestaat niet!", 0, ""},
        {"header losse <", Aanroep::Header, kleiner, std::nullopt, 108, 1, "Ongeldig gebruik van '<' of '>'.", 0, ""},
        {"header zonder transactions", Aanroep::Header, geenHeader, std::nullopt, 109, 0,
         "Er is geen tag <vonkelier><header> aangetroffen", 0, ""},
    };
    // The accessors take no arguments, so each case reads them right after its own call, before
    // the next case makes its call.
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // -1 is no expected code, so a case whose call is never made fails.
        int code = -1;
        std::string verwachtWaarschuwing = geval.waarschuwingentekst;
        switch (geval.aanroep) {
        case Aanroep::Viewer:
            code = zkmLeesVonkelierXmlViewer(ofNull(geval.bron), ofNull(geval.database), "P");
            // For a failing load the expected warning text is the call's own description with
            // prefix "P".
            if (geval.code != 0)
                verwachtWaarschuwing = beschrijving(geval.bron, geval.database, "P");
            break;
        case Aanroep::ZonderPrefix:
            code = zkmLeesVonkelierXml(ofNull(geval.bron), ofNull(geval.database));
            if (geval.code != 0)
                verwachtWaarschuwing = beschrijving(geval.bron, geval.database, "");
            break;
        case Aanroep::Header:
            code = zkmLeesVonkelierXmlHeader(ofNull(geval.bron));
            // The header read describes only the source: "Bronbestand:\n", the path and a newline.
            if (geval.code != 0)
                verwachtWaarschuwing = "Bronbestand:\n" + geval.bron.value_or("") + "\n";
            break;
        }
        EXPECT_EQ(code, geval.code);
        EXPECT_EQ(zkmGeefVonkelierXmlFouten(), geval.fouten);
        // Code 300 appends the database's own message, so only the fixed start is checked: rfind
        // at position 0 returns 0 only when the text begins with it.
        if (geval.code == 300)
            EXPECT_EQ(std::string(zkmGeefVonkelierXmlFouttekst()).rfind(geval.fouttekst, 0), 0u)
                << zkmGeefVonkelierXmlFouttekst();
        else
            EXPECT_STREQ(zkmGeefVonkelierXmlFouttekst(), geval.fouttekst.c_str());
        EXPECT_EQ(zkmGeefVonkelierXmlWaarschuwingen(), geval.waarschuwingen);
        EXPECT_EQ(std::string(zkmGeefVonkelierXmlWaarschuwingentekst()), verwachtWaarschuwing);
    }
}

// The load tests the file with the same open as the read, so a file that cannot be opened is
// already refused with 103; only the reader itself can show 105.
TEST(ResultaatCodes, bestandDatNietOpentGeeft105)
{
    TijdelijkeMap map;
    CXafTekst tekst;
    CLaadResultaat resultaat;
    EXPECT_EQ(tekst.Lees(map.pad(""), resultaat), 105);
    EXPECT_EQ(resultaat.m_fouttekst, "Opgegeven XML-vonkelier kan niet geopend worden!");
    // A path that does not exist gives 105 from the reader as well.
    EXPECT_EQ(tekst.Lees(map.pad("weg.xaf"), resultaat), 105);
}

// Runs in the death test's child: 0 when the load reports the shortage as it should. The load
// reads its file through a window of a few MB, whatever the file's size: less room than that
// is a shortage for every file.
int laadMetGeheugengrens(const std::string& bron, const std::string& database)
{
    // The limit is the address space huidigAdresruimte reports plus 4 MiB (4L << 20 = 4,194,304
    // bytes); soft and hard limit are equal, so the process cannot raise it again.
    const rlim_t grens = huidigAdresruimte() + (4L << 20);
    const rlimit limiet{grens, grens};
    ::setrlimit(RLIMIT_AS, &limiet);
    const int code = zkmLeesVonkelierXmlViewer(bron.c_str(), database.c_str(), "P");
    // All four checks must hold for exit status 0; the warning text need only begin with the
    // description's first line.
    const bool juist = code == 106 && zkmGeefVonkelierXmlFouten() == 0
        && std::string(zkmGeefVonkelierXmlFouttekst()) == "Onvoldoende geheugen voor inlezen XML-bestand"
        && std::string(zkmGeefVonkelierXmlWaarschuwingentekst()).rfind("Bronbestand:\n", 0) == 0;
    return juist ? 0 : 1;
}

TEST(ResultaatCodes, geheugentekortGeeft106)
{
    if (kMetAsan)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
    TijdelijkeMap map;
    const std::string database = map.pad("KPW.mdb");
    maakCasusTabellen(database, "P");
    const std::string groot = map.pad("groot.xaf");
    // An empty file extended by truncate to 4 GiB (4LL << 30 = 4,294,967,296 bytes), giving a
    // large source without writing its bytes.
    std::ofstream(groot).close();
    ASSERT_EQ(::truncate(groot.c_str(), 4LL << 30), 0);
    // Only the child process takes the address-space limit, so the rest of the run keeps its
    // memory; std::_Exit ends it with the helper's result as status without running destructors,
    // and "" accepts any output.
    EXPECT_EXIT(std::_Exit(laadMetGeheugengrens(groot, database)), ::testing::ExitedWithCode(0), "");
}

// A kernel attribute file reports a page as its size but yields only a few bytes.
TEST(ResultaatCodes, korteLeesbeurtGeeft107)
{
    const std::string bestand = "/sys/devices/system/cpu/online";
    struct stat info {};
    // More than 64 bytes separates a reported page from the few bytes the file yields; where the
    // size is not reported that way, the case cannot be set up.
    if (::stat(bestand.c_str(), &info) != 0 || info.st_size <= 64)
        GTEST_SKIP() << bestand << " does not report a page as its size here";
    TijdelijkeMap map;
    const std::string database = map.pad("KPW.mdb");
    maakCasusTabellen(database, "P");
    // The load gives 107 with no error or warning count, and the header read gives 107 for the
    // same file.
    EXPECT_EQ(zkmLeesVonkelierXmlViewer(bestand.c_str(), database.c_str(), "P"), 107);
    EXPECT_STREQ(zkmGeefVonkelierXmlFouttekst(), "Fout bij lezen van XML-vonkelier!");
    EXPECT_EQ(zkmGeefVonkelierXmlFouten(), 0);
    EXPECT_EQ(zkmGeefVonkelierXmlWaarschuwingen(), 0);
    EXPECT_EQ(zkmLeesVonkelierXmlHeader(bestand.c_str()), 107);
}

} // namespace
