// The shared text decoder: encodings by declaration, the guess without one, and chunks cut
// at every offset giving the same text as one piece.
#include "TextDecoder.h"

#include <gtest/gtest.h>

namespace {

const std::string kEuroUtf8 = "\xE2\x82\xAC";
const std::string kEAcuteUtf8 = "\xC3\xA9";

TEST(TextDecoder, EncodingFromDeclaration)
{
    const std::pair<const char*, TextEncoding> gevallen[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", TextEncoding::Utf8},
        {"<?xml version='1.0' encoding='iso-8859-1'?>", TextEncoding::Latin1},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"Windows-1252\"?>", TextEncoding::Windows1252},
        {"  \r\n<?xml encoding = \"cp1252\" ?>", TextEncoding::Windows1252},
        {"<?xml version=\"1.0\"?><a encoding=\"UTF-8\"/>", TextEncoding::Auto},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", TextEncoding::Auto},
        {"<a/>", TextEncoding::Auto},
        {"", TextEncoding::Auto},
        // The declaration ends at its first ">", also without "?".
        {"<?xml version=\"1.0\" encoding=\"UTF-8\">", TextEncoding::Utf8},
        {"<?xml version=\"1.0\"><a encoding=\"UTF-8\"/>", TextEncoding::Auto},
    };
    for (const auto& [head, encoding] : gevallen)
        EXPECT_EQ(encodingFromXmlDeclaration(head), encoding) << head;
    // Only the start of the input holds a declaration.
    EXPECT_EQ(encodingFromXmlDeclaration("<?xml " + std::string(5000, ' ') + "encoding=\"UTF-8\"?>"),
              TextEncoding::Auto);
}

TEST(TextDecoder, DecodesEachEncoding)
{
    EXPECT_EQ(TextDecoder::decodeAll("caf\xE9 \x80", TextEncoding::Windows1252), "caf" + kEAcuteUtf8 + " " + kEuroUtf8);
    EXPECT_EQ(TextDecoder::decodeAll("caf\xE9", TextEncoding::Latin1), "caf" + kEAcuteUtf8);
    EXPECT_EQ(TextDecoder::decodeAll("caf" + kEAcuteUtf8, TextEncoding::Utf8), "caf" + kEAcuteUtf8);
    // Declared UTF-8 with a stray 8-bit byte: the byte is kept as Windows-1252.
    EXPECT_EQ(TextDecoder::decodeAll("a\xE9z", TextEncoding::Utf8), "a" + kEAcuteUtf8 + "z");
    // The byte order mark is dropped.
    EXPECT_EQ(TextDecoder::decodeAll("\xEF\xBB\xBF" "abc", TextEncoding::Auto), "abc");
}

TEST(TextDecoder, GuessesWithoutDeclaration)
{
    TextDecoder utf8;
    std::string uit;
    utf8.decode("<a>" + kEAcuteUtf8 + "</a>", uit);
    EXPECT_EQ(uit, "");             // held back until the start of the input is complete
    utf8.finish(uit);
    EXPECT_EQ(utf8.encoding(), TextEncoding::Utf8);
    EXPECT_EQ(uit, "<a>" + kEAcuteUtf8 + "</a>");

    TextDecoder ansi;
    uit.clear();
    ansi.decode("<a>\xE9\xE8</a>", uit);
    ansi.finish(uit);
    EXPECT_EQ(ansi.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(uit, "<a>" + kEAcuteUtf8 + "\xC3\xA8</a>");

    // A declaration further than the first chunk still decides.
    TextDecoder latin;
    uit.clear();
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA9</a>"))
        latin.decode(std::string_view(&c, 1), uit);
    latin.finish(uit);
    EXPECT_EQ(latin.encoding(), TextEncoding::Latin1);
    EXPECT_EQ(uit, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\x83\xC2\xA9</a>");

    // The declaration wins over the bytes.
    EXPECT_EQ(TextDecoder::decodeAll("<?xml encoding=\"ISO-8859-1\"?>\xC3\xA9"),
              "<?xml encoding=\"ISO-8859-1\"?>\xC3\x83\xC2\xA9");
}

TEST(TextDecoder, ChunksCutAnywhereGiveTheSameText)
{
    const std::string invoer = "x" + kEuroUtf8 + "\xF0\x9F\x98\x80" + kEAcuteUtf8 + "y\xE9z" + kEuroUtf8;
    const std::string heel = TextDecoder::decodeAll(invoer, TextEncoding::Utf8);
    for (std::size_t knip = 0; knip <= invoer.size(); ++knip) {
        for (std::size_t knip2 = knip; knip2 <= invoer.size(); ++knip2) {
            TextDecoder decoder(TextEncoding::Utf8);
            std::string uit;
            decoder.decode(std::string_view(invoer).substr(0, knip), uit);
            decoder.decode(std::string_view(invoer).substr(knip, knip2 - knip), uit);
            decoder.decode(std::string_view(invoer).substr(knip2), uit);
            decoder.finish(uit);
            EXPECT_EQ(uit, heel) << knip << ' ' << knip2;
        }
    }
}

// A declaration without "?>" whose body names an encoding after the first 4 KB: the header
// preview (whole) and the payroll reader (chunks) once read it differently.
TEST(TextDecoder, UnendedDeclarationReadsTheSameWholeAndInChunks)
{
    const std::string invoer = "<?xml version=\"1.0\"\n<a>caf\xE9</a>" + std::string(5000, ' ')
                             + "<b encoding=\"UTF-8\">" + kEAcuteUtf8 + "</b>";
    const std::string heel = TextDecoder::decodeAll(invoer);
    for (const std::size_t stuk : {std::size_t{1}, std::size_t{17}, std::size_t{4096}, invoer.size()}) {
        TextDecoder decoder;
        std::string uit;
        for (std::size_t positie = 0; positie < invoer.size(); positie += stuk)
            decoder.decode(std::string_view(invoer).substr(positie, stuk), uit);
        decoder.finish(uit);
        EXPECT_EQ(decoder.encoding(), TextEncoding::Windows1252) << stuk;
        EXPECT_EQ(uit, heel) << stuk;
    }
    EXPECT_NE(heel.find("caf" + kEAcuteUtf8), std::string::npos);
}

TEST(TextDecoder, CharacterCutAtTheEndOfInput)
{
    TextDecoder decoder(TextEncoding::Utf8);
    std::string uit;
    decoder.decode("a\xE2\x82", uit);
    EXPECT_EQ(uit, "a");
    decoder.finish(uit);
    EXPECT_EQ(uit, "a\xC3\xA2\xE2\x80\x9A");   // the two bytes as Windows-1252

    TextDecoder afgeknipt(TextEncoding::Utf8);
    uit.clear();
    afgeknipt.decode("a\xE2\x82", uit);
    afgeknipt.finish(uit, false);
    EXPECT_EQ(uit, "a");
}

} // namespace
