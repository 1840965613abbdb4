// Compressed and split input: the same tokens as the plain file, the header refusals, the
// failures of a broken or incomplete stream, and the header preview.
#include "../Adresruimte.h"
#include "CXmlLezer.h"
#include "Fixture.h"
#include "GecomprimeerdeKop.h"
#include "LaadStatus.h"
#include "VerwerkLoonXml.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using fixture::gecomprimeerd;
using fixture::Kop;

std::vector<std::string> tokens(CXmlLezer& lezer)
{
    std::vector<std::string> uit;
    int token = 0;
    while ((token = lezer.VolgendeToken()) > 0)
        uit.push_back(std::to_string(token) + lezer.Naam() + "[" + lezer.Waarde() + "]");
    uit.push_back("=" + std::to_string(token) + lezer.InvoerFout());
    return uit;
}

std::vector<std::string> plainTokens(const std::string& xml)
{
    fixture::TempMap map;
    CXmlLezer lezer;
    EXPECT_EQ(lezer.Open(map.schrijf("p.xas", xml)), 0);
    return tokens(lezer);
}

std::vector<std::string> compressedTokens(const std::string& pad, std::size_t blok = CXmlLezer::kBlokGrootte)
{
    CXmlLezer lezer(blok);
    EXPECT_EQ(lezer.OpenGecomprimeerd(pad), 0);
    return tokens(lezer);
}

TEST(Gecomprimeerd, SingleFileReadsLikeThePlainFile)
{
    const std::string xml = fixture::payrollXml("00002", 3);
    const auto verwacht = plainTokens(xml);
    fixture::TempMap map;
    const std::string pad = map.schrijf("f.xsc", gecomprimeerd(xml));
    for (std::size_t blok : {std::size_t{64}, std::size_t{1000}, CXmlLezer::kBlokGrootte})
        EXPECT_EQ(compressedTokens(pad, blok), verwacht) << blok;
}

TEST(Gecomprimeerd, PartsCutAnywhereReadLikeThePlainFile)
{
    const std::string xml = fixture::payrollXml("00002", 3);
    const auto verwacht = plainTokens(xml);
    const std::string bytes = gecomprimeerd(xml, Kop{.extra = 10});
    const std::size_t stroom = 76 + 10;
    const std::vector<std::vector<std::size_t>> knippen = {
        {stroom, stroom + 1},                   // first part without stream bytes, the zlib header split
        {stroom + 1, stroom + 2},
        {stroom + 200, stroom + 201},           // a part of one byte
        {bytes.size() / 3, 2 * bytes.size() / 3},
        {bytes.size() - 1, bytes.size()},       // an empty last part
    };
    for (const auto& k : knippen) {
        fixture::TempMap map;
        EXPECT_EQ(compressedTokens(fixture::schrijfDelen(map, "f.xs", bytes, k), 50), verwacht) << k[0] << "," << k[1];
    }
}

TEST(Gecomprimeerd, PathWithoutExtensionEndingInZero)
{
    const std::string xml = fixture::payrollXml("00002", 1);
    const std::string bytes = gecomprimeerd(xml);
    fixture::TempMap map;
    const std::string eerste = fixture::schrijfDelen(map, "loon", bytes, {bytes.size() / 2});
    EXPECT_EQ(eerste, map.bestand("loon0"));
    EXPECT_EQ(compressedTokens(eerste), plainTokens(xml));
}

TEST(Gecomprimeerd, TextEndsAtTheSizeInTheHeader)
{
    const std::string xml = "<a>1</a><b>2</b>";
    fixture::TempMap map;
    // The header promises 8 bytes; the rest of the stream and further parts are not read.
    const std::string bytes = gecomprimeerd(xml, Kop{.grootte = 8});
    const std::string pad = fixture::schrijfDelen(map, "f.xs", bytes, {bytes.size() - 3});
    map.schrijf("f.xs2", "rommel");
    EXPECT_EQ(compressedTokens(pad), (std::vector<std::string>{"1a[1]", "=-1"}));
}

TEST(Gecomprimeerd, HeaderRefusals)
{
    struct Geval {
        const char* omschrijving;
        std::string bytes;
        int resultaat;
    };
    const std::string xml = "<a>1</a>";
    const std::vector<Geval> gevallen = {
        {"code AXC002", gecomprimeerd(xml, Kop{.code = "AXC002POAIAA"}), -4},
        {"code ADC001", gecomprimeerd(xml, Kop{.code = "ADC001"}), -4},
        {"code ASC003", gecomprimeerd(xml, Kop{.code = "ASC003POAIAA"}), 0},
        {"form byte 1", gecomprimeerd(xml, Kop{.vorm = 1}), -5},
        {"flag byte without flag", gecomprimeerd(xml, Kop{.vlagByte = 1}), -5},
        {"flag byte with flag", gecomprimeerd(xml, Kop{.vlagByte = 1, .vlaggen = 8}), 0},
        {"negative flags word", gecomprimeerd(xml, Kop{.vlagByte = -1, .vlaggen = -8}), 0},
        {"negative flags word, positive byte", gecomprimeerd(xml, Kop{.vlagByte = 1, .vlaggen = -8}), -5},
        {"extra length beyond the file", gecomprimeerd(xml, Kop{.extra = 0}).replace(48, 4, std::string("\x00\x10\x00\x00", 4)), -5},
        {"negative uncompressed size", gecomprimeerd(xml, Kop{.grootte = 0x80000000LL}), -5},
        {"shorter than a header", gecomprimeerd(xml).substr(0, 75), -5},
        {"no zlib stream", gecomprimeerd(xml).substr(0, 76) + "plain text", -6},
    };
    for (const auto& g : gevallen) {
        fixture::TempMap map;
        CXmlLezer lezer;
        EXPECT_EQ(lezer.OpenGecomprimeerd(map.schrijf("f.xsc", g.bytes)), g.resultaat) << g.omschrijving;
    }
    fixture::TempMap map;
    CXmlLezer lezer;
    EXPECT_EQ(lezer.OpenGecomprimeerd(map.bestand("ontbreekt.xsc")), -1);
}

TEST(Gecomprimeerd, ExtraLengthOfZeroOrLessSkipsNothing)
{
    const std::string xml = "<a>1</a>";
    for (int extra : {0, -1, -1000}) {
        fixture::TempMap map;
        std::string bytes = gecomprimeerd(xml);
        const auto w = static_cast<std::uint32_t>(extra);
        for (int i = 0; i < 4; ++i)
            bytes[48 + i] = static_cast<char>((w >> (8 * i)) & 0xFF);
        EXPECT_EQ(compressedTokens(map.schrijf("f.xsc", bytes)), (std::vector<std::string>{"1a[1]", "=-1"})) << extra;
    }
}

// The load pipeline's verdict on a compressed input (the writer is never reached).
struct Uitkomst {
    int resultaat;
    std::string fouttekst;
};

Uitkomst laad(const std::string& bron, const fixture::TempMap& map)
{
    const std::string doel = map.schrijf("doel.db", "");
    const int resultaat = VerwerkLoonXml(bron, doel, true, nullptr);
    return {resultaat, gFouttekst};
}

std::string leesFout(const std::string& bron, const std::string& reden)
{
    return "Er heeft zich een fout voorgedaan in het lezen van bestand " + bron + ":\n" + reden;
}

TEST(Gecomprimeerd, BrokenInputFailsTheLoad)
{
    const std::string xml = fixture::payrollXml("00002", 2);
    const std::string bytes = gecomprimeerd(xml);
    {
        // A missing middle part is named, even though a later part is there.
        fixture::TempMap map;
        const std::string pad = fixture::schrijfDelen(map, "f.xs", bytes, {bytes.size() / 3, 2 * bytes.size() / 3});
        std::filesystem::remove(map.bestand("f.xs1"));
        const std::string reden = "onverwacht einde van het bestand: deel " + map.bestand("f.xs1") + " is niet gevonden";
        const auto u = laad(pad, map);
        EXPECT_EQ(u.resultaat, kLeesUitzondering);
        EXPECT_EQ(u.fouttekst, leesFout(pad, reden));
        EXPECT_EQ(gFoutcode, -1);
        EXPECT_EQ(gWaarschuwingentekst, reden);
    }
    {
        // A missing last part.
        fixture::TempMap map;
        const std::string pad = fixture::schrijfDelen(map, "f.xs", bytes, {bytes.size() / 2});
        std::filesystem::remove(map.bestand("f.xs1"));
        EXPECT_EQ(laad(pad, map).fouttekst,
                  leesFout(pad, "onverwacht einde van het bestand: deel " + map.bestand("f.xs1") + " is niet gevonden"));
    }
    {
        // A damaged last part: the part in which the damage showed is named.
        fixture::TempMap map;
        std::string kapot = bytes;
        for (std::size_t i = bytes.size() - 60; i < bytes.size() - 20; ++i)
            kapot[i] = static_cast<char>(kapot[i] ^ 0x5A);
        const std::string pad = fixture::schrijfDelen(map, "f.xs", kapot, {bytes.size() / 3, 2 * bytes.size() / 3});
        EXPECT_EQ(laad(pad, map).fouttekst,
                  leesFout(pad, "beschadigd gecomprimeerd bestand (gemerkt in deel " + map.bestand("f.xs2") + ")"));
    }
    {
        // A truncated single file.
        fixture::TempMap map;
        const std::string pad = map.schrijf("f.xsc", bytes.substr(0, bytes.size() - 40));
        const auto u = laad(pad, map);
        EXPECT_EQ(u.resultaat, kLeesUitzondering);
        EXPECT_EQ(u.fouttekst, leesFout(pad, "onverwacht einde van het bestand"));
    }
    {
        // A stream that ends before the size in its header.
        fixture::TempMap map;
        const std::string pad = map.schrijf("f.xsc", gecomprimeerd(xml, Kop{.grootte = static_cast<long long>(xml.size()) + 10}));
        EXPECT_EQ(laad(pad, map).fouttekst, leesFout(pad, "onverwacht einde van het bestand"));
    }
    {
        // A corrupt stream.
        fixture::TempMap map;
        std::string kapot = bytes;
        for (std::size_t i = 100; i < 140; ++i)
            kapot[i] = static_cast<char>(kapot[i] ^ 0x5A);
        const std::string pad = map.schrijf("f.xsc", kapot);
        const auto u = laad(pad, map);
        EXPECT_EQ(u.resultaat, kLeesUitzondering);
        EXPECT_EQ(u.fouttekst, leesFout(pad, "beschadigd gecomprimeerd bestand"));
    }
}

TEST(Gecomprimeerd, StreamIsReadToItsCheckedEnd)
{
    // The checksum (the stream's last four bytes) read apart from the data it checks: alone in
    // the last part, or missing. Only an intact stream end loads. The text is longer than the
    // decoder's first look (4 KB), so a 0 byte in it really ends the reading.
    const std::string xml = fixture::payrollXml("00002", 5);
    ASSERT_GT(xml.size(), 4096u);
    const std::string bytes = gecomprimeerd(xml);
    const auto kapotteSom = [](const std::string& b) { return b.substr(0, b.size() - 1) + static_cast<char>(b.back() ^ 0x01); };
    // A 0 byte ends the text, but not the check of the stream behind it.
    const std::string metNul = gecomprimeerd(xml + std::string(1, '\0') + "rest");
    const std::string onverwacht = "onverwacht einde van het bestand";
    const std::string beschadigd = "beschadigd gecomprimeerd bestand";
    struct Geval {
        const char* omschrijving;
        std::string bytes;
        bool somApart;          // the checksum in a part of its own
        bool somWeg;            // that part, or the checksum, missing
        std::string reden;      // empty: loads
    };
    const Geval gevallen[] = {
        {"checksum alone in the last part", bytes, true, false, ""},
        {"wrong checksum alone in the last part", kapotteSom(bytes), true, false, beschadigd},
        {"last part with the checksum missing", bytes, true, true, onverwacht},
        {"single file without its checksum", bytes, false, true, onverwacht},
        {"single file with a wrong checksum", kapotteSom(bytes), false, false, beschadigd},
        {"0 byte in the text", metNul, true, false, ""},
        {"0 byte in the text, wrong checksum alone in the last part", kapotteSom(metNul), true, false, beschadigd},
        {"0 byte in the text, last part with the checksum missing", metNul, true, true, onverwacht},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        fixture::TempMap map;
        std::string pad;
        std::string reden = g.reden;
        if (g.somApart && !reden.empty())
            reden += reden == onverwacht ? ": deel " + map.bestand("f.xs1") + " is niet gevonden"
                                         : " (de controlesom klopt niet: elk deel van " + map.bestand("f.xs0")
                                               + " tot en met " + map.bestand("f.xs1") + " kan beschadigd zijn)";
        if (g.somApart) {
            pad = fixture::schrijfDelen(map, "f.xs", g.bytes, {g.bytes.size() - 4});
            if (g.somWeg)
                std::filesystem::remove(map.bestand("f.xs1"));
        } else {
            pad = map.schrijf("f.xsc", g.somWeg ? g.bytes.substr(0, g.bytes.size() - 4) : g.bytes);
        }
        const auto u = laad(pad, map);
        if (reden.empty()) {
            EXPECT_NE(u.resultaat, kLeesUitzondering) << u.fouttekst;
            EXPECT_EQ(compressedTokens(pad), plainTokens(xml));
        } else {
            EXPECT_EQ(u.resultaat, kLeesUitzondering);
            EXPECT_EQ(u.fouttekst, leesFout(pad, reden));
        }
    }
}

std::vector<std::string> gMeldingen;
void onthoudMelding(const char* tekst)
{
    gMeldingen.emplace_back(tekst);
}

TEST(Gecomprimeerd, PartThatCannotBeOpened)
{
    const std::string bytes = gecomprimeerd(fixture::payrollXml("00002", 2));
    // There, but no file to open: a folder, or a FIFO that would keep a read waiting forever.
    for (bool fifo : {false, true}) {
        fixture::TempMap map;
        const std::string pad = fixture::schrijfDelen(map, "f.xs", bytes, {bytes.size() / 3, 2 * bytes.size() / 3});
        const std::string deel = map.bestand("f.xs1");
        std::filesystem::remove(deel);
        if (fifo)
            ASSERT_EQ(::mkfifo(deel.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(deel);
        const std::string melding = "Diskettebestand\n" + deel + "\nkan niet geopend worden.";

        auto u = laad(pad, map);
        EXPECT_EQ(u.resultaat, kLeesUitzondering);
        EXPECT_EQ(u.fouttekst, leesFout(pad, melding));

        gMeldingen.clear();
        gMeldingCallback = onthoudMelding;
        u = laad(pad, map);
        gMeldingCallback = nullptr;
        EXPECT_EQ(u.resultaat, kLeesUitzondering);
        EXPECT_EQ(gMeldingen, std::vector<std::string>{melding});
    }
}

TEST(Gecomprimeerd, HeaderPreview)
{
    const std::string xml = "<?xml version=\"1.0\"?><Message><bralg><brcd>LH010</brcd></bralg></Message>";
    fixture::TempMap map;
    const std::string pad = map.schrijf("f.xsc", gecomprimeerd(xml, Kop{.extra = 4}));
    // A failure leaves no text, so an earlier file's start is never shown for this one.
    const std::pair<int, int> mislukt[] = {{76, -2}, {80, -4}};     // 80: no stream bytes
    for (const auto& [n, resultaat] : mislukt) {
        gKoptekst = "vorige";
        EXPECT_EQ(LeesGecomprimeerdeKop(pad, n), resultaat) << n;
        EXPECT_EQ(gKoptekst, "") << n;
    }
    gKoptekst = "vorige";
    EXPECT_EQ(LeesGecomprimeerdeKop(map.bestand("ontbreekt.xsc"), 500), -1);
    EXPECT_EQ(gKoptekst, "");
    EXPECT_EQ(LeesGecomprimeerdeKop(pad, 500), 0);
    EXPECT_EQ(gKoptekst, xml.substr(0, xml.size() - 1));    // all but the last inflated byte
    // A short preview gives the start of the text.
    const std::string groot = fixture::payrollXml("00002", 50);
    const std::string pad2 = map.schrijf("g.xsc", gecomprimeerd(groot));
    EXPECT_EQ(LeesGecomprimeerdeKop(pad2, 200), 0);
    EXPECT_FALSE(gKoptekst.empty());
    EXPECT_EQ(gKoptekst, groot.substr(0, gKoptekst.size()));
    EXPECT_LE(gKoptekst.size(), 400u);
    std::string refused = gecomprimeerd(xml);
    refused[14] = 1;
    EXPECT_EQ(LeesGecomprimeerdeKop(map.schrijf("h.xsc", refused), 500), -2);
}

TEST(Gecomprimeerd, HeaderPreviewOfASplitSetReadsOnIntoItsParts)
{
    const std::string xml = fixture::payrollXml("00002", 50);
    const std::string bytes = gecomprimeerd(xml);
    fixture::TempMap map;
    ASSERT_EQ(LeesGecomprimeerdeKop(map.schrijf("heel.xsc", bytes), 400), 0);
    const std::string heel = gKoptekst;
    // A first part with the header and a few stream bytes, an empty part, then the rest.
    const std::string eerste = fixture::schrijfDelen(map, "f.xs", bytes, {90, 90, 200});
    EXPECT_EQ(LeesGecomprimeerdeKop(eerste, 400), 0);
    EXPECT_EQ(gKoptekst, heel);
    // Parts that are missing end the start where they begin; what came before still shows.
    std::filesystem::remove(map.bestand("f.xs3"));
    EXPECT_EQ(LeesGecomprimeerdeKop(eerste, 400), 0);
    EXPECT_FALSE(gKoptekst.empty());
    EXPECT_EQ(gKoptekst, xml.substr(0, gKoptekst.size()));
    EXPECT_LT(gKoptekst.size(), heel.size());
    // A file whose name does not end in "0" is read alone, whatever lies beside it.
    map.schrijf("g.xs1", bytes.substr(90));
    EXPECT_EQ(LeesGecomprimeerdeKop(map.schrijf("g.xsc", bytes.substr(0, 90)), 400), 0);
    EXPECT_LT(gKoptekst.size(), heel.size());
}

// Runs in the death test's child: 0 when the preview of a small file succeeds whatever byte
// count it is given, with little memory to spare.
int voorbeeldMetGeheugengrens(const std::string& pad, const std::string& verwacht)
{
    const rlim_t grens = huidigAdresruimte() + (256L << 20);
    const rlimit limiet{grens, grens};
    ::setrlimit(RLIMIT_AS, &limiet);
    return LeesGecomprimeerdeKop(pad, INT_MAX) == 0 && gKoptekst == verwacht ? 0 : 1;
}

TEST(Gecomprimeerd, HeaderPreviewTakesNoMoreRoomThanTheFileNeeds)
{
    if (kMetAsan)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
    const std::string xml = fixture::payrollXml("00002", 3);
    fixture::TempMap map;
    const std::string pad = map.schrijf("f.xsc", gecomprimeerd(xml));
    EXPECT_EXIT(std::_Exit(voorbeeldMetGeheugengrens(pad, xml.substr(0, xml.size() - 1))), ::testing::ExitedWithCode(0), "");
}

} // namespace

namespace {

// A file cut anywhere inside its message root never loads as if it were complete.
TEST(AfgebrokenInvoer, EveryCutInsideTheRootFails)
{
    const std::string xml = fixture::payrollXml("00002", 2);
    const std::size_t begin = xml.find("<Message>") + std::string("<Message>").size();
    const std::size_t einde = xml.find("</Message>") + std::string("</Message>").size() - 1;
    fixture::TempMap map;
    const std::string doel = map.schrijf("doel.db", "");
    for (std::size_t knip = begin; knip < einde; ++knip) {
        const std::string bron = map.schrijf("kort.xas", xml.substr(0, knip));
        EXPECT_EQ(VerwerkLoonXml(bron, doel, false, nullptr), kLeesUitzondering) << knip;
    }
    // A compressed file cut anywhere but in its last bytes (the end of the last block and the
    // checksum, not needed once the promised size is there) lacks part of the text.
    const std::string bytes = gecomprimeerd(xml);
    for (std::size_t knip = 76; knip < bytes.size() - 8; ++knip) {
        const std::string bron = map.schrijf("kort.xsc", bytes.substr(0, knip));
        EXPECT_EQ(VerwerkLoonXml(bron, doel, true, nullptr), kLeesUitzondering) << knip;
    }
}

} // namespace
