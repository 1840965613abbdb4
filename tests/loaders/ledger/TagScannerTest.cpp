// The tag scanner on normalised text: element text with entities, CDATA and nested markup,
// passing over whole elements by depth, and markup that is no element.
#include "TagScanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tagscanner;

namespace {

// One TagInhoud case: the input starting at an element's start tag, the text the element should
// yield, and the text expected right behind its closing tag.
struct InhoudGeval {
    const char* tekst;
    const char* verwacht;
    const char* rest;   // what follows the element; nullptr when the text runs out
};

class TagInhoudTest : public ::testing::TestWithParam<InhoudGeval> {};

// TagInhoud takes a non-const char*, so each literal is first copied into a std::string and that
// buffer is passed.
TEST_P(TagInhoudTest, geeftTekstEnPositieAchterHetElement)
{
    const InhoudGeval& geval = GetParam();
    std::string buffer = geval.tekst;
    const Inhoud inhoud = TagInhoud(buffer.data());
    // For an element that never closes, only a null verder is required; the text it returned is
    // not checked.
    if (!geval.rest) {
        EXPECT_EQ(inhoud.verder, nullptr);
        return;
    }
    // ASSERT rather than EXPECT, so the string compare below never reads through a null pointer.
    ASSERT_NE(inhoud.verder, nullptr);
    EXPECT_EQ(inhoud.tekst, geval.verwacht);
    EXPECT_STREQ(inhoud.verder, geval.rest);
}

// The cases trace the rules. Blanks around the text are trimmed (" 12 " gives "12"). The five
// named entities and numeric references become UTF-8 of one to four bytes, while unknown or
// invalid references stay as written. Comments and processing instructions are dropped even when
// they hold "</a>". CDATA is kept verbatim without entity decoding. Text of child elements is left
// out, so "v<b>w<c/></b>z" gives "vz".
INSTANTIATE_TEST_SUITE_P(Gevallen, TagInhoudTest, ::testing::Values(
    InhoudGeval{"<a>1000</a>X", "1000", "X"},
    InhoudGeval{"<a> 12 </a>X", "12", "X"},
    InhoudGeval{"<a></a>X", "", "X"},
    InhoudGeval{"<a> </a>X", "", "X"},
    InhoudGeval{"<a/>X", "", "X"},
    InhoudGeval{"<a x=\"1\"/>X", "", "X"},
    InhoudGeval{"<a x=\"1\">v</a>X", "v", "X"},
    InhoudGeval{"<a>Meel &lt;bio&gt; &amp; &quot;x&quot; &apos;y&apos;</a>X", "Meel <bio> & \"x\" 'y'", "X"},
    InhoudGeval{"<a>&#65;&#x42;&#xe9;&#8364;&#x1F600;</a>X", "AB\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "X"},
    InhoudGeval{"<a>a &onbekend; &#xD800; &#; b</a>X", "a &onbekend; &#xD800; &#; b", "X"},
    InhoudGeval{"<a>x<!-- </a> --> y</a>X", "x y", "X"},
    InhoudGeval{"<a><?pi ?>v</a>X", "v", "X"},
    InhoudGeval{"<a><![CDATA[<b>&amp;</b>]]></a>X", "<b>&amp;</b>", "X"},
    InhoudGeval{"<a>v<b>w<c/></b>z</a>X", "vz", "X"},
    InhoudGeval{"<a>v", "", nullptr},
    InhoudGeval{"<a>v<b>w</b>", "", nullptr}));

struct OverslaGeval {
    const char* tekst;
    const char* rest;
};

class SlaElementOverTest : public ::testing::TestWithParam<OverslaGeval> {};

// SlaElementOver must count depth: "<a><a>1</a></a>X" ends behind the second "</a>", not the
// first, and a "</a>" inside a comment, processing instruction or CDATA does not count. A lone
// closing tag is passed over by itself, and an element left open gives null.
TEST_P(SlaElementOverTest, eindigtAchterDeEigenSluittag)
{
    std::string buffer = GetParam().tekst;
    char* verder = SlaElementOver(buffer.data());
    if (!GetParam().rest) {
        EXPECT_EQ(verder, nullptr);
        return;
    }
    ASSERT_NE(verder, nullptr);
    EXPECT_STREQ(verder, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(Gevallen, SlaElementOverTest, ::testing::Values(
    OverslaGeval{"<a><b>1</b><c><d/><e x='2' /></c></a>X", "X"},
    OverslaGeval{"<a><a>1</a></a>X", "X"},
    OverslaGeval{"<a><!-- </a> --></a>X", "X"},
    OverslaGeval{"<a><?pi </a>?></a>X", "X"},
    OverslaGeval{"<a><![CDATA[</a>]]></a>X", "X"},
    OverslaGeval{"<a/>X", "X"},
    OverslaGeval{"</a>X", "X"},
    OverslaGeval{"<a><b>1</b>", nullptr}));

// Only a closing tag or a tag ending in "/>" counts, with blanks and attributes allowed before the
// slash; the slash inside the attribute value '1/2' does not make "<a x='1/2'>" empty.
TEST(TagScanner, herkentLegeEnSluittags)
{
    const struct {
        const char* tag;
        bool sluitOfLeeg;
    } gevallen[] = {
        {"<a/>", true}, {"<a />", true}, {"<a x='1'/>", true}, {"</a>", true},
        {"<a>", false}, {"<a x='1/2'>", false}, {"<!-- x -->", false}, {"a", false},
    };
    for (const auto& geval : gevallen)
        EXPECT_EQ(IsSluitOfLeegTag(geval.tag), geval.sluitOfLeeg) << geval.tag;
    // IsSluitTag is narrower and rejects an empty-element tag.
    EXPECT_TRUE(IsSluitTag("</a>"));
    EXPECT_FALSE(IsSluitTag("<a/>"));
}

// A closing tag's name keeps its slash, so a caller can tell "/line" from "line"; a tag without
// its '>' still yields its name.
TEST(TagScanner, tagNaamStoptBijBlankSlashOfEinde)
{
    EXPECT_EQ(TagNaam("<line x='1'>"), "line");
    EXPECT_EQ(TagNaam("</line>"), "/line");
    EXPECT_EQ(TagNaam("<fax/>"), "fax");
    EXPECT_EQ(TagNaam("<fax"), "fax");
    EXPECT_EQ(TagNaam(nullptr), "");
}

// The doctype's internal subset holds a '<' and the CDATA holds "<y>", yet VolgendeTag lands on
// "<b>"; a comment that never ends yields null rather than any tag inside it.
TEST(TagScanner, volgendeTagSlaatOpmaakZonderElementOver)
{
    std::string buffer = "tekst <!-- <x> --><?xml version='1.0'?><!doctype v [<!entity e 'f'>]>"
                         "<![CDATA[<y>]]><b>";
    EXPECT_STREQ(VolgendeTag(buffer.data()), "<b>");
    std::string sluit = "x</b>";
    EXPECT_STREQ(VolgendeTag(sluit.data()), "</b>");
    std::string niets = "x <!-- open";
    EXPECT_EQ(VolgendeTag(niets.data()), nullptr);
    EXPECT_EQ(VolgendeTag(nullptr), nullptr);
}

// ZoekTag matches the name as a prefix of an opening tag: "line" first hits "<lines>", and the
// closing "</line>" before it is passed. An empty name matches the first tag, but an empty buffer
// has none.
TEST(TagScanner, zoekTagIsEenVoorvoegselZoektocht)
{
    std::string buffer = "<x></line><lines><line>";
    EXPECT_STREQ(ZoekTag("line", buffer.data()), "<lines><line>");
    EXPECT_STREQ(ZoekTag("", buffer.data()), buffer.c_str());
    EXPECT_EQ(ZoekTag("journal", buffer.data()), nullptr);
    std::string leeg;
    EXPECT_EQ(ZoekTag("", leeg.data()), nullptr);
}

} // namespace
