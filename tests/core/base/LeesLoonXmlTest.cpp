// The payroll loader bridge: its progress texts, and real loads through libsalvorix.so from the
// program folder into a copy of the payroll template.
#include "../CompressieHulp.h"
#include "LoonDatabaseOmgeving.h"

#include <Algemeen.h>
#include <GecomprimeerdLoonBestand.h>
#include <LeesLoonXml.h>
#include <VerwerkLoonGegevens.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace kpwtest;

namespace {

// Each step from 0 to 90 in tens has its own text. 100 and any other value, such as 45 or -10,
// show the ready text. Every text is shown with "\r\n" appended.
TEST(MeldVoortgangTest, EachStepShowsItsTextAsTheFirstLine)
{
    const struct {
        int stap;
        const char* tekst;
    } gevallen[] = {
        {0, "Uitvoeren XML controles ..."},
        {10, "Inlezen objecten ..."},
        {20, "Controle gegevens ..."},
        {30, "Opslaan inhoudingsplichtige ..."},
        {40, "Opslaan looncomponenten ..."},
        {50, "Opslaan werknemers 0 - 20 % ..."},
        {60, "Opslaan werknemers 20 - 40 % ..."},
        {70, "Opslaan werknemers 40 - 60 % ..."},
        {80, "Opslaan werknemers 60 - 80 % ..."},
        {90, "Opslaan werknemers 80 - 100 % ..."},
        {100, "Inlezen van de XML gegevens: Gereed!"},
        {45, "Inlezen van de XML gegevens: Gereed!"},
        {-10, "Inlezen van de XML gegevens: Gereed!"},
    };
    QStringList getoond;
    const kpw::VoortgangsMelder weergave = [&getoond](const QString& tekst) { getoond.append(tekst); };
    for (const auto& geval : gevallen) {
        kpw::MeldVoortgang(geval.stap, weergave);
        ASSERT_FALSE(getoond.isEmpty());
        // takeLast checks only what the last call showed, so each case stands on its own.
        EXPECT_EQ(getoond.takeLast(), QString::fromUtf8(geval.tekst) + "\r\n") << geval.stap;
    }
}

std::string leesBestand(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives "".
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void schrijfBestand(const std::string& pad, const std::string& inhoud)
{
    std::ofstream(pad, std::ios::binary) << inhoud;
}

TEST(GecomprimeerdLoonBestandTest, TheCompressedNamesOrTheHeaderWithAStreamBehindItCount)
{
    TijdelijkeMap map;
    const std::string xml = leesBestand(fixture("werkgever_zes_werknemers.xas"));
    std::string zonderStroom = gecomprimeerdLoonbestand(xml);
    // Overwriting two bytes of the compressed form with "<?" leaves a header with no valid stream
    // behind it, and such a file does not count as compressed.
    zonderStroom.replace(76, 2, "<?");
    const struct {
        const char* naam;
        std::string inhoud;
        bool gecomprimeerd;
    } gevallen[] = {
        {"plat.xas", xml, false},
        {"gecomprimeerd.xas", gecomprimeerdLoonbestand(xml), true},
        {"extra.xas", gecomprimeerdLoonbestand(xml, 12), true},
        {"kort.xas", gecomprimeerdLoonbestand(xml).substr(0, 60), false},
        {"zonderstroom.xas", zonderStroom, false},
        {"leeg.xas", "", false},
        // The compressed forms' own names count whatever the file holds, so that a damaged one
        // is refused as the compressed file it claims to be.
        {"plat.xsc", xml, true},
        {"DEEL.XS0", "", true},
        {"deel.xs1", xml, false},
    };
    for (const auto& g : gevallen) {
        schrijfBestand(map.pad(g.naam), g.inhoud);
        EXPECT_EQ(kpw::IsGecomprimeerdLoonBestand(map.pad(g.naam)), g.gecomprimeerd) << g.naam;
    }
    // A file that does not exist is not compressed.
    EXPECT_FALSE(kpw::IsGecomprimeerdLoonBestand(map.pad("ontbreekt.xas")));
}

using LeesLoonXmlTest = LoonDatabaseOmgeving;

// The compressed form, whole or split over numbered parts, loads as the plain file does.
TEST_F(LeesLoonXmlTest, TheCompressedFormLoadsAsThePlainFormDoes)
{
    const std::string xml = leesBestand(fixture("werkgever_zes_werknemers.xas"));
    const std::string bytes = gecomprimeerdLoonbestand(xml);
    schrijfBestand(m_map.pad("gecomprimeerd.xas"), bytes);
    // The compressed bytes are split in two halves, .xa0 and .xa1. Only .xa0 is passed to the
    // loader below.
    schrijfBestand(m_map.pad("gesplitst.xa0"), bytes.substr(0, bytes.size() / 2));
    schrijfBestand(m_map.pad("gesplitst.xa1"), bytes.substr(bytes.size() / 2));
    const std::string telling = "SELECT Count(*) FROM qs_Werknemer";

    // The plain load goes first to learn how many employees one file adds.
    ASSERT_TRUE(kpw::LeesLoonXml(m_database, fixture("werkgever_zes_werknemers.xas")));
    const std::string perBestand = waarde(telling);
    ASSERT_NE(perBestand, "0");
    for (const char* naam : {"gecomprimeerd.xas", "gesplitst.xa0"}) {
        const std::string voor = waarde(telling);
        EXPECT_TRUE(kpw::LeesLoonXml(m_database, m_map.pad(naam))) << naam;
        EXPECT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
        // Each later load must add exactly as many employees as the plain one did, so the counts
        // are compared as differences.
        EXPECT_EQ(std::stoi(waarde(telling)) - std::stoi(voor), std::stoi(perBestand)) << naam;
    }
}

TEST_F(LeesLoonXmlTest, LoadsAFileWithTenProgressTextsAndThePipelineDerivesItsStatements)
{
    ASSERT_TRUE(kpw::LeesLoonXml(m_database, fixture("werkgever_zes_werknemers.xas"), voortgang()));
    EXPECT_EQ(m_meldingen.count(), 0);
    QStringList verwacht;
    // Only the texts of steps 0 to 90 are expected; the ready text of a finished load is not among
    // them.
    for (int stap = 0; stap <= 90; stap += 10)
        verwacht.append(QString::fromUtf8(kpw::VoortgangsTekst(stap)) + "\r\n");
    EXPECT_EQ(m_voortgang, verwacht);

    ASSERT_TRUE(kpw::VerwerkLoonGegevens(m_database, fixture("werkgever_zes_werknemers.xas"), "Controle", 0, 1, voortgang()));
    EXPECT_EQ(m_meldingen.count(), 0);
    // gWaarschuwing collects one line per kind of unknown code with its row count, each line ended
    // by "\r\n".
    EXPECT_EQ(kpw::gWaarschuwing, "Onbekende urencode in urenregistratie (3 rij(en))\r\n"
                                  "Onbekende code soort inkomen in inkomstenverhouding vast (1 rij(en))\r\n"
                                  "Onbekende code looncomponent Dravenhof in loontoekenning (1 rij(en))\r\n"
                                  "Onbekende code looncomponent Dravenhof in looncomponenten (1 rij(en))\r\n");
    // The same hand-computed year totals as the SQL fixture of the pipeline test.
    EXPECT_EQ(rijen("SELECT WN.Naam, H.CodeLoonComponentDV, V.Waarde FROM qs_VerzamelLoonStaat AS V "
                    "INNER JOIN qs_LoonComponentDVHulp AS H ON V.LoonComponentDVHId = H.LoonComponentDVHId "
                    "INNER JOIN qs_Werknemer AS WN ON V.WerknemerId = WN.WerknemerId ORDER BY 1, 2"),
              (std::vector<std::vector<std::string>>{
                  {"Bakker", "06", "4175.0"}, {"Bakker", "08", "3875.0"}, {"Bakker", "14", "3914.0"},
                  {"Bakker", "18-2", "-3496.0"}, {"Bakker", "52-2", "-3476.0"}, {"Jansen", "06", "6250.0"},
                  {"Jansen", "08", "5840.0"}, {"Jansen", "14", "5875.0"}, {"Jansen", "18-2", "-4785.0"},
                  {"Jansen", "52-2", "-4770.0"}}));
    // The employer keeps the bare file name it was loaded from.
    EXPECT_EQ(waarde("SELECT NaamBestand FROM qs_InhoudingsPlichtige"), "werkgever_zes_werknemers.xas");
}

TEST_F(LeesLoonXmlTest, AFileThatFailsValidationShowsTheLoadersCodeAndText)
{
    EXPECT_FALSE(kpw::LeesLoonXml(m_database, fixture("zonder_belastingjaar.xas")));
    ASSERT_EQ(m_meldingen.count(), 1);
    // The message is "Foutnummer: ", the loader's code, two spaces and its text, under the title
    // Kalpawerk.
    EXPECT_EQ(m_meldingen.last().text, "Foutnummer: 110  Vonkelier voldoet niet aan de validatieregels!\n"
                                       "Van bericht algemeen heeft belastingjaar geen correcte waarde!");
    EXPECT_EQ(m_meldingen.last().title, "Kalpawerk");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    // A file that fails validation leaves no employer behind.
    EXPECT_EQ(waarde("SELECT Count(*) FROM qs_InhoudingsPlichtige"), "0");
}

TEST_F(LeesLoonXmlTest, AMissingFileShowsTheLoadersOwnCode)
{
    EXPECT_FALSE(kpw::LeesLoonXml(m_database, m_map.pad("ontbreekt.xas")));
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Foutnummer: 103  Opgegeven XML-vonkelier bestaat niet!");
}

} // namespace
