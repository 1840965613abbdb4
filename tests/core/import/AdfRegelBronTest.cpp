// The flat file's line source on its own: lines that cross block ends, lines longer than the
// longest record, a CR LF split over two blocks, the line a file stops in, the memory a file
// without line ends costs, and sources that are no regular file.
#include "AdfRegelBron.h"

#include "ImportTestHulp.h"
#include "../../PiekGeheugen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include <sys/stat.h>

using namespace kpw;

namespace {

struct Regel {
    std::string tekst;
    bool afgekaptMetInhoud;
    bool operator==(const Regel&) const = default;
};

void PrintTo(const Regel& r, std::ostream* os)
{
    *os << '"' << r.tekst.substr(0, 20) << (r.tekst.size() > 20 ? "...\"(" + std::to_string(r.tekst.size()) + ")" : "\"")
        << (r.afgekaptMetInhoud ? " cut with content" : "");
}

class AdfRegelBronTest : public ::testing::Test {
protected:
    std::string schrijf(const std::string& naam, const std::string& inhoud)
    {
        const std::string pad = m_map.pad(naam);
        std::ofstream(pad, std::ios::binary) << inhoud;
        return pad;
    }

    std::vector<Regel> leesAlles(const std::string& pad)
    {
        std::vector<Regel> regels;
        AdfRegelBron bron;
        EXPECT_TRUE(bron.open(pad)) << bron.foutTekst();
        std::string_view regel;
        while (bron.volgende(regel))
            regels.push_back({std::string(regel), bron.afgekaptMetInhoud()});
        EXPECT_EQ(bron.foutTekst(), "");
        return regels;
    }

    TijdelijkeMap m_map;
};

TEST_F(AdfRegelBronTest, LinesAreCutToTheLongestRecordWhereverTheyEnd)
{
    constexpr std::size_t blok = AdfRegelBron::kBlokGrootte;
    constexpr std::size_t limiet = AdfRegelBron::kRegelLimiet;
    const std::string vol(limiet, 'x');
    const std::string leeg(limiet, ' ');
    const struct {
        const char* naam;
        std::string inhoud;
        std::vector<Regel> regels;
    } gevallen[] = {
        {"three blocks without a line end", std::string(3 * blok + 7, 'x'), {{vol, true}}},
        {"long line then a short one", std::string(2 * blok, 'x') + "\r\nkort", {{vol, true}, {"kort", false}}},
        {"blanks beyond the record", leeg + std::string(blok, ' ') + "\t\nz", {{leeg, false}, {"z", false}}},
        {"one letter far beyond the record", leeg + std::string(blok + 3, ' ') + "Q\r\n", {{leeg, true}}},
        {"CR ends a block, LF starts the next", std::string(blok - 1, 'a') + "\r\nb\r\n", {{std::string(limiet, 'a'), true}, {"b", false}}},
        {"LF ends a block", std::string(blok - 1, 'a') + "\n" + "c", {{std::string(limiet, 'a'), true}, {"c", false}}},
        {"exactly the record", vol + "\n" + vol, {{vol, false}, {vol, false}}},
        {"empty lines and a lone CR", "\r\n\n\ra", {{"", false}, {"", false}, {"", false}, {"a", false}}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(leesAlles(schrijf("regels.adf", g.inhoud)), g.regels) << g.naam;

    // Every length from 0 to 19 with each kind of line end: a line end at every place in the
    // eight bytes the scan looks at together, and at every distance from the end of the file.
    std::string inhoud;
    std::vector<Regel> regels;
    const char* einden[] = {"\n", "\r\n", "\r"};      // a CR never followed by an empty line
    for (std::size_t lengte = 0; lengte < 20; ++lengte) {
        for (const char* einde : einden) {
            regels.push_back({std::string(lengte, 'a' + static_cast<char>(lengte)), false});
            inhoud += regels.back().tekst + einde;
        }
    }
    for (std::size_t staart = 0; staart < 20; ++staart) {
        std::vector<Regel> verwacht = regels;
        if (staart)
            verwacht.push_back({std::string(staart, 'z'), false});
        EXPECT_EQ(leesAlles(schrijf("regels.adf", inhoud + std::string(staart, 'z'))), verwacht) << staart;
    }
}

// Where the file stops after its last CR, wherever the blocks end: the line's number counts
// CRs, its length every byte since the last CR (a lone LF too, the LF of a CR LF not). A file
// that ends with a line end, or with nothing but blanks, tabs and LFs after its last CR, has none.
TEST_F(AdfRegelBronTest, TheLineTheFileStopsIn)
{
    constexpr std::size_t blok = AdfRegelBron::kBlokGrootte;
    using Plek = std::optional<std::pair<long, std::size_t>>;
    const struct {
        const char* naam;
        std::string inhoud;
        Plek plek;
    } gevallen[] = {
        {"no line end at all", "kop", std::pair(1L, std::size_t{3})},
        {"after a CR LF", "kop\r\nab\r\nxyz", std::pair(3L, std::size_t{3})},
        {"a lone LF inside the last line", "kop\rab\ncd", std::pair(2L, std::size_t{5})},
        {"the LF of a CR LF in the next block", std::string(blok - 1, 'a') + "\r\nxyz", std::pair(2L, std::size_t{3})},
        {"a last line across a block end", "kop\r" + std::string(blok, 'x'), std::pair(2L, blok)},
        {"ends with CR", "kop\r\nab\r", std::nullopt},
        {"ends with LF", "kop\r\nab\n", std::nullopt},
        {"blanks, tabs and LFs after the last CR", "kop\r\n \t\n  ", std::nullopt},
        {"a DOS end-of-file byte after the last CR LF", "kop\r\nab\r\n\x1a", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& g : gevallen) {
        AdfRegelBron bron;
        ASSERT_TRUE(bron.open(schrijf("einde.adf", g.inhoud)));
        std::string_view regel;
        while (bron.volgende(regel)) {
        }
        const auto onaf = bron.onafgemaakteRegel();
        EXPECT_EQ(onaf ? Plek(std::pair(onaf->regel, onaf->lengte)) : std::nullopt, g.plek) << g.naam;
    }
}

TEST_F(AdfRegelBronTest, AFileWithoutLineEndsCostsOneBlockOfMemory)
{
    const std::size_t grootte = 128 << 20;
    const std::string pad = m_map.pad("zonder-regeleinden.adf");
    {
        std::ofstream uit(pad, std::ios::binary);
        const std::string blok(1 << 20, 'x');
        for (std::size_t geschreven = 0; geschreven < grootte; geschreven += blok.size())
            uit << blok;
    }
    if (!zetPiekTerug())
        GTEST_SKIP() << "the peak memory of this process cannot be reset";
    const long voor = piekGeheugen();
    AdfRegelBron bron;
    ASSERT_TRUE(bron.open(pad));
    std::string_view regel;
    ASSERT_TRUE(bron.volgende(regel));
    EXPECT_EQ(regel.size(), AdfRegelBron::kRegelLimiet);
    EXPECT_FALSE(bron.volgende(regel));
    EXPECT_LT(piekGeheugen() - voor, 16 * 1024) << "kB more than before the read";
}

TEST_F(AdfRegelBronTest, RefusesWhatIsNoRegularFile)
{
    const std::string pijp = m_map.pad("pijp.adf");
    ASSERT_EQ(::mkfifo(pijp.c_str(), 0600), 0);
    for (const std::string& pad : {pijp, m_map.map(), std::string("/dev/zero"), m_map.pad("bestaat-niet.adf")}) {
        AdfRegelBron bron;
        EXPECT_FALSE(bron.open(pad)) << pad;
        EXPECT_EQ(bron.foutTekst().rfind("Het bestand " + pad + " kan niet geopend worden: ", 0), 0u) << bron.foutTekst();
        std::string_view regel;
        EXPECT_FALSE(bron.volgende(regel)) << pad;
    }
}

} // namespace
