// Reading a ledger XML file into the document model: normalisation, decoding, the element
// loop's handling of unknown, empty and repeated elements, and the field conversions.
#include "CXafDocument.h"
#include "CTekstNormalisatie.h"
#include "CXafTekst.h"
#include "LedgerTestDb.h"
#include "../../PiekGeheugen.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>

namespace {

// Keeps the read text next to the document parsed from it, in one heap object handed out by
// pointer, so the text stays in place and alive for as long as the document.
struct Geladen {
    CXafTekst tekst;
    CXafDocument document;
    CLaadResultaat resultaat;
    bool gevonden = false;
};

// Writes the XML to a temporary file, reads it back through CXafTekst, which normalises it, and
// parses from the start of that text; gevonden holds what Parse returned.
std::unique_ptr<Geladen> laad(const std::string& xml)
{
    TijdelijkeMap map;
    auto geladen = std::make_unique<Geladen>();
    const std::string pad = map.schrijf("t.xaf", xml);
    EXPECT_EQ(geladen->tekst.Lees(pad, geladen->resultaat), 0);
    geladen->gevonden = geladen->document.Parse(geladen->tekst.Begin(), geladen->resultaat);
    return geladen;
}

// Places the given content inside the one line of one transaction of one journal, under the
// vonkelier root.
std::string metRegel(const std::string& regelInhoud)
{
    return "<vonkelier><transactions><journal><transaction><line>" + regelInhoud
        + "</line></transaction></journal></transactions></vonkelier>";
}

// at() throws on a missing journal, transaction or line, so a document without them fails the test
// instead of reading past a vector.
const CXafLine& eersteRegel(const Geladen& g)
{
    return g.document.transactions.journal.at(0).transaction.at(0).line.at(0);
}

// Tag names match whatever their case, while element text keeps its capitals. Its tabs, CR-LF and
// double blanks collapse to single blanks and the ends are trimmed, so "  De\t\tGrote\r\nBakker  "
// gives "De Grote Bakker".
TEST(XafDocument, tagsInElkeSchrijfwijzeTekstBehoudtHoofdletters)
{
    auto g = laad("<?xml version=\"1.0\"?>\r\n<VONKELIER>\n\t<Header>\n\t\t<CompanyName>  De\t\tGrote\r\n"
                  "Bakker  </CompanyName>\n\t</Header>\n</VONKELIER>\n");
    ASSERT_TRUE(g->gevonden);
    EXPECT_EQ(g->document.header.companyName, "De Grote Bakker");
    EXPECT_EQ(g->resultaat.m_waarschuwingen, 0);
}

// Names of every length the compare takes in pieces (up to eight bytes, eight, more with an
// overlapping last piece, more than sixteen), written in any case, with a byte from 0x80 or
// a near miss of the same length: recognised or warned about by their name as written, the
// same in UTF-8 and in ISO-8859-1.
TEST(XafDocument, kindNamenInElkeSchrijfwijzeEnCodering)
{
    struct Geval {
        const char* naam;       // as written, in UTF-8
        bool herkend;
    };
    // Each near miss has the byte length of the name it resembles, so the length-based choice
    // below checks that same field, which must then stay unset.
    const Geval gevallen[] = {
        {"vat", true}, {"VAT", true}, {"vAt", true}, {"vab", false}, {"v\xC3\xA9t", false},
        {"recordid", true}, {"RecordID", true}, {"RECORDID", true}, {"recordix", false}, {"RECORDIX", false},
        {"description", true}, {"DESCRIPTION", true}, {"descriptioN", true}, {"dEsCrIpTiOn", true},
        {"descriptiom", false}, {"d\xC3\xA9scription", false}, {"DESCRIPTIO\xC3\x91", false},
        {"currencycreditamount", true}, {"CurrencyCreditAmount", true}, {"currencycreditamounT", true},
        {"currencycreditamouns", false}, {"Currency\xC3\xA7reditAmount", false},
    };
    // Each name carries "1" wherever it stands: a line field, the code of a vat element
    // of that name, or the amount of the line's currency element.
    const auto kind = [](const std::string& naam) {
        // Names of at most four bytes are the vat element and its near misses, and they get a
        // vatcode child; "v\xC3\xA9t" is four bytes, so it gets one too.
        const std::string inhoud = naam.size() <= 4 ? "<vatcode>1</vatcode>" : "1";
        return "<" + naam + ">" + inhoud + "</" + naam + ">";
    };
    // Folds each two-byte UTF-8 sequence led by 0xC2 or 0xC3 into one byte: 0xC3 0xA9 gives (0x03
    // << 6) | 0x29 = 0xE9. Other bytes pass unchanged, which is enough for the names above.
    const auto latin1 = [](const std::string& utf8) {
        std::string uit;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c >= 0xC2 && c <= 0xC3 && i + 1 < utf8.size())
                uit += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
            else
                uit += static_cast<char>(c);
        }
        return uit;
    };
    for (const bool iso : {false, true}) {
        for (const Geval& geval : gevallen) {
            SCOPED_TRACE(std::string(geval.naam) + (iso ? " ISO-8859-1" : " UTF-8"));
            const std::string naam = geval.naam;
            // Only the twenty-byte currency names and their twenty-one-byte near miss exceed
            // twelve bytes, so only they go inside a currency element.
            const bool inValuta = naam.size() > 12;
            const std::string regel = inValuta ? "<currency>" + kind(naam) + "</currency>" : kind(naam);
            const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"") + (iso ? "ISO-8859-1" : "UTF-8")
                + "\"?>" + metRegel(regel);
            auto g = laad(iso ? latin1(xml) : xml);
            ASSERT_TRUE(g->gevonden);
            const CXafLine& r = eersteRegel(*g);
            // The field is chosen by byte length: 3 is vat, 8 recordID, 11 description, and any
            // other length the currency credit amount. Names holding a two-byte sequence (4, 12 or
            // 21 bytes) land on a field that no element of theirs sets, so gelezen is false for
            // them, as herkend says.
            const bool gelezen = naam.size() == 3 ? r.vat.VatCode == "1"
                : naam.size() == 8                ? r.recordID == "1"
                : naam.size() == 11               ? r.description == "1"
                                                  : r.currency.currencyCreditAmount == 1.0;
            EXPECT_EQ(gelezen, geval.herkend);
            EXPECT_EQ(g->resultaat.m_waarschuwingen, geval.herkend ? 0 : 1);
            // An unknown name is warned about as written, in UTF-8 even when the file was
            // ISO-8859-1, followed by three blanks.
            EXPECT_EQ(g->resultaat.m_waarschuwingentekst, geval.herkend ? "" : naam + "   ");
        }
    }
}

TEST(XafDocument, onbekendElementMetKinderenWordtGeheelOvergeslagen)
{
    // Skipping only to the first closing tag inside the unknown element would end the
    // transaction early and lose both lines.
    auto g = laad("<vonkelier><transactions><journal><transaction><transactionID>T1</transactionID>"
                  "<extra><naam>x</naam><diep><line><recordID>9</recordID></line></diep></extra>"
                  "<line><recordID>1</recordID></line><line><recordID>2</recordID></line>"
                  "</transaction></journal></transactions></vonkelier>");
    ASSERT_TRUE(g->gevonden);
    const auto& transactie = g->document.transactions.journal.at(0).transaction.at(0);
    ASSERT_EQ(transactie.line.size(), 2u);
    EXPECT_EQ(transactie.line[0].recordID, "1");
    EXPECT_EQ(transactie.line[1].recordID, "2");
    // The unknown element gives one warning; the elements inside it add none.
    EXPECT_EQ(g->resultaat.m_waarschuwingen, 1);
    EXPECT_EQ(g->resultaat.m_waarschuwingentekst, "extra   ");
}

// All 250 unknown elements are counted, but the text keeps only the first hundred names, onbekend0
// to onbekend99, and then gives the 250 - 100 = 150 left over as a count.
TEST(XafDocument, waarschuwingstekstHoudtDeEersteNamenEnTeltDeRest)
{
    std::string xml = "<vonkelier><header>";
    for (int i = 0; i < 250; ++i)
        xml += "<onbekend" + std::to_string(i) + ">x</onbekend" + std::to_string(i) + ">";
    // The known element after the unknown ones is still read, so each of them was passed in full.
    auto g = laad(xml + "<companyName>A</companyName></header></vonkelier>");
    ASSERT_TRUE(g->gevonden);
    EXPECT_EQ(g->document.header.companyName, "A");
    EXPECT_EQ(g->resultaat.m_waarschuwingen, 250);
    const std::string& tekst = g->resultaat.m_waarschuwingentekst;
    EXPECT_EQ(tekst.rfind("onbekend0   onbekend1   ", 0), 0u);
    const std::string slot = "onbekend99   ... en nog 150 overgeslagen elementen";
    ASSERT_GE(tekst.size(), slot.size());
    EXPECT_EQ(tekst.substr(tekst.size() - slot.size()), slot);
}

// The child's text "maart" is left out and the element's own text around it is joined into "Huur
// april". recordID after it is still read, so the child did not end the description.
TEST(XafDocument, bekendTekstElementMetKinderenNeemtAlleenEigenTekst)
{
    auto g = laad(metRegel("<description>Huur <b>maart</b>april</description><recordID>7</recordID>"));
    ASSERT_TRUE(g->gevonden);
    EXPECT_EQ(eersteRegel(*g).description, "Huur april");
    EXPECT_EQ(eersteRegel(*g).recordID, "7");
}

// An empty element, written as "<x/>" or with attributes and blanks before the slash, leaves the
// earlier value "a" in place, and an unknown one is not warned about.
TEST(XafDocument, legeElementenLatenVeldOngemoeidZonderWaarschuwing)
{
    auto g = laad(metRegel("<description>a</description><description/><onbekend x=\"1\"/>"
                           "<description  y=\"2\" />"));
    ASSERT_TRUE(g->gevonden);
    EXPECT_EQ(eersteRegel(*g).description, "a");
    EXPECT_EQ(g->resultaat.m_waarschuwingen, 0);
}

// A second header fills in the same header: companyName is overwritten with B, while companyCity
// from the first stays X. A second generalLedger appends its accounts to the same list.
TEST(XafDocument, herhaaldeElementenOverschrijvenOfVoegenToe)
{
    auto g = laad("<vonkelier><header><companyName>A</companyName><companyCity>X</companyCity></header>"
                  "<header><companyName>B</companyName></header>"
                  "<generalLedger><ledgerAccount><accountID>1</accountID></ledgerAccount></generalLedger>"
                  "<generalLedger><ledgerAccount><accountID>2</accountID></ledgerAccount></generalLedger>"
                  "</vonkelier>");
    ASSERT_TRUE(g->gevonden);
    EXPECT_EQ(g->document.header.companyName, "B");
    EXPECT_EQ(g->document.header.companyCity, "X");
    ASSERT_EQ(g->document.generalLedger.ledgerAccount.size(), 2u);
    EXPECT_EQ(g->document.generalLedger.ledgerAccount[1].accountID, "2");
}

// The comment at line level hides a recordID 9, which must not be read. CDATA text is kept
// verbatim, "&" and "<Banket>" included, and a comment inside text is dropped.
TEST(XafDocument, commentaarEnCdataInElementen)
{
    auto g = laad(metRegel("<!-- <recordID>9</recordID> --><description><![CDATA[Brood & <Banket>]]></description>"
                           "<recordID>1<!-- x --></recordID>"));
    ASSERT_TRUE(g->gevonden);
    EXPECT_EQ(eersteRegel(*g).description, "Brood & <Banket>");
    EXPECT_EQ(eersteRegel(*g).recordID, "1");
}

// Amounts are read up to the first character that does not fit, so "1,50" gives 1. Text that is no
// number, out of range, inf, nan or empty gives 0.
TEST(XafDocument, omzettingVanGetallenEnDatums)
{
    const struct {
        const char* tekst;
        double bedrag;
    } bedragen[] = {
        {"12.345", 12.345}, {"1,50", 1.0}, {"-3.5", -3.5}, {"+2", 2.0}, {"abc", 0.0},
        {"1e999", 0.0}, {"-1e999", 0.0}, {"inf", 0.0}, {"nan", 0.0}, {"", 0.0},
    };
    for (const auto& geval : bedragen) {
        auto g = laad(metRegel(std::string("<debitAmount>") + geval.tekst + "</debitAmount>"));
        ASSERT_TRUE(g->gevonden);
        EXPECT_DOUBLE_EQ(eersteRegel(*g).debitAmount, geval.bedrag) << geval.tekst;
    }
    // Years skip leading blanks and stop at the first non-digit; a value beyond int is held at
    // INT_MAX, and a sign is kept.
    const struct {
        const char* tekst;
        int jaar;
    } jaren[] = {{"2004", 2004}, {" 2004x", 2004}, {"abc", 0}, {"99999999999", INT_MAX}, {"-7", -7}};
    for (const auto& geval : jaren) {
        auto g = laad(std::string("<vonkelier><header><fiscalYear>") + geval.tekst
                      + "</fiscalYear></header></vonkelier>");
        EXPECT_EQ(g->document.header.fiscalYear, geval.jaar) << geval.tekst;
    }
    // Dates are read as year-month-day only; day-month-year leaves the date empty.
    auto g = laad(metRegel("<effectiveDate>2023-03-10</effectiveDate>"));
    EXPECT_EQ(eersteRegel(*g).effectiveDate.AlsIso(), "2023-03-10");
    g = laad(metRegel("<effectiveDate>10-03-2023</effectiveDate>"));
    EXPECT_TRUE(eersteRegel(*g).effectiveDate.IsLeeg());
}

// A line without vat or currency elements keeps their empty code and zero amounts.
TEST(XafDocument, regelZonderBtwEnValuta)
{
    auto g = laad(metRegel("<recordID>1</recordID>"));
    const auto& regel = eersteRegel(*g);
    EXPECT_TRUE(regel.vat.VatCode.empty());
    EXPECT_EQ(regel.vat.VatAmount, 0.0);
    EXPECT_EQ(regel.currency.currencyDebitAmount, 0.0);
}

// Parse is true only once the root's closing tag is reached: an empty text, another root, or a
// root or header left open all give false.
TEST(XafDocument, zonderAfgeslotenWortelGeenDocument)
{
    for (const char* xml : {"", "<?xml version=\"1.0\"?><andere/>", "<vonkelier><header>",
                            "<vonkelier><header></header>", "<vonkelier><header><companyName>x</companyName>"}) {
        auto g = laad(xml);
        EXPECT_FALSE(g->gevonden) << xml;
    }
}

// With ISO-8859-1 declared, byte 0xE9 becomes two bytes of UTF-8 and 0x80 becomes three, as
// Windows-1252 reads it. Without a declaration a lone byte 0xFC is still converted, while text
// that already is valid UTF-8 is left as it is.
TEST(XafDocument, windows1252WordtUtf8)
{
    auto g = laad("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><vonkelier><header>"
                  "<companyName>Caf\xE9 \x80</companyName></header></vonkelier>");
    EXPECT_EQ(g->document.header.companyName, "Caf\xC3\xA9 \xE2\x82\xAC");
    g = laad("<vonkelier><header><companyName>M\xFCller</companyName></header></vonkelier>");
    EXPECT_EQ(g->document.header.companyName, "M\xC3\xBCller");
    g = laad("<vonkelier><header><companyName>M\xC3\xBCller</companyName></header></vonkelier>");
    EXPECT_EQ(g->document.header.companyName, "M\xC3\xBCller");
}

TEST(XafDocument, nulbyteBeeindigtDeTekst)
{
    // The length 41 keeps the NUL and the closing root tag behind it in the file. The text ends at
    // the NUL, so the root never closes.
    auto g = laad(std::string("<vonkelier><header></header>\0</vonkelier>", 41));
    EXPECT_FALSE(g->gevonden);
}

// For each file, the text read in blocks of 1 to 64 bytes must equal the text read with the
// default block size. So nothing the reader carries between blocks (a blank run, a tag, a CDATA
// section, the encoding) may depend on where a block ends.
TEST(XafTekst, blokgrenzenMakenGeenVerschil)
{
    TijdelijkeMap map;
    const std::string eigen = map.schrijf("b.xaf",
        "<?xml version=\"1.0\"?>\r\n<VONKELIER>\n\t  <A Attr='X'>  x \t\r\n y  </A>"
        "<![CDATA[ Hoofd  <B> ]]>  <C>M\xC3\xBCller &#xE9;</C>\n</VONKELIER>\n");
    // sizeof minus one drops the literal's own terminator but keeps the NUL inside it.
    const char nulTekst[] = "<vonkelier>\n <a>x</a>\0<b>y</b></vonkelier>";
    const std::string metNul = map.schrijf("n.xaf", std::string(nulTekst, sizeof nulTekst - 1));
    // Decoded in the same pass as it is normalised, CDATA inside a tag included.
    const std::string latin1 = map.schrijf("l.xaf",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<vonkelier><A>caf\xE9 \x80</A>"
        "<![CDATA[ X\xE9 ]]><B <![CDATA[Q]]>></B></vonkelier>");
    // Without a declaration the decoder decides on the first 4 KB, and the blocks behind them
    // are decoded by the normalisation.
    std::string zonderVerklaring = "<vonkelier>";
    // Grown past 6000 bytes, so part of the file lies beyond the first 4 KB.
    while (zonderVerklaring.size() < 6000)
        zonderVerklaring += "<A>\xE9t\xE9 <![CDATA[ \xC9 ]]></A>\n";
    const std::string onverklaard = map.schrijf("o.xaf", zonderVerklaring + "</vonkelier>");
    for (const std::string& pad : {eigen, metNul, latin1, onverklaard, fixture("tweedagboeken.xaf")}) {
        CLaadResultaat resultaat;
        CXafTekst geheel;
        ASSERT_EQ(geheel.Lees(pad, resultaat), 0);
        const std::string verwacht(geheel.Begin(), geheel.Lengte());
        for (std::size_t blok : {1, 2, 3, 5, 8, 9, 10, 64}) {
            CXafTekst inBlokken(blok);
            ASSERT_EQ(inBlokken.Lees(pad, resultaat), 0) << blok;
            EXPECT_EQ(std::string(inBlokken.Begin(), inBlokken.Lengte()), verwacht) << pad << " blocks of " << blok;
        }
    }
    // The exact text: blank runs collapse to one blank, inside CDATA too, names keep their case,
    // and character references such as "&#xE9;" stay as written for the parse to decode.
    CLaadResultaat resultaat;
    CXafTekst tekst;
    ASSERT_EQ(tekst.Lees(eigen, resultaat), 0);
    EXPECT_EQ(std::string(tekst.Begin(), tekst.Lengte()),
              "<?xml version=\"1.0\"?> <VONKELIER> <A Attr='X'> x y </A><![CDATA[ Hoofd <B> ]]> "
              "<C>M\xC3\xBCller &#xE9;</C> </VONKELIER> ");
    // Reading stops at the NUL, and everything behind it is dropped.
    ASSERT_EQ(tekst.Lees(metNul, resultaat), 0);
    EXPECT_EQ(std::string(tekst.Begin(), tekst.Lengte()), "<vonkelier> <a>x</a>");
    // The 8-bit bytes are converted everywhere, inside CDATA and also inside a CDATA section that
    // stands within a tag.
    ASSERT_EQ(tekst.Lees(latin1, resultaat), 0);
    EXPECT_EQ(std::string(tekst.Begin(), tekst.Lengte()),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?> <vonkelier><A>caf\xC3\xA9 \xE2\x82\xAC</A>"
              "<![CDATA[ X\xC3\xA9 ]]><B <![CDATA[Q]]>></B></vonkelier>");
    // The start of the undeclared file comes out with each 0xE9 and 0xC9 byte as two bytes of
    // UTF-8.
    ASSERT_EQ(tekst.Lees(onverklaard, resultaat), 0);
    const std::string begin = "<vonkelier><A>\xC3\xA9t\xC3\xA9 <![CDATA[ \xC3\x89 ]]></A> <A>";
    EXPECT_EQ(std::string(tekst.Begin(), begin.size()), begin);
}

// The text normalised in pieces of the given size, with or without the byte shuffle.
std::pair<std::string, long long> genormaliseerd(const std::string& invoer, std::size_t stuk, bool achtBits,
                                                 bool metSchuiven)
{
    // The buffer gets kMaxGroei bytes per input byte plus kUitloop and one more, the room Verwerk
    // may use. Each call goes on from the pointer the previous call returned, and Verschil is
    // returned too, so the comparisons cover it.
    CTekstNormalisatie normalisatie(metSchuiven);
    std::string tekst(invoer.size() * CTekstNormalisatie::kMaxGroei + CTekstNormalisatie::kUitloop + 1, '\0');
    char* uit = tekst.data();
    for (std::size_t i = 0; i < invoer.size(); i += stuk)
        uit = normalisatie.Verwerk(std::string_view(invoer).substr(i, stuk), tekst.data(), uit, achtBits);
    tekst.resize(static_cast<std::size_t>(uit - tekst.data()));
    return {tekst, normalisatie.Verschil()};
}

TEST(CTekstNormalisatie, metEnZonderBytesSchuivenDezelfdeTekst)
{
    // Runs of blanks of every length across every block boundary, capitals inside and outside
    // tags, brackets that take turns and brackets that do not.
    std::string invoer;
    const char* stukken[] = {"<Line>", "  ", "Tekst", "\t\r\n ", "</LINE>", " ", ">", "<<A>", "x  y", "\n",
                             "<b \t/>", "ABC", "\r\n        ", "<!-- C  -->", "&amp;"};
    // A fixed seed and a linear congruential step give the same pseudo-random mix of pieces, plus
    // 0 to 18 extra blanks, on every run.
    unsigned staat = 7;
    for (int i = 0; i < 3000; ++i) {
        staat = staat * 1103515245u + 12345u;
        invoer += stukken[(staat >> 16) % std::size(stukken)];
        invoer.append((staat >> 8) % 19, ' ');
    }
    for (const bool achtBits : {false, true}) {
        // The reference is normalised one byte at a time without the shuffle and must hold no
        // double blank. Pieces of 17, 100 and the whole input must give the same text and
        // Verschil, with the shuffle and without.
        const auto verwacht = genormaliseerd(invoer, 1, achtBits, false);
        EXPECT_EQ(verwacht.first.find("  "), std::string::npos);
        for (const std::size_t stuk : {std::size_t{17}, std::size_t{100}, invoer.size()}) {
            EXPECT_EQ(genormaliseerd(invoer, stuk, achtBits, false), verwacht) << stuk;
            EXPECT_EQ(genormaliseerd(invoer, stuk, achtBits, true), verwacht) << stuk;
        }
    }
    // Blank runs between and after elements shrink to one blank, with tags and capitals unchanged.
    EXPECT_EQ(genormaliseerd("<A B='C'>   X\t\tY   </A>  \n <B>Z</B>       ", 100, false, true).first,
              "<A B='C'> X Y </A> <B>Z</B> ");
}

TEST(CTekstNormalisatie, achtBitsRijenVanElkeLengteEnWatErNaKomt)
{
    // Runs of Latin-1 letters of every length up to past two blocks of sixteen, ended by a
    // plain byte, a blank, a tag, a Windows-1252 byte below 0xA0 or the piece's end: decoded
    // a byte at a time (never sixteen at once) as a whole piece.
    const char letters[] = {'\xA0', '\xBF', '\xC0', '\xE9', '\xFF'};
    const char* const achter[] = {"x", " ", "<a>", "\x80", "\x9F\xE9", ""};
    std::string invoer;
    // Each length from 1 to 40 is followed once by each of the six endings; the letters cycle by
    // (lengte + i) % 5, so runs start at different letters.
    for (std::size_t lengte = 1; lengte <= 40; ++lengte) {
        for (const char* na : achter) {
            for (std::size_t i = 0; i < lengte; ++i)
                invoer += letters[(lengte + i) % std::size(letters)];
            invoer += na;
        }
    }
    // The byte-at-a-time reference without the shuffle must equal every larger piece with it.
    const auto verwacht = genormaliseerd(invoer, 1, true, false);
    for (const std::size_t stuk : {std::size_t{23}, std::size_t{100}, invoer.size()})
        EXPECT_EQ(genormaliseerd(invoer, stuk, true, true), verwacht) << stuk;
    // Seventeen bytes 0xE9, one past a block of sixteen, each become two bytes; then 0x80 becomes
    // three bytes and the 'a' stays.
    EXPECT_EQ(genormaliseerd(std::string(17, '\xE9') + "\x80" "a", 100, true, true).first,
              [] {
                  std::string t;
                  for (int i = 0; i < 17; ++i)
                      t += "\xC3\xA9";
                  return t + "\xE2\x82\xAC" "a";
              }());
}

TEST(CTekstNormalisatie, eenAchtBitsStukStoptAanZijnEinde)
{
    // Runs of 8-bit letters that fill the piece to its end, sixteen at a time or not: the byte
    // behind the piece (an accented letter too) is never read.
    for (const std::size_t lengte : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{32}, std::size_t{33}}) {
        // bytes holds one 0xE9 more than the piece passed. If that byte were read, the output
        // would hold one two-byte pair more than verwacht.
        const std::string bytes(lengte + 1, '\xE9');
        CTekstNormalisatie normalisatie;
        std::string tekst(lengte * CTekstNormalisatie::kMaxGroei + CTekstNormalisatie::kUitloop + 1, '\0');
        char* einde = normalisatie.Verwerk(std::string_view(bytes).substr(0, lengte), tekst.data(), tekst.data(), true);
        std::string verwacht;
        for (std::size_t i = 0; i < lengte; ++i)
            verwacht += "\xC3\xA9";
        EXPECT_EQ(std::string(tekst.data(), einde), verwacht) << lengte;
    }
}

TEST(XafTekst, eenAchtBitsBestandDatGroeitStaatEenKeerInHetGeheugen)
{
    // An ISO-8859-1 file in which a quarter of the bytes grow into two bytes of UTF-8: the text
    // outgrows any room reserved for UTF-8 alone, and a text that moves while it grows holds
    // two copies at once.
    const std::size_t grootte = 48 << 20;
    TijdelijkeMap map;
    const std::string pad = map.pad("latin1.xaf");
    {
        std::ofstream uit(pad, std::ios::binary);
        uit << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><vonkelier><header><companyName>";
        std::string blok;
        // Each block is 131072 repeats of an eight-byte run in which two bytes are 8-bit: exactly
        // 1 MiB, 48 blocks in all, with a quarter of the bytes growing.
        while (blok.size() < (1 << 20))
            blok += "d\xE9j\xE0 vu ";
        for (std::size_t geschreven = 0; geschreven < grootte; geschreven += blok.size())
            uit << blok;
        uit << "</companyName></header></vonkelier>";
    }
    if (!zetPiekTerug())
        GTEST_SKIP() << "the peak memory of this process cannot be reset";
    const long voor = piekGeheugen();
    CLaadResultaat resultaat;
    CXafTekst tekst;
    ASSERT_EQ(tekst.Lees(pad, resultaat), 0);
    // With a quarter of the bytes doubled, the text is about 1.25 times the file, above the 1.2
    // checked here.
    EXPECT_GT(tekst.Lengte(), grootte + grootte / 5);
    // The limit is 1.5 times the file in kB plus 8 MB of slack: 73728 + 8192 = 81920 kB. That is
    // below the roughly 108 MB that the file and its grown text would need as two copies.
    const long grensKb = static_cast<long>((grootte + grootte / 2) >> 10) + 8 * 1024;
    EXPECT_LT(piekGeheugen() - voor, grensKb) << "kB more than before the read";
}

TEST(XafDocument, eenHeleLadingHoudtTekstEnDocumentNooitTegelijkEnLeestDezelfdeVelden)
{
    // A compact file, whose document weighs over half its text. Used up by the parse, the text
    // goes back behind it while the document grows, so the document never comes on top of the
    // whole text; every field must still read as it does from a text parsed in place.
    TijdelijkeMap map;
    const std::string pad = map.pad("compact.xaf");
    // 400000 lines in transactions of four, with a vat element on every third line and a two-byte
    // character and two entities in each description.
    const int regels = 400000;
    {
        std::ofstream uit(pad, std::ios::binary);
        uit << "<vonkelier><header><companyName>A &amp; B</companyName></header><transactions><journal>"
               "<journalID>MEM</journalID>";
        for (int i = 0; i < regels; ++i) {
            if (i % 4 == 0)
                uit << (i ? "</transaction>" : "") << "<transaction><transactionID>T" << i
                    << "</transactionID><period>" << i % 12 + 1 << "</period>";
            uit << "<line><recordID>" << i << "</recordID><accountID>" << 1000 + i % 300
                << "</accountID><custSupID>D" << i % 400 << "</custSupID><documentID>MEM-" << i / 4
                << "</documentID><effectiveDate>2023-05-17</effectiveDate><description>Boeking " << i
                << " caf\xC3\xA9 &lt;" << i % 7 << "&gt; regel debet</description><debitAmount>" << i
                << ".25</debitAmount>" << (i % 3 ? "" : "<vat><vatCode>H</vatCode><vatAmount>1.5</vatAmount></vat>")
                << "</line>";
        }
        uit << "</transaction></journal></transactions></vonkelier>";
    }
    CLaadResultaat resultaat;
    CXafTekst tekst;
    ASSERT_EQ(tekst.Lees(pad, resultaat), 0);
    const std::size_t tekstLengte = tekst.Lengte();
    // A copy of the text is parsed in place as the reference, leaving tekst whole for
    // ParseEnVerbruik.
    std::string inPlaats(tekst.Begin(), tekstLengte);
    CXafDocument verwacht;
    ASSERT_TRUE(verwacht.Parse(inPlaats.data(), resultaat));

    if (!zetPiekTerug())
        GTEST_SKIP() << "the peak memory of this process cannot be reset";
    const long voor = piekGeheugen();
    CXafDocument document;
    ASSERT_TRUE(document.ParseEnVerbruik(tekst, resultaat));
    // ParseEnVerbruik must raise the peak by less than a quarter of the text's size in kB, so the
    // document cannot sit on top of the whole text.
    EXPECT_LT(piekGeheugen() - voor, static_cast<long>(tekstLengte >> 10) / 4) << "kB more than before the parse";

    EXPECT_EQ(document.header.companyName, "A & B");
    const auto& dagboek = document.transactions.journal.at(0);
    const auto& verwachtDagboek = verwacht.transactions.journal.at(0);
    EXPECT_EQ(dagboek.journalID, "MEM");
    ASSERT_EQ(dagboek.transaction.size(), verwachtDagboek.transaction.size());
    int gelijk = 0;
    for (std::size_t t = 0; t < dagboek.transaction.size(); ++t) {
        const auto& a = dagboek.transaction[t];
        const auto& b = verwachtDagboek.transaction[t];
        ASSERT_EQ(a.line.size(), b.line.size()) << t;
        // The reference document's fields are compared through view() against the fields of the
        // document built by ParseEnVerbruik.
        EXPECT_EQ(a.transactionID, b.transactionID.view());
        EXPECT_EQ(a.period, b.period.view());
        for (std::size_t r = 0; r < a.line.size(); ++r) {
            const CXafLine& x = a.line[r];
            const CXafLine& y = b.line[r];
            gelijk += x.recordID == y.recordID.view() && x.accountID == y.accountID.view()
                && x.custSupID == y.custSupID.view() && x.documentID == y.documentID.view()
                && x.description == y.description.view() && x.vat.VatCode == y.vat.VatCode.view()
                && x.effectiveDate == y.effectiveDate && x.debitAmount == y.debitAmount
                && x.vat.VatAmount == y.vat.VatAmount;
        }
    }
    // Each of the 400000 lines must match field for field.
    EXPECT_EQ(gelijk, regels);
    const CXafLine& laatste = dagboek.transaction.back().line.back();
    // The last line is number 399999; 399999 % 7 = 5, and the entities decode to "<5>".
    EXPECT_EQ(laatste.description, "Boeking 399999 caf\xC3\xA9 <5> regel debet");
}

// A line's free texts are written into columns of at most 50 characters, so the document keeps
// no more of them, in a text parsed in place and in one used up by a whole load alike. A
// character is never cut, and a character reference counts as the one character it stands for.
TEST(XafDocument, vrijeTekstenVanEenRegelTotWatEenTabelBewaart)
{
    // Fifty characters, alternately 'a' and a two-byte character, make 75 bytes; langer adds a
    // reference as a fifty-first character and then "bc".
    std::string vijftig;
    for (int i = 0; i < 50; ++i)
        vijftig += i % 2 ? "\xC3\xA9" : "a";
    const std::string langer = vijftig + "&#233;bc";
    const std::string xml = metRegel("<description>" + langer + "</description><costDesc>" + langer
        + "</costDesc><productDesc>" + vijftig + "</productDesc><projectDesc>kort</projectDesc>"
        "<documentID>" + langer + "</documentID>");
    auto inPlaats = laad(xml);
    ASSERT_TRUE(inPlaats->gevonden);
    TijdelijkeMap map;
    CXafTekst tekst;
    CLaadResultaat resultaat;
    ASSERT_EQ(tekst.Lees(map.schrijf("t.xaf", xml), resultaat), 0);
    CXafDocument verbruikt;
    ASSERT_TRUE(verbruikt.ParseEnVerbruik(tekst, resultaat));
    const CXafLine& uitVerbruikt = verbruikt.transactions.journal.at(0).transaction.at(0).line.at(0);
    // In both documents the free texts stop after 50 characters, dropping the reference and "bc";
    // a text of exactly 50 characters and a short one are kept whole.
    for (const CXafLine* regel : {&eersteRegel(*inPlaats), &uitVerbruikt}) {
        EXPECT_EQ(regel->description, vijftig);
        EXPECT_EQ(regel->costDesc, vijftig);
        EXPECT_EQ(regel->productDesc, vijftig);
        EXPECT_EQ(regel->projectDesc, "kort");
        // A code is looked up and compared whole.
        EXPECT_EQ(regel->documentID, vijftig + "\xC3\xA9" "bc");
    }
}

TEST(XafDocument, afgebrokenTekstIsNooitEenDocument)
{
    CXafTekst tekst;
    CLaadResultaat resultaat;
    // Every prefix of the fixture's text, from empty to whole, is parsed; only a prefix that
    // reaches past the root's closing tag may give a document.
    ASSERT_EQ(tekst.Lees(fixture("tweedagboeken.xaf"), resultaat), 0);
    const std::string volledig(tekst.Begin(), tekst.Lengte());
    const std::string sluitTag = "</Vonkelier>";      // as the fixture writes it
    ASSERT_NE(volledig.rfind(sluitTag), std::string::npos);
    const std::size_t einde = volledig.rfind(sluitTag) + sluitTag.size();
    for (std::size_t lengte = 0; lengte <= volledig.size(); ++lengte) {
        std::string deel = volledig.substr(0, lengte);
        CXafDocument document;
        EXPECT_EQ(document.Parse(deel.data(), resultaat), lengte >= einde) << lengte;
    }
}

} // namespace
