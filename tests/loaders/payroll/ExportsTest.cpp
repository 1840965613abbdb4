// The exported interface: every refusal and failure with what the four accessors return
// afterwards, the progress values the callback receives, and the header preview.
#include "Fixture.h"
#include "Salvorix.h"
#include "WaarschuwingTelling.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using salvorix::bibliotheek;

// A copy of what one load returned, what the four accessors report right after it, and every
// progress value the callback received.
struct Toestand {
    int resultaat;
    int fouten;
    std::string fouttekst;
    int waarschuwingen;
    std::string waarschuwingentekst;
    std::vector<int> voortgang;
};

// The progress list is cleared first so only this load's values are kept; the accessors are read
// straight away because the next load replaces them.
Toestand laad(const char* bron, const char* doel, bool zip = false)
{
    const auto& e = bibliotheek();
    salvorix::voortgangen().clear();
    Toestand t{};
    // zip chooses the entry point for compressed input; both report progress through the same
    // callback.
    t.resultaat = zip ? e.LeesVonkelierXmlCallbackZip(bron, doel, salvorix::volgVoortgang)
                      : e.LeesVonkelierXmlCallback(bron, doel, salvorix::volgVoortgang);
    t.fouten = e.GeefFouten();
    t.fouttekst = e.GeefFouttekst();
    t.waarschuwingen = e.GeefWaarschuwingen();
    t.waarschuwingentekst = e.GeefWaarschuwingentekst();
    t.voortgang = salvorix::voortgangen();
    return t;
}

// For refusals the warnings text holds only the source and target paths, each under its label and
// followed by a blank line.
std::string bronDoel(const std::string& bron, const std::string& doel)
{
    return "Bronbestand:\n" + bron + "\n\nDoelbestand:\n" + doel + "\n\n";
}

TEST(Exports, RefusedArguments)
{
    fixture::TempMap map;
    // The target is an empty file: it exists, which is all these refusals check.
    const std::string xml = map.schrijf("loon.xas", fixture::payrollXml());
    const std::string doel = map.schrijf("doel.mdb", "");
    const std::string geenXml = map.bestand("ontbreekt.xas");
    const std::string geenDoel = map.bestand("ontbreekt.mdb");
    // A compressed file whose header has vorm 1; it is only tried through the zip entry point,
    // which refuses it with 105.
    const std::string kapot = map.schrijf("kapot.xsc", fixture::gecomprimeerd("<a/>", fixture::Kop{.vorm = 1}));
    // A FIFO without a writer: opening it for reading would wait forever.
    const std::string fifo = map.bestand("pijp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Geval {
        const char* bron;
        const char* doel;
        bool zip;
        int resultaat;
        const char* fouttekst;
    };
    // Rows show the order of the checks: an empty or null source (101) comes before a null target,
    // and a missing source (103) before a missing target. A folder or a FIFO counts as not
    // existing, for the source and for the target.
    const Geval gevallen[] = {
        {nullptr, nullptr, false, 101, "Geen XML-vonkelier ingevuld!"},
        {"", doel.c_str(), false, 101, "Geen XML-vonkelier ingevuld!"},
        {xml.c_str(), nullptr, false, 102, "Geen VESPO-database ingevuld!"},
        {geenXml.c_str(), geenDoel.c_str(), false, 103, "Opgegeven XML-vonkelier bestaat niet!"},
        {map.pad().c_str(), doel.c_str(), false, 103, "Opgegeven XML-vonkelier bestaat niet!"},
        {fifo.c_str(), doel.c_str(), false, 103, "Opgegeven XML-vonkelier bestaat niet!"},
        {fifo.c_str(), doel.c_str(), true, 103, "Opgegeven XML-vonkelier bestaat niet!"},
        {xml.c_str(), geenDoel.c_str(), false, 104, "Opgegeven VESPO-database bestaat niet!"},
        {xml.c_str(), fifo.c_str(), false, 104, "Opgegeven VESPO-database bestaat niet!"},
        {kapot.c_str(), doel.c_str(), true, 105, "Opgegeven XML-vonkelier kan niet geopend worden!"},
    };
    // Every refusal leaves zero errors and zero warnings and reports only the starting progress
    // value 0.
    for (const auto& g : gevallen) {
        const Toestand t = laad(g.bron, g.doel, g.zip);
        EXPECT_EQ(t.resultaat, g.resultaat) << g.fouttekst;
        EXPECT_EQ(t.fouten, 0);
        EXPECT_EQ(t.fouttekst, g.fouttekst);
        EXPECT_EQ(t.waarschuwingen, 0);
        EXPECT_EQ(t.waarschuwingentekst, bronDoel(g.bron ? g.bron : "", g.doel ? g.doel : ""));
        EXPECT_EQ(t.voortgang, std::vector<int>{0});
    }
}

TEST(Exports, ValidationFailure)
{
    fixture::TempMap map;
    // The inserted hobby element is unknown to the loader and produces the single warning expected
    // below.
    std::string tekst = fixture::vervang(fixture::payrollXml(), "<persnr>P1</persnr>", "<persnr>P1</persnr><hobby>schaken</hobby>");
    // Dropping signnm makes the employee's name fail validation; the message names the employee by
    // sofinr 100000001, the value werknemer(1) writes.
    tekst = fixture::vervang(tekst, "<signnm>Jansen</signnm>", "");
    const std::string xml = map.schrijf("loon.xas", tekst);
    const std::string doel = map.schrijf("doel.mdb", "");
    const Toestand t = laad(xml.c_str(), doel.c_str());
    EXPECT_EQ(t.resultaat, 110);
    EXPECT_EQ(t.fouten, -1);
    EXPECT_EQ(t.fouttekst, "Vonkelier voldoet niet aan de validatieregels!\n"
                           "De naam van werknemer (sofi-nummer is 100000001) heeft geen correcte waarde!");
    EXPECT_EQ(t.waarschuwingen, 1);
    EXPECT_EQ(t.waarschuwingentekst, bronDoel(xml, doel));
    // Progress reaches 20 before validation stops the load.
    EXPECT_EQ(t.voortgang, (std::vector<int>{0, 10, 20}));

    // Without a message root the first rule fails.
    const std::string leeg = map.schrijf("leeg.xas", "<?xml version=\"1.0\"?><bericht/>");
    // The load without a callback uses the same codes and messages.
    EXPECT_EQ(bibliotheek().LeesVonkelierXml(leeg.c_str(), doel.c_str()), 110);
    EXPECT_EQ(std::string(bibliotheek().GeefFouttekst()),
              "Vonkelier voldoet niet aan de validatieregels!\nVan bericht algemeen heeft belastingjaar geen correcte waarde!");
    EXPECT_EQ(bibliotheek().GeefWaarschuwingen(), 0);       // the earlier load's warning is gone
}

// The host names what was skipped from the loader's own count per name: every name with its
// true count, past the entries the warning text keeps, each name cut to a readable length.
TEST(Exports, SkippedElementsAreCountedPerName)
{
    // 150 identical elements of one name, counted as 150 skips of it.
    std::string opmerkingen;
    for (int i = 0; i < 150; ++i)
        opmerkingen += "<opmerking>zie   dossier - map 3</opmerking>";
    std::string verschreven;
    // 12 more elements under a second name, each holding children, which must be counted once and
    // not per child.
    for (int i = 0; i < 12; ++i)
        verschreven += "<lnprlncmpp><idlncmp>L001</idlncmp><bdr>2058.51</bdr></lnprlncmpp>";
    // A 1 MiB tag name, reported as its first kMaxNaamLengte characters followed by "...".
    const std::string lang(1 << 20, 'n');
    const struct {
        std::string ingevoegd;
        int aantal;
        std::string perNaam;
    } gevallen[] = {
        {opmerkingen + verschreven, 162, "150\topmerking\n12\tlnprlncmpp\n"},
        {"<" + lang + ">x</" + lang + ">", 1, "1\t" + std::string(WaarschuwingTelling::kMaxNaamLengte, 'n') + "...\n"},
        {"", 0, ""},
    };
    for (const auto& g : gevallen) {
        fixture::TempMap map;
        // A copy of the template gives a real target database; the empty target files of the other
        // tests cannot complete a load.
        const std::string doel = salvorix::kopieerSjabloon(map.pad().string());
        // vervang fails the test if "<grprln>" is missing or appears more than once.
        const std::string xml = map.schrijf("loon.xas", fixture::vervang(fixture::payrollXml(), "<grprln>", g.ingevoegd + "<grprln>"));
        ASSERT_EQ(bibliotheek().LeesVonkelierXml(xml.c_str(), doel.c_str()), 0) << bibliotheek().GeefFouttekst();
        EXPECT_EQ(bibliotheek().GeefWaarschuwingen(), g.aantal);
        // One line per name: the count, a tab and the name. Inserting nothing gives zero warnings
        // and an empty list.
        EXPECT_EQ(std::string(bibliotheek().GeefOnbekendeElementen()), g.perNaam);
    }
}

TEST(Exports, NoViewerLoadUnderThePlainName)
{
    // The viewer load must not be exported under the zkm name, while the plain load is.
    EXPECT_EQ(salvorix::symbool("zkmLeesVonkelierXmlViewer"), nullptr);
    EXPECT_NE(salvorix::symbool("zkmLeesVonkelierXml"), nullptr);
}

TEST(Exports, ReadFailures)
{
    fixture::TempMap map;
    const std::string doel = map.schrijf("doel.mdb", "");
    // Two employees, so the second cut falls after a complete employee with the root still open.
    const std::string xml = fixture::payrollXml("00002", 2);
    // Cut inside a tag, and cut before the root's end tag.
    for (const std::string& inhoud : {xml.substr(0, xml.find("<lntdvk>") + 4), xml.substr(0, xml.rfind("</wrknmr>") + 9)}) {
        // The unknown element in front still leaves zero warnings, since the expected warnings
        // text is only the reason.
        const std::string bron = map.schrijf("kort.xas", "<x>onbekend</x>" + inhoud);
        const Toestand t = laad(bron.c_str(), doel.c_str());
        const std::string reden = "onverwacht einde van het bestand";
        EXPECT_EQ(t.resultaat, 910);
        EXPECT_EQ(t.fouten, -1);
        EXPECT_EQ(t.fouttekst, "Er heeft zich een fout voorgedaan in het lezen van bestand " + bron + ":\n" + reden);
        EXPECT_EQ(t.waarschuwingen, 0);
        EXPECT_EQ(t.waarschuwingentekst, reden);
        // A read failure stops the load after progress 10 and before 20.
        EXPECT_EQ(t.voortgang, (std::vector<int>{0, 10}));
    }
}

TEST(Exports, UnreadableInputFailsWhileOpening)
{
    // A file that opens but refuses every read.
    const char* bron = "/proc/self/mem";
    if (!std::filesystem::exists(bron))
        GTEST_SKIP() << "no " << bron;
    fixture::TempMap map;
    const std::string doel = map.schrijf("doel.mdb", "");
    const std::string reden = "het bestand kan niet gelezen worden";
    for (bool zip : {false, true}) {
        const Toestand t = laad(bron, doel.c_str(), zip);
        // Code 900 and only progress 0, for both entry points.
        EXPECT_EQ(t.resultaat, 900);
        EXPECT_EQ(t.fouten, -1);
        EXPECT_EQ(t.fouttekst, std::string("Er heeft zich een fout voorgedaan in het lezen van bestand ") + bron + ":\n" + reden);
        EXPECT_EQ(t.waarschuwingen, 0);
        EXPECT_EQ(t.waarschuwingentekst, reden);
        EXPECT_EQ(t.voortgang, std::vector<int>{0});
    }
}

TEST(Exports, HeaderPreview)
{
    fixture::TempMap map;
    const std::string xml = fixture::payrollXml();
    const std::string pad = map.schrijf("loon.xsc", fixture::gecomprimeerd(xml));
    // The preview asks for 150 bytes of the decompressed text.
    const std::string kop = bibliotheek().LeesHeaderGecomprimeerd(pad.c_str(), 150);
    ASSERT_FALSE(kop.empty());
    // The preview is the start of the compressed XML text, beginning at its declaration.
    EXPECT_EQ(kop, xml.substr(0, kop.size()));
    EXPECT_EQ(kop.rfind("<?xml", 0), 0u);
    // A failure gives no text, never the previous file's.
    std::string kapot = fixture::gecomprimeerd(xml);
    kapot[78] = static_cast<char>(kapot[78] | 0x06);     // the first block of a reserved type
    const std::string kapotPad = map.schrijf("kapot.xsc", kapot);
    const std::string ontbreekt = map.bestand("nee.xsc");
    // Each case is a missing file, a length of 76, a null path and a damaged stream.
    const std::pair<const char*, int> mislukt[] = {
        {ontbreekt.c_str(), 150}, {pad.c_str(), 76}, {nullptr, 150}, {kapotPad.c_str(), 150}};
    for (const auto& [bron, n] : mislukt) {
        // A good preview right before each failing call shows that the failure returns an empty
        // text and not this one.
        ASSERT_EQ(std::string(bibliotheek().LeesHeaderGecomprimeerd(pad.c_str(), 150)), kop);
        EXPECT_EQ(std::string(bibliotheek().LeesHeaderGecomprimeerd(bron, n)), "") << (bron ? bron : "null") << " " << n;
    }
}

} // namespace
