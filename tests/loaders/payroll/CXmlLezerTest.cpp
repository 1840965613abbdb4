// The pull reader: the token stream of small inputs, read with read blocks of every size so
// that each token also crosses a block edge, and the conversions of a token's text.
#include "CXmlLezer.h"
#include "Fixture.h"

#include <gtest/gtest.h>

namespace {

// "type name [text]" per token, then "=result" for the call that ended the stream.
std::vector<std::string> tokens(const std::string& invoer, std::size_t blok)
{
    // Each call gets its own temporary folder, so the written file is gone once the token list is
    // returned.
    fixture::TempMap map;
    CXmlLezer lezer(blok);
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; a failed open still reads on and the comparison in the caller then fails.
    EXPECT_EQ(lezer.Open(map.schrijf("t.xml", invoer)), 0);
    std::vector<std::string> uit;
    // The cap of 100 tokens keeps a reader that never reports an end from hanging the test; every
    // table input yields far fewer tokens.
    for (int i = 0; i < 100; ++i) {
        const int token = lezer.VolgendeToken();
        // A result of zero or below ends the stream and is recorded as "=result", so the tables
        // also check which end code each input gives.
        if (token <= 0) {
            uit.push_back("=" + std::to_string(token));
            break;
        }
        // The leading number is the token kind; across these tests 1 is kWaardeElement, 3
        // kStartTag, 4 kEindTag, and the table expects 2 for an empty element.
        uit.push_back(std::to_string(token) + " " + lezer.TokenNaam() + " [" + lezer.Waarde() + "]");
    }
    return uit;
}

// One table row: a label for failure messages, the file content, and the lines tokens() should
// return for it.
struct TokenGeval {
    const char* omschrijving;
    std::string invoer;
    std::vector<std::string> verwacht;
};

// Used for texts and names whose expected form is their first CXmlLezer::kMaxTekst characters.
const std::string kTekst5k(5000, 'x');
// A text longer than a read block of 1000 bytes that is still kept whole.
const std::string kTekst1500(1500, 'x');

std::vector<TokenGeval> tokenGevallen()
{
    // In this table a stream that ends right after or inside a last tag gives -1, text after the
    // last tag gives 0, an unclosed start tag or comment gives -3, and an outer end tag cut before
    // its '>' gives -2. End tag names are never checked against their start tags.
    return {
        {"value element", "<a>x</a>", {"1 a [x]", "=-1"}},
        {"trailing line end", "<a>x</a>\n", {"1 a [x]", "=0"}},
        {"empty value", "<a></a>", {"1 a []", "=-1"}},
        {"start, value, end", "<a>x<b>y</b></a>", {"3 a [x]", "1 b [y]", "4 a []", "=-1"}},
        {"empty element", "<x/>", {"2 x []", "=-1"}},
        {"empty element with blank", "<x />", {"2 x []", "=-1"}},
        {"empty element with attribute", "<x a=\"1\"/><y>2</y>", {"2 x []", "1 y [2]", "=-1"}},
        {"attributes dropped", "<a b=\"1\" c='2'>t</a>", {"1 a [t]", "=-1"}},
        {"attribute on a new line", "<a\n b=\"1\">t</a>", {"1 a [t]", "=-1"}},
        {"end tag name not compared", "<a>t</b>", {"1 a [t]", "=-1"}},
        {"end tag kept whole", "<a><b>1</b></a x>", {"3 a []", "1 b [1]", "4 a x []", "=-1"}},
        {"declaration", "<?xml version=\"1.0\"?>\n<a>t</a>", {"1 a [t]", "=-1"}},
        {"processing instruction between", "<a><?pi x?><b>1</b></a>", {"3 a []", "1 b [1]", "4 a []", "=-1"}},
        {"comment between elements", "<a><b>1</b><!-- c <d> --><e>2</e></a>",
         {"3 a []", "1 b [1]", "1 e [2]", "4 a []", "=-1"}},
        {"comment before the root", "<!-- kop --><a>t</a>", {"1 a [t]", "=-1"}},
        {"comment inside a text", "<a>x<!-- c -->y</a>", {"1 a [x<!-- c -->y]", "=-1"}},
        {"blanks trimmed, line feed kept", "<a>  x y  </a><b>\n z</b>", {"1 a [x y]", "1 b [\n z]", "=-1"}},
        {"entities", "<a>&amp;&lt;&gt;&quot;&euro;&eacute;&aauml;&szlig;</a>",
         {"1 a [&<>\"\xE2\x82\xAC\xC3\xA9\xC3\xA4\xC3\x9F]", "=-1"}},
        {"entities decoded once", "<a>&amp;lt;&amp;euro;</a>", {"1 a [&lt;&euro;]", "=-1"}},
        {"unknown entities stay", "<a>&apos;&#233;&x</a>", {"1 a [&apos;&#233;&x]", "=-1"}},
        {"5 KB text keeps its start", "<a>" + kTekst5k + "</a>", {"1 a [" + kTekst5k.substr(0, CXmlLezer::kMaxTekst) + "]", "=-1"}},
        {"text kept whole up to the bound", "<a>" + kTekst5k.substr(0, CXmlLezer::kMaxTekst) + "</a>",
         {"1 a [" + kTekst5k.substr(0, CXmlLezer::kMaxTekst) + "]", "=-1"}},
        {"5 KB names keep their start", "<" + kTekst5k + " b='1'/><" + kTekst5k + ">t</a></" + kTekst5k + ">",
         {"2 " + kTekst5k.substr(0, CXmlLezer::kMaxTekst) + " []", "1 " + kTekst5k.substr(0, CXmlLezer::kMaxTekst) + " [t]",
          "4 " + kTekst5k.substr(0, CXmlLezer::kMaxTekst) + " []", "=-1"}},
        {"cut before a character that does not fit", "<a>" + std::string(CXmlLezer::kMaxTekst - 1, 'x') + "\xC3\xA9</a>",
         {"1 a [" + std::string(CXmlLezer::kMaxTekst - 1, 'x') + "]", "=-1"}},
        {"no tag at all", "zomaar tekst", {"=0"}},
        {"empty input", "", {"=-1"}},
        {"data ends behind a start tag", "<a>x", {"3 a []", "=-1"}},
        {"start tag without end", "<a>x</a><b", {"1 a [x]", "=-3"}},
        {"end tag without end", "<a><b>1</b></a", {"3 a []", "1 b [1]", "=-2"}},
        {"value whose end tag has no end", "<a>x</a", {"1 a [x]", "=-1"}},
        {"unterminated comment", "<a>x</a><!-- c", {"1 a [x]", "=-3"}},
        {"UTF-8 text", "<a>\xC3\xA9t\xC3\xA9</a>", {"1 a [\xC3\xA9t\xC3\xA9]", "=-1"}},
        {"Windows-1252 without declaration", "<a>\xE9t\xE9 \x80</a>", {"1 a [\xC3\xA9t\xC3\xA9 \xE2\x82\xAC]", "=-1"}},
        {"declared ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", {"1 a [\xC3\xA9]", "=-1"}},
    };
}

// Every case is read again with a fresh reader at six block sizes, and the token list must be the
// same each time.
TEST(CXmlLezer, TokenStreamTableAtEveryBlockSize)
{
    for (const auto& geval : tokenGevallen()) {
        // Blocks of 1, 2, 3 and 7 bytes put block edges inside nearly every name, value, entity
        // and multi-byte character.
        for (std::size_t blok : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{1000},
                                 CXmlLezer::kBlokGrootte}) {
            EXPECT_EQ(tokens(geval.invoer, blok), geval.verwacht) << geval.omschrijving << ", block " << blok;
        }
    }
}

TEST(CXmlLezer, TextLongerThanTheBlockCrossesItsEdge)
{
    // Texts longer than a block of 1000 bytes, starting at every offset of a block: kept whole
    // below the bound, cut to their start above it.
    for (const std::string& tekst : {kTekst1500, kTekst5k}) {
        const std::string verwacht = tekst.substr(0, CXmlLezer::kMaxTekst);
        // Prefixing 0 to 19 blanks moves where the 1000-byte block edges fall inside the long
        // text.
        for (std::size_t voor = 0; voor < 20; ++voor) {
            // The root element wraps the text, so the reader must also report the tokens around it
            // correctly after the long value.
            const std::string invoer = std::string(voor, ' ') + "<r><a>" + tekst + "</a><b>1</b></r>";
            EXPECT_EQ(tokens(invoer, 1000), (std::vector<std::string>{"3 r []", "1 a [" + verwacht + "]", "1 b [1]", "4 r []", "=-1"}))
                << voor;
        }
    }
}

TEST(CXmlLezer, MarkupPassedOverIsNotKept)
{
    // Long text between tags, a long comment and a long declaration, read in small blocks:
    // what is passed over stays out of memory, whatever its length.
    const std::string vulsel(200000, 'x');
    // Each filler is 200000 bytes: text outside any element, a comment body, a processing
    // instruction and a "<!" declaration.
    const std::string invoer = "<a>1</a>" + vulsel + "<!--" + vulsel + "--><?pi " + vulsel + "?><!x " + vulsel + "><b>2</b>";
    fixture::TempMap map;
    CXmlLezer lezer(1000);
    ASSERT_EQ(lezer.Open(map.schrijf("t.xml", invoer)), 0);
    // The first token is a, the second already b, so all four fillers were passed over inside one
    // call.
    ASSERT_EQ(lezer.VolgendeToken(), kWaardeElement);
    ASSERT_EQ(lezer.VolgendeToken(), kWaardeElement);
    EXPECT_EQ(lezer.Waarde(), "2");
    // The bound is a tenth of one filler, so keeping any single passed-over run would exceed it.
    EXPECT_LT(lezer.GehoudenTekst(), 20000u);
    EXPECT_EQ(lezer.VolgendeToken(), -1);
}

TEST(CXmlLezer, HostileTokensKeepMemoryBounded)
{
    // A 20 MB value, tag name, end tag and text in front of a first child, and a tag that
    // never closes: what the reader holds stays within a few read blocks and the kept start
    // of one token.
    const std::string groot(20 << 20, 'x');
    // The 20 MB (20 << 20 bytes) runs are, in order: a value, a tag name, text after "</b" inside
    // an end tag, text in front of d's first child, and a final tag that never closes.
    const std::string invoer = "<r><a>" + groot + "</a><" + groot + "><b>" + groot + "</b" + groot + "><d>" + groot
        + "<e>2</e></d><c>1</c><" + groot;
    fixture::TempMap map;
    CXmlLezer lezer;
    ASSERT_EQ(lezer.Open(map.schrijf("t.xml", invoer)), 0);
    // The huge tag name is expected back as its first kMaxTekst characters.
    const std::string begin = groot.substr(0, CXmlLezer::kMaxTekst);
    const std::size_t grens = 3 * CXmlLezer::kBlokGrootte + CXmlLezer::kMaxTekst;
    const std::vector<std::pair<int, std::string>> verwacht = {
        {kStartTag, "r"}, {kWaardeElement, "a"}, {kStartTag, begin}, {kWaardeElement, "b"},
        {kStartTag, "d"}, {kWaardeElement, "e"}, {kEindTag, "d"}, {kWaardeElement, "c"}};
    for (const auto& [soort, naam] : verwacht) {
        // Only the first 8 characters of the name go into the message, so a failure does not print
        // a name of kMaxTekst characters.
        ASSERT_EQ(lezer.VolgendeToken(), soort) << naam.substr(0, 8);
        EXPECT_EQ(lezer.Naam(), naam);
        EXPECT_LE(lezer.Waarde().size(), CXmlLezer::kMaxTekst);
        EXPECT_LT(lezer.GehoudenTekst(), grens) << naam.substr(0, 8);
    }
    // The unclosed final tag gives -3, as "start tag without end" does in the table.
    EXPECT_EQ(lezer.VolgendeToken(), -3);
    EXPECT_LT(lezer.GehoudenTekst(), grens);
}

// SlaOver on u must pass its nested v elements, including the empty x, and stop after u's own end
// tag, so k is read next.
TEST(CXmlLezer, SkipCountsDepthToItsOwnEndTag)
{
    fixture::TempMap map;
    for (std::size_t blok : {std::size_t{1}, std::size_t{5}, CXmlLezer::kBlokGrootte}) {
        CXmlLezer lezer(blok);
        ASSERT_EQ(lezer.Open(map.schrijf("s.xml", "<r><u>t<v><w>1</w><x/></v><v><y>2</y></v><z>3</z></u><k>4</k></r>")), 0);
        ASSERT_EQ(lezer.VolgendeToken(), kStartTag);
        ASSERT_EQ(lezer.VolgendeToken(), kStartTag);
        ASSERT_EQ(lezer.Naam(), "u");
        lezer.SlaOver();
        ASSERT_EQ(lezer.VolgendeToken(), kWaardeElement);
        EXPECT_EQ(lezer.Naam(), "k");
        // This end tag belongs to r.
        EXPECT_EQ(lezer.VolgendeToken(), kEindTag);
        // Skipping anything but a start tag does nothing.
        lezer.SlaOver();
        // Only r's end tag remained, so the stream is now over.
        EXPECT_EQ(lezer.VolgendeToken(), -1);
    }
}

// SlaOver on u reaches the end of the data before any end tag; the next call then reports -1
// instead of waiting or failing.
TEST(CXmlLezer, SkipStopsAtTheEndOfTheInput)
{
    fixture::TempMap map;
    CXmlLezer lezer;
    ASSERT_EQ(lezer.Open(map.schrijf("s.xml", "<r><u><v>1</v>")), 0);
    lezer.VolgendeToken();
    lezer.VolgendeToken();
    lezer.SlaOver();
    EXPECT_EQ(lezer.VolgendeToken(), -1);
}

TEST(CXmlLezer, Conversions)
{
    // Per text: the expected first character, integer and real value.
    struct Geval {
        const char* tekst;
        const char* eerste;
        int geheel;
        double reeel;
    };
    // An empty value gives a blank as its first character; integers and reals take the leading
    // digits only, and a comma ends the number, so "1,5" gives 1; a first character made of two
    // bytes comes back as both bytes.
    const Geval gevallen[] = {
        {"Nee", "N", 0, 0.0}, {"", " ", 0, 0.0}, {"12abc", "1", 12, 12.0}, {"1,5", "1", 1, 1.0},
        {"-3.25", "-", -3, -3.25}, {"\xC3\xA9X", "\xC3\xA9", 0, 0.0},
    };
    fixture::TempMap map;
    for (const auto& g : gevallen) {
        CXmlLezer lezer;
        ASSERT_EQ(lezer.Open(map.schrijf("c.xml", std::string("<a>") + g.tekst + "</a>")), 0);
        ASSERT_EQ(lezer.VolgendeToken(), kWaardeElement);
        EXPECT_EQ(lezer.EersteTeken(), g.eerste) << g.tekst;
        EXPECT_EQ(lezer.AlsGeheel(), g.geheel) << g.tekst;
        EXPECT_DOUBLE_EQ(lezer.AlsReeel(), g.reeel) << g.tekst;
    }
    CXmlLezer lezer;
    // The date is read year-month-day and printed day-month-year, with the month's leading zero
    // dropped.
    ASSERT_EQ(lezer.Open(map.schrijf("d.xml", "<a>2006-06-13</a>")), 0);
    lezer.VolgendeToken();
    EXPECT_EQ(lezer.AlsDatum().AlsTekst(), "13-6-2006");
}

TEST(CXmlLezer, OpenResults)
{
    fixture::TempMap map;
    CXmlLezer lezer;
    // A missing file and a folder both give -1, and the reader then reports -1 as if the stream
    // had ended.
    EXPECT_EQ(lezer.Open(map.bestand("ontbreekt.xml")), -1);
    EXPECT_EQ(lezer.Open(map.pad().string()), -1);      // a folder is no file
    EXPECT_EQ(lezer.VolgendeToken(), -1);
}

} // namespace
