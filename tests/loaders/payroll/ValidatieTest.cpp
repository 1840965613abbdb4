// The validation rules: the fixture passes in every message version, and each single
// mutation of it fails with exactly one rule's message, composed with its context.
#include "LeesBericht.h"

#include <gtest/gtest.h>

namespace {

using fixture::payrollXml;

// One table case: a message version, the replacements to make in that version's fixture, and the
// exact error text expected, or an empty text if the changed message must still pass.
struct Mutatie {
    const char* versie;
    // Pairs of search text and replacement text, applied in order. The first pair's search text
    // labels a failing case in the test output, so every entry needs at least one pair.
    std::vector<std::pair<std::string, std::string>> vervangingen;
    std::string melding;        // empty: the message passes
};

// Context prefixes built by concatenation, so a deeper rule's expected text nests all outer
// context. For example, kTv + "heeft indicatie verzekerd WAO" + kIvar reads "Van werknemer
// (sofi-nummer is 100000001) van inkomstenverhouding vast (ingangsdatum is 1-1-2006) van
// loontijdvak (volgnummer is 1) heeft indicatie verzekerd WAO van inkomstenverhouding variabel
// geen correcte waarde!".
const std::string kW = "Van werknemer (sofi-nummer is 100000001) ";
const std::string kIv = kW + "van inkomstenverhouding vast (ingangsdatum is 1-1-2006) ";
const std::string kTv = kIv + "van loontijdvak (volgnummer is 1) ";
// Begins with a space because it follows a field name directly rather than a prefix. Each prefix
// above ends with a space for the same joining reason.
const std::string kIvar = " van inkomstenverhouding variabel geen correcte waarde!";

// Builds a fresh vector on each call, so the test loop owns its own copy.
std::vector<Mutatie> mutaties()
{
    // Cases with an empty message show that the same change is accepted in some versions. gesl 3
    // fails in 00003 but passes in 00002. Removing the grprln fails in 00002 and 00004 but passes
    // in 00003. Removing indwao fails in 00002 but passes in 00003 and 00004.
    return {
        {"00002", {{"<bljr>2006</bljr>", "<bljr>0</bljr>"}}, "Van bericht algemeen heeft belastingjaar geen correcte waarde!"},
        {"00002", {{"<bljr>2006</bljr>", "<bljr>-1</bljr>"}}, "Van bericht algemeen heeft belastingjaar geen correcte waarde!"},
        {"00002", {{"<brcd>LH010</brcd>", ""}}, "Van bericht algemeen heeft berichtcode geen correcte waarde!"},
        {"00002", {{"<vnrbrcd>00002</vnrbrcd>", "<vnrbrcd>  </vnrbrcd>"}}, "Van bericht algemeen heeft versienummerbericht geen correcte waarde!"},
        {"00002", {{"<aandataud>2006-02-01</aandataud>", "<aandataud>01-02-2006</aandataud>"}}, "Van bericht algemeen heeft aanmaakdatum vonkelier geen correcte waarde!"},
        {"00002", {{"<AandatBr>20060202</AandatBr>", ""}}, "Van bericht algemeen heeft aanmaakdatum bericht geen correcte waarde!"},
        // A failing bralg is reported even when an employee fails as well.
        {"00002", {{"<AandatBr>20060202</AandatBr>", ""}, {"<signnm>Jansen</signnm>", ""}}, "Van bericht algemeen heeft aanmaakdatum bericht geen correcte waarde!"},
        {"00002", {{"<nm>Bakkerij De Korenschoof</nm>", ""}}, "Van inhoudingsplichtige heeft naam geen correcte waarde!"},
        {"00002", {{"<lncmp><idlncmp>L001</idlncmp><omslncmp>Salaris</omslncmp><lncmpcd>03</lncmpcd><wzblcd>T</wzblcd></lncmp>", ""}},
         "Van inhoudingsplichtige heeft de loonadministratie geen looncomponenten!"},
        {"00002", {{"<valcd>EUR</valcd>", ""}}, "Van inhoudingsplichtige heeft valutacode van de loonadministratie geen correcte waarde!"},
        {"00002", {{"<lbnr>123456789L01</lbnr>", ""}}, "Van inhoudingsplichtige heeft loonbelastingnummer van de loonadministratie geen correcte waarde!"},
        {"00002", {{"<lncmpcd>03</lncmpcd>", ""}}, "Van inhoudingsplichtige van de loonadministratie heeft Dravenhofcode van looncomponent 'Salaris' geen correcte waarde!"},
        {"00002", {{"<lncmp><idlncmp>L001</idlncmp>", "<lncmp>"}}, "Van inhoudingsplichtige van de loonadministratie heeft identificatie van looncomponent  geen correcte waarde!"},
        {"00002", {{"<omslncmp>Salaris</omslncmp>", ""}}, "Van inhoudingsplichtige van de loonadministratie heeft omschrijving van looncomponent L001 geen correcte waarde!"},
        {"00003", {{"<pc>1234AB</pc>", ""}}, "Van inhoudingsplichtige heeft postcode van adres Nederland heeft geen correcte waarde!"},
        {"00002", {{"<huisnr>12</huisnr>", "<huisnr>0</huisnr>"}}, "Van inhoudingsplichtige heeft huisnummer van adres Nederland heeft geen correcte waarde!"},
        {"00002", {{"<sofinr>100000001</sofinr>", ""}}, "Het sofi-nummer van werknemer (naam is Jansen) heeft geen correcte waarde!"},
        {"00002", {{"<persnr>P1</persnr>", ""}}, "Het personeelsnummer van werknemer (sofi-nummer is 100000001) heeft geen correcte waarde!"},
        {"00002", {{"<signnm>Jansen</signnm>", ""}}, "De naam van werknemer (sofi-nummer is 100000001) heeft geen correcte waarde!"},
        {"00002", {{"<gebdat>19700315</gebdat>", ""}}, "De geboortedatum van werknemer (sofi-nummer is 100000001) heeft geen correcte waarde!"},
        {"00003", {{"<gesl>1</gesl>", "<gesl>3</gesl>"}}, "Het geslacht van werknemer (sofi-nummer is 100000001) heeft geen correcte waarde!"},
        {"00003", {{"<gesl>1</gesl>", "<gesl>9</gesl>"}}, ""},
        {"00002", {{"<gesl>1</gesl>", "<gesl>3</gesl>"}}, ""},
        {"00002", {{"<inkvrhvst>", "<x>"}, {"</inkvrhvst>", "</x>"}}, "De werknemer (sofi-nummer is 100000001) heeft geen inkomstenverhouding vast!"},
        {"00002", {{"<inkvrhvst><ingdat>2006-01-01</ingdat>", "<inkvrhvst>"}},
         kW + "heeft datum ingang van inkomstenverhouding vast (aansluitnummer UWV is UWV1) geen correcte waarde!"},
        {"00002", {{"<srtinkcd>15</srtinkcd>", "<srtinkcd>0</srtinkcd>"}},
         kW + "heeft code soort inkomen van inkomstenverhouding vast (ingangsdatum is 1-1-2006) geen correcte waarde!"},
        {"00002", {{"<prdnr>1</prdnr>", ""}}, kIv + "heeft volgnummer van loontijdvak (aantal SV dagen is 22) geen correcte waarde!"},
        {"00002", {{"<enddat>2006-01-31</enddat>", ""}}, kIv + "heeft einddatum van loontijdvak (volgnummer is 1) geen correcte waarde!"},
        {"00002", {{"<lntdvk><ingdat>2006-01-01</ingdat>", "<lntdvk>"}}, kIv + "heeft begindatum van loontijdvak (volgnummer is 1) geen correcte waarde!"},
        {"00002", {{"<indwao>J</indwao>", ""}}, kTv + "heeft indicatie verzekerd WAO" + kIvar},
        {"00001", {{"<indwao>J</indwao>", "<indwao>0 (nee)</indwao>"}}, kTv + "heeft indicatie verzekerd WAO" + kIvar},
        {"00002", {{"<indzfw>J</indzfw>", ""}}, kTv + "heeft indicatie verzekerd ZFW" + kIvar},
        {"00002", {{"<gebrauto>1</gebrauto>", "<gebrauto>0</gebrauto>"}}, kTv + "heeft indicatie gebruik auto" + kIvar},
        {"00002", {{"<IndVrvr>N</IndVrvr>", ""}}, kTv + "heeft indicatie vervoer" + kIvar},
        {"00002", {{"<lbtbsrtcd>1</lbtbsrtcd>", "<lbtbsrtcd>48</lbtbsrtcd>"}}, kTv + "heeft loonbelastingtabel soort code" + kIvar},
        {"00002", {{"<lbtbklcd>3</lbtbklcd>", "<lbtbklcd>48</lbtbklcd>"}}, kTv + "heeft loonbelastingtabel kleur code" + kIvar},
        {"00002", {{"<lbtbtvcd>2</lbtbtvcd>", "<lbtbtvcd>48</lbtbtvcd>"}}, kTv + "heeft loonbelastingtabel tijdvak code" + kIvar},
        {"00002", {{"<lbtbsrtcd>1</lbtbsrtcd>", "<lbtbsrtcd>0</lbtbsrtcd>"}}, ""},     // compared with 48, not 0
        {"00002", {{"<lbtbspcd>4</lbtbspcd>", "<lbtbspcd>48</lbtbspcd>"}}, ""},        // not tested
        {"00002", {{"<indvrmspontw>N</indvrmspontw>", ""}}, kTv + "heeft indicatie vermindering van speur- en ontwikkelingswerk" + kIvar},
        {"00002", {{"<ind30rgl>N</ind30rgl>", ""}}, kTv + "heeft indicatie vermindering 30% regeling" + kIvar},
        {"00002", {{"<indstudsch>N</indstudsch>", ""}}, kTv + "heeft indicatie vermindering studenten en scholieren" + kIvar},
        {"00002", {{"<lnhfkrtjn>J</lnhfkrtjn>", ""}}, ""},
        {"00003", {{"<indwao>J</indwao>", ""}, {"<gebrauto>1</gebrauto>", ""}}, ""},
        {"00004", {{"<indwao>J</indwao>", ""}}, ""},
        {"00002", {{"<lnprlncmp><idlncmp>L001</idlncmp>", "<lnprlncmp>"}},
         kTv + "heeft identificatie looncomponent van loontoekenning (bedrag is 2000.000000) geen correcte waarde!"},
        {"00002", {{"<srturncd>01</srturncd>", ""}}, kTv + "heeft code soort uren van urenregistratie (aantal uren is 160.000000) geen correcte waarde!"},
        {"00002", {{"<grprln><IdGrPrLn>WW</IdGrPrLn><Bdr>2000</Bdr></grprln>", ""}}, kIv + "heeft loontijdvak (volgnummer is 1) geen grondslag premieloon"},
        {"00004", {{"<grprln><IdGrPrLn>WW</IdGrPrLn><Bdr>2000</Bdr></grprln>", ""}}, kIv + "heeft loontijdvak (volgnummer is 1) geen grondslag premieloon"},
        {"00003", {{"<grprln><IdGrPrLn>WW</IdGrPrLn><Bdr>2000</Bdr></grprln>", ""}}, ""},
        {"00002", {{"<IdGrPrLn>WW</IdGrPrLn>", ""}}, kTv + "heeft identificatie van grondslag premieloon (bedrag is 2000.000000) geen correcte waarde!"},
        {"00003", {{"<straat>Dorpsstraat</straat>", ""}}, kW + "heeft straat van adres Nederland heeft geen correcte waarde!"},
        {"00003", {{"<wnpl>Utrecht</wnpl>", ""}}, kW + "heeft woonplaats van adres Nederland heeft geen correcte waarde!"},
        {"00002", {{"<straat>Dorpsstraat</straat>", ""}}, ""},
        {"00003", {{"<pc>5678CD</pc>", ""}}, kW + "heeft postcode van adres Nederland heeft geen correcte waarde!"},
        {"00002", {{"<huisnr>3</huisnr>", ""}}, kW + "heeft huisnummer van adres Nederland heeft geen correcte waarde!"},
        {"00002", {{"<wnplbtl>Antwerpen</wnplbtl>", ""}}, kW + "heeft woonplaats van adres buitenland (datum ingang is 1-2-2004) geen correcte waarde!"},
        {"00002", {{"<landcd>BE</landcd>", ""}}, kW + "heeft landcode van adres buitenland (datum ingang is 1-2-2004) geen correcte waarde!"},
        {"00002", {{"<straat>Meir</straat>", ""}}, kW + "heeft straat van adres buitenland (datum ingang is 1-2-2004) geen correcte waarde!"},
        {"00002", {{"<huisnrbtl>7</huisnrbtl>", ""}, {"<ingdat>2004-02-01</ingdat>", ""}},
         kW + "heeft huisnummer van adres buitenland (datum ingang is 0-0-0) geen correcte waarde!"},
        {"00002", {{"<srtlegbcd>01</srtlegbcd>", ""}}, kW + "heeft soort code van legitimatie (nummer is X123) geen correcte waarde!"},
        {"00002", {{"<nrlegb>X123</nrlegb>", ""}}, kW + "heeft nummer legitimatie (soort code is 01) geen correcte waarde!"},
    };
}

// Validates one XML text and returns whether it is valid, leaving the validator's text and code in
// the globals.
bool controleer(const std::string& xml)
{
    // A new message object for each check, so no parsed content from an earlier case carries over.
    CXasBericht bericht;
    leesBericht(xml, bericht);
    // The globals are cleared after reading and before IsGeldig, so gFouttekst and gFoutcode hold
    // only what validation writes. Anything left by a previous case or by reading is dropped.
    // gBerichtVersie is not reset here.
    gFouttekst.clear();
    gFoutcode = 0;
    return bericht.IsGeldig();
}

TEST(Validatie, FixturePassesInEveryVersion)
{
    // All four versions must accept the unmodified fixture; on failure the version and the
    // validator's text are printed.
    for (const char* versie : {"00001", "00002", "00003", "00004"}) {
        EXPECT_TRUE(controleer(payrollXml(versie, 3))) << versie << ": " << gFouttekst;
        // After the check, the global version equals the version the fixture was built with.
        EXPECT_EQ(gBerichtVersie, versie);
    }
}

TEST(Validatie, EachMutationFailsWithItsOwnMessage)
{
    // A case passes only when validity matches an empty expected message. A failing case must also
    // give exactly the expected text and code 110.
    for (const auto& m : mutaties()) {
        // Uses payrollXml's default second argument, unlike the other tests, which pass one
        // explicitly.
        std::string xml = payrollXml(m.versie);
        // Replacements run in sequence, so a later pair sees the text the earlier pairs produced.
        // The foreign-address case removes huisnrbtl and then the ingdat, and its expected text
        // shows the missing date printed as 0-0-0.
        for (const auto& [wat, door] : m.vervangingen)
            xml = fixture::vervang(xml, wat, door);
        const bool geldig = controleer(xml);
        // The label uses only the first replacement, which is enough to tell the cases apart in
        // the output.
        EXPECT_EQ(geldig, m.melding.empty()) << m.versie << " " << m.vervangingen[0].first;
        if (!m.melding.empty()) {
            EXPECT_EQ(gFouttekst, m.melding) << m.versie << " " << m.vervangingen[0].first;
            // Only failing cases are checked for the code, since a passing check leaves the
            // cleared 0.
            EXPECT_EQ(gFoutcode, 110);
        }
    }
}

// The context in the message must come from the employee whose rule failed, not from the first
// employee in the message.
TEST(Validatie, ComposedMessageOfADeepRule)
{
    // The second employee's payment fails; the first employee passes.
    std::string xml = payrollXml("00002", 2);
    // The search starts at this sofinr, so the first employee's identical payment line is left
    // unchanged.
    const std::string tweede = "<sofinr>100000002</sofinr>";
    // If the text is not found after the second employee, find returns npos and the replace below
    // throws std::out_of_range.
    const auto plek = xml.find("<lnprlncmp><idlncmp>L001</idlncmp>", xml.find(tweede));
    xml.replace(plek, std::string("<lnprlncmp><idlncmp>L001</idlncmp>").size(), "<lnprlncmp>");
    // Invalid as a whole even though the first employee passes.
    EXPECT_FALSE(controleer(xml));
    // Every context part names the second employee's sofi-number, with the same income relation
    // and pay period context as in the single-employee table.
    EXPECT_EQ(gFouttekst, "Van werknemer (sofi-nummer is 100000002) van inkomstenverhouding vast (ingangsdatum is 1-1-2006) "
                          "van loontijdvak (volgnummer is 1) heeft identificatie looncomponent van loontoekenning "
                          "(bedrag is 2000.000000) geen correcte waarde!");
}

TEST(Validatie, MessageWithoutEmployeesOrWithoutRoot)
{
    // Version 00002 built with 0 must pass, so a message with no employees is accepted.
    std::string xml = payrollXml("00002", 0);
    EXPECT_TRUE(controleer(xml)) << gFouttekst;
    // This bralg carries the fixture's own year yet still fails, and the expected text names
    // belastingjaar rather than any later bralg field.
    EXPECT_FALSE(controleer("<bericht><bralg><bljr>2006</bljr></bralg></bericht>"));
    EXPECT_EQ(gFouttekst, "Van bericht algemeen heeft belastingjaar geen correcte waarde!");
}

} // namespace
