// The payroll message model: what each tag becomes, tags in any case, repeated and unknown
// elements, and elements without content.
#include "LeesBericht.h"

#include <gtest/gtest.h>

namespace {

using fixture::payrollXml;
using fixture::vervang;

// The fixture must fill every part of the model without a warning; the global warning count and
// text are read after leesBericht returns.
TEST(CXasBericht, FixtureFillsTheWholeModel)
{
    CXasBericht b;
    leesBericht(payrollXml("00002", 2), b);
    EXPECT_EQ(b.bralg.brcd, "LH010");
    EXPECT_EQ(b.bralg.vnrbrcd, "00002");
    // AlsTekst writes day-month-year without leading zeros.
    EXPECT_EQ(b.bralg.aandataud.AlsTekst(), "1-2-2006");
    EXPECT_EQ(b.bralg.aandatbr.AlsTekst(), "2-2-2006");        // eight digits
    EXPECT_EQ(b.bralg.bljr, 2006);
    EXPECT_DOUBLE_EQ(b.bralg.totlngldlnhfg, 1000.25);
    EXPECT_EQ(b.inhpl.nm, "Bakkerij De Korenschoof");
    EXPECT_EQ(b.inhpl.stradrnl.huisnr, 12);
    ASSERT_EQ(b.inhpl.lnadm.lncmp.size(), 1u);
    EXPECT_EQ(b.inhpl.lnadm.lncmp[0].wzblcd, "T");
    ASSERT_EQ(b.wrknmr.size(), 2u);
    const CXasWerknemer& w = b.wrknmr[1];
    EXPECT_EQ(w.sofinr, "100000002");
    EXPECT_EQ(w.gebdat, "19700315");
    EXPECT_EQ(w.gesl, 1);
    ASSERT_EQ(w.stradrnl.size(), 1u);
    ASSERT_EQ(w.stradrbl.size(), 1u);
    EXPECT_EQ(w.stradrbl[0].landnm, "Belgie");
    ASSERT_EQ(w.legbew.size(), 1u);
    ASSERT_EQ(w.inkvrhvst.size(), 1u);
    ASSERT_EQ(w.inkvrhvst[0].lntdvk.size(), 1u);
    const CXasLoontijdvak& t = w.inkvrhvst[0].lntdvk[0];
    EXPECT_EQ(t.prdnr, 1);
    EXPECT_EQ(t.inkvrhvar.enddatgbrauto.AlsTekst(), "31-12-2006");
    EXPECT_EQ(t.inkvrhvar.lbtbsrtcd, 1);
    EXPECT_EQ(t.inkvrhvar.lbtbtvcd, 2);
    EXPECT_EQ(t.inkvrhvar.lbtbklcd, 3);
    EXPECT_EQ(t.inkvrhvar.lbtbspcd, 4);
    EXPECT_EQ(t.inkvrhvar.srtvakbncd, "01");
    EXPECT_EQ(t.urnreg.size(), 1u);
    EXPECT_EQ(t.lnprlncmp.size(), 1u);
    ASSERT_EQ(t.grprln.size(), 1u);
    EXPECT_EQ(t.grprln[0].idgrprln, "WW");
    EXPECT_EQ(gWaarschuwingen, 0);
    EXPECT_EQ(gWaarschuwingentekst, "");
}

TEST(CXasBericht, TagsMatchInAnyCase)
{
    CXasBericht b;
    leesBericht("<MESSAGE><BrAlg><BRCD>x</BRCD><aandatbr>2006-03-04</aandatbr></BrAlg></MESSAGE>", b);
    EXPECT_EQ(b.bralg.brcd, "x");
    EXPECT_EQ(b.bralg.aandatbr.AlsTekst(), "4-3-2006");
}

TEST(CXasBericht, ValueConversions)
{
    struct Geval {
        const char* gesl;
        const char* indwao;         // null: the element is absent
        const char* ingdat;
        int geslWaarde;
        const char* indwaoWaarde;
        const char* datum;
    };
    // gesl is a number, so "M" gives 0 and 65537 gives 65537 - 65536 = 1. indwao keeps only its
    // first character, so "Ja" gives "J". ingdat accepts yyyymmdd and yyyy-mm-dd, and any other
    // form gives 0-0-0.
    const Geval gevallen[] = {
        {"2", "Ja", "20060105", 2, "J", "5-1-2006"},
        {"M", "", "05-01-2006", 0, " ", "0-0-0"},        // day-month-year is no date
        {"65537", nullptr, "2006-01-05", 1, "0", "5-1-2006"},   // low 16 bits; absent indicator "0"
    };
    for (const auto& g : gevallen) {
        const std::string indwao = g.indwao ? std::string("<indwao>") + g.indwao + "</indwao>" : std::string();
        CXasBericht b;
        leesBericht(std::string("<Message><wrknmr><gesl>") + g.gesl + "</gesl><inkvrhvst><ingdat>" + g.ingdat
                        + "</ingdat><lntdvk><inkvrhvar>" + indwao + "</inkvrhvar></lntdvk></inkvrhvst></wrknmr></Message>",
                    b);
        ASSERT_EQ(b.wrknmr.size(), 1u) << g.gesl;
        EXPECT_EQ(b.wrknmr[0].gesl, g.geslWaarde) << g.gesl;
        ASSERT_EQ(b.wrknmr[0].inkvrhvst.size(), 1u);
        EXPECT_EQ(b.wrknmr[0].inkvrhvst[0].ingdat.AlsTekst(), g.datum) << g.ingdat;
        EXPECT_EQ(b.wrknmr[0].inkvrhvst[0].lntdvk.at(0).inkvrhvar.indwao, g.indwaoWaarde) << g.gesl;
    }
}

// Single elements merge. The second bralg overwrites brcd but leaves bljr at 2005, and the second
// stradrnl of inhpl overwrites pc but keeps huisnr 1. Repeatable elements append: the employee's
// two addresses, and the second message's employee.
TEST(CXasBericht, RepeatedElementsOverwriteOrAppend)
{
    CXasBericht b;
    leesBericht("<Message><bralg><brcd>A</brcd><bljr>2005</bljr></bralg><bralg><brcd>B</brcd></bralg>"
                "<inhpl><stradrnl><pc>1111AA</pc><huisnr>1</huisnr></stradrnl><stradrnl><pc>2222BB</pc></stradrnl></inhpl>"
                "<wrknmr><sofinr>1</sofinr><stradrnl><pc>X</pc></stradrnl><stradrnl><pc>Y</pc></stradrnl></wrknmr>"
                "</Message><Message><wrknmr><sofinr>2</sofinr></wrknmr></Message>",
                b);
    EXPECT_EQ(b.bralg.brcd, "B");
    EXPECT_EQ(b.bralg.bljr, 2005);
    EXPECT_EQ(b.inhpl.stradrnl.pc, "2222BB");
    EXPECT_EQ(b.inhpl.stradrnl.huisnr, 1);
    ASSERT_EQ(b.wrknmr.size(), 2u);      // a second message appends its employees
    ASSERT_EQ(b.wrknmr[0].stradrnl.size(), 2u);
    EXPECT_EQ(b.wrknmr[0].stradrnl[1].pc, "Y");
    EXPECT_EQ(b.wrknmr[1].sofinr, "2");
}

// Three warnings, each made of the name, " - ", the element's own text before its first child with
// entities decoded, and three blanks: xyz, then extra keeping its newline, then the textless
// employee under inhpl. The nested message is passed without a warning, and its employee is not
// added.
TEST(CXasBericht, UnknownElementsBecomeWarnings)
{
    CXasBericht b;
    leesBericht("<Message><bralg><xyz>a &amp; b</xyz><brcd>A</brcd></bralg>"
                "<extra>kop\n<q><r>1</r></q><s>2</s></extra>"
                "<inhpl><nm>N</nm><wrknmr><sofinr>9</sofinr></wrknmr><twdlnm>T</twdlnm></inhpl>"
                "<message><wrknmr><sofinr>8</sofinr></wrknmr></message>"
                "<wrknmr><sofinr>1</sofinr></wrknmr></Message>",
                b);
    EXPECT_EQ(gWaarschuwingen, 3);
    EXPECT_EQ(gWaarschuwingentekst, "xyz - a & b   extra - kop\n   wrknmr -    ");
    // The skipped elements took their whole content with them; parsing went on behind them.
    EXPECT_EQ(b.bralg.brcd, "A");
    EXPECT_EQ(b.inhpl.twdlnm, "T");
    ASSERT_EQ(b.wrknmr.size(), 1u);
    EXPECT_EQ(b.wrknmr[0].sofinr, "1");
}

// Each warning keeps only kMaxTekst characters of the element's text, and after the first hundred
// entries the remaining 1000 - 100 = 900 are only counted, so the text stays under a hundred
// entries' length.
TEST(CXasBericht, WarningTextKeepsTheFirstEntriesAndCountsTheRest)
{
    // Thousands of unknown elements, each with a long text: the text stays bounded.
    const std::string lang(5000, 'w');
    std::string xml = "<Message><bralg>";
    for (int i = 0; i < 1000; ++i)
        xml += "<x" + std::to_string(i) + ">" + lang + "</x" + std::to_string(i) + ">";
    xml += "<brcd>A</brcd></bralg></Message>";
    CXasBericht b;
    leesBericht(xml, b);
    EXPECT_EQ(gWaarschuwingen, 1000);
    const std::string eerste = "x0 - " + lang.substr(0, CXmlLezer::kMaxTekst) + "   ";
    EXPECT_EQ(gWaarschuwingentekst.substr(0, eerste.size()), eerste);
    const std::string slot = "x99 - " + lang.substr(0, CXmlLezer::kMaxTekst) + "   ... en nog 900 overgeslagen elementen";
    ASSERT_GE(gWaarschuwingentekst.size(), slot.size());
    EXPECT_EQ(gWaarschuwingentekst.substr(gWaarschuwingentekst.size() - slot.size()), slot);
    EXPECT_LT(gWaarschuwingentekst.size(), 100 * (CXmlLezer::kMaxTekst + 16) + 64);
    EXPECT_EQ(b.bralg.brcd, "A");
}

// An empty element, written as "<x/>" or as an open and close tag, still adds an entry to its list
// and does not swallow the siblings behind it. So sofinr, the second employee and nm after lnadm
// are all read.
TEST(CXasBericht, ElementsWithoutContentReadNoSiblings)
{
    CXasBericht b;
    leesBericht("<Message><wrknmr><legbew/><stradrnl></stradrnl><sofinr>1</sofinr><legbew><nrlegb>N</nrlegb></legbew></wrknmr>"
                "<wrknmr><sofinr>2</sofinr></wrknmr><inhpl><lnadm/><nm>X</nm></inhpl></Message>",
                b);
    ASSERT_EQ(b.wrknmr.size(), 2u);
    EXPECT_EQ(b.wrknmr[0].sofinr, "1");
    ASSERT_EQ(b.wrknmr[0].legbew.size(), 2u);
    EXPECT_EQ(b.wrknmr[0].legbew[1].nrlegb, "N");
    EXPECT_EQ(b.wrknmr[0].stradrnl.size(), 1u);
    EXPECT_EQ(b.inhpl.nm, "X");
}

} // namespace
