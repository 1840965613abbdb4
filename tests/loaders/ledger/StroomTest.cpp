// The load through a window over the file against the parse of the whole text: for every text
// and window size the writer is handed the same rows in the same order, with the same result
// texts, and a text whose parts come in another order is left to the whole parse.
#include "CXafDocument.h"
#include "CXafSchrijver.h"
#include "CXafStroom.h"
#include "CXafTekst.h"
#include "CXafVenster.h"
#include "LedgerTestDb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Writes down every call and the fields it is given.
class Opname : public CXafSchrijver {
public:
    std::ostringstream uit;

protected:
    void schrijfBegin(CXafDocument& d) override
    {
        const CXafHeader& h = d.header;
        uit << "begin " << h.companyID << '|' << h.companyName << '|' << h.fiscalYear << '|' << h.startDate.AlsIso()
            << '\n';
        for (const auto& r : d.generalLedger.ledgerAccount)
            uit << "rekening " << r.accountID << '|' << r.accountDesc << '\n';
        for (const auto& r : d.customersSuppliers.customerSupplier)
            uit << "relatie " << r.custSupID << '|' << r.companyName << '|' << r.streetAddress.city << '\n';
    }
    void schrijfRegel(const CXafJournal& j, const CXafTransaction& t, CXafLine& r) override
    {
        uit << "regel " << j.journalID << '|' << t.transactionID << '|' << t.description << '|' << t.period << '|'
            << t.transactionDate.AlsIso() << '|' << t.sourceID << '|' << r.recordID << '|' << r.accountID << '|'
            << r.custSupID << '|' << r.documentID << '|' << r.effectiveDate.AlsIso() << '|' << r.description << '|'
            << r.debitAmount << '|' << r.creditAmount << '|' << r.costDesc << '|' << r.productDesc << '|'
            << r.projectDesc << '|' << r.vat.VatCode << '|' << r.vat.VatAmount << '|' << r.currency.currencyCode
            << '|' << r.currency.currencyDebitAmount << '\n';
    }
    void schrijfDagboek(std::size_t plaats) override { uit << "einde dagboek " << plaats << '\n'; }
    void schrijfSlot(CXafDocument& d) override
    {
        const auto& dagboeken = d.transactions.journal;
        for (std::size_t i = 0; i < dagboeken.size(); ++i)
            uit << "dagboek " << i << '|' << dagboeken[i].journalID << '|' << dagboeken[i].description << '|'
                << dagboeken[i].type << '\n';
        uit << "slot " << d.transactions.numberEntries << '|' << d.transactions.totalDebit << '|'
            << d.transactions.totalCredit << '\n';
    }
    void stop() override {}
};

struct Uitkomst {
    bool gevonden = false;
    std::string opname;
    std::string waarschuwingen;
    std::string onbekend;
    long long verschil = 0;

    bool operator==(const Uitkomst&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Uitkomst& u)
{
    return o << "gevonden " << u.gevonden << ", verschil " << u.verschil << "\n" << u.opname << "waarschuwingen: "
             << u.waarschuwingen << "\nonbekend: " << u.onbekend;
}

Uitkomst heel(const std::string& pad)
{
    Uitkomst u;
    CXafTekst tekst;
    CLaadResultaat resultaat;
    if (tekst.Lees(pad, resultaat) == kXafHakenOngelijk)
        u.verschil = resultaat.m_fouten;
    CXafDocument document;
    Opname opname;
    u.gevonden = u.verschil == 0 && document.ParseEnVerbruik(tekst, resultaat);
    if (u.gevonden)
        SchrijfDocument(document, opname);
    u.opname = opname.uit.str();
    u.waarschuwingen = resultaat.m_waarschuwingentekst;
    u.onbekend = resultaat.m_onbekend.Tekst();
    return u;
}

Uitkomst perVenster(const std::string& pad, std::size_t venster, std::size_t blok)
{
    Uitkomst u;
    CXafVenster v(venster, blok);
    EXPECT_EQ(v.Open(pad), 0);
    CXafDocument document;
    Opname opname;
    CLaadResultaat resultaat;
    CXafStroom stroom(v, document, opname, resultaat);
    u.gevonden = stroom.Parse();
    v.LeesUit();
    u.verschil = v.Verschil();
    if (u.verschil != 0) {
        // The whole read refuses such a text before any parse.
        u.gevonden = false;
        return u;
    }
    // What a failed load wrote is rolled back.
    if (u.gevonden) {
        opname.Slot(document);
        u.opname = opname.uit.str();
    }
    u.waarschuwingen = resultaat.m_waarschuwingentekst;
    u.onbekend = resultaat.m_onbekend.Tekst();
    return u;
}

// Whether the parse through a window gives the file up, to be read whole.
bool laatHetAanDeHeleTekst(const std::string& pad)
{
    try {
        (void)perVenster(pad, CXafVenster::kGrootte, CXafInvoer::kBlokGrootte);
    } catch (const CXafStroom::NietPerVenster&) {
        return true;
    }
    return false;
}

std::string regel(int n, const std::string& extra = "")
{
    return "<line><recordID>" + std::to_string(n) + "</recordID><accountID>" + std::to_string(1000 + n % 3)
        + "</accountID><custSupID>R" + std::to_string(n % 2) + "</custSupID><description>Regel " + std::to_string(n)
        + " caf\xC3\xA9 &amp; &#8364; <![CDATA[<ruw>]]></description><debitAmount>" + std::to_string(n) + ".125"
        + "</debitAmount><creditAmount>0</creditAmount><vat><vatCode>H</vatCode><vatAmount>2.1</vatAmount></vat>"
        + extra + "</line>\r\n    ";
}

std::string transactie(int n, int regels)
{
    std::string t = "<transaction>\n  <transactionID>T" + std::to_string(n) + "</transactionID><description>  Boeking\t\t"
        + std::to_string(n) + "  </description><period>" + std::to_string(n % 12 + 1)
        + "</period><transactionDate>2023-03-10</transactionDate><!-- <line>weg</line> -->";
    for (int i = 0; i < regels; ++i)
        t += regel(n * 10 + i, i == 1 ? "<vreemd><x>1</x></vreemd>" : "");
    return t + "</transaction>";
}

const std::string kKop = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- voor de wortel -->\n"
                         "<vonkelier xmlns=\"urn:x\">\n<header><companyID>C1</companyID><companyName>De &lt;Bakker&gt;"
                         "</companyName><fiscalYear>2023</fiscalYear><startDate>2023-01-01</startDate></header>"
                         "<generalLedger><ledgerAccount><accountID>1000</accountID><accountDesc>Kas</accountDesc>"
                         "</ledgerAccount><ledgerAccount><accountID>1001</accountID></ledgerAccount><onbekendRek/>"
                         "<rekeningVreemd>x</rekeningVreemd></generalLedger>"
                         "<customersSuppliers><customerSupplier><custSupID>R0</custSupID><companyName>Klant"
                         "</companyName><streetAddress><city>Utrecht</city></streetAddress></customerSupplier>"
                         "</customersSuppliers>";

std::string dagboek(const std::string& id, int eerste, int transacties)
{
    std::string d = "<journal><journalID>" + id + "</journalID><description>Dagboek " + id
        + "</description><type>M</type><dagboekVreemd>1</dagboekVreemd>";
    for (int i = 0; i < transacties; ++i)
        d += transactie(eerste + i, 1 + i % 3);
    return d + "</journal>";
}

std::string grootboek(int dagboeken, int transacties)
{
    std::string x = kKop + "<transactions><numberEntries>7</numberEntries><totalDebit>12.5</totalDebit>";
    for (int i = 0; i < dagboeken; ++i)
        x += dagboek(i == 1 ? "" : "D" + std::to_string(i), i * 100, transacties);
    return x + "<totalCredit>3</totalCredit><transactiesVreemd/><anders>y</anders></transactions>"
               "<naDeTransacties>z</naDeTransacties></vonkelier>\n<!-- achter de wortel -->";
}

} // namespace

// Windows from the smallest the reader takes (a few blocks of 16 bytes, so that every tag, text,
// reference, comment and CDATA section lies across a window's end somewhere) up to one that
// holds the whole text.
TEST(CXafStroom, elkeVenstergrootteGeeftDeRijenVanDeHeleTekst)
{
    const std::string groot = grootboek(3, 40);
    const std::string teksten[] = {
        groot,
        groot.substr(0, groot.size() / 2),                  // cut inside a transaction
        groot.substr(0, groot.find("</transactions>")),     // cut before the transactions end
        kKop + "</vonkelier>",                                 // no transactions
        "<vonkelier/>",
        "<!-- <vonkelier> -->" + groot,                         // the root search reads comments too
        "<vonkelier></vonkelier>",
        "<?xml version=\"1.0\"?><andere><x/></andere>",
        "",
        "<vonkelier><transactions><journal><transaction><line><accountID>77</accountID></line>"
        "</transaction></journal></transactions></vonkelier>",
        "<vonkelier><header><companyName>x</companyName>",     // root not closed
        groot + "<",                                           // '<' and '>' unpaired
        std::string("<vonkelier><header></header>\0</vonkelier>", 41),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><vonkelier><header><companyName>Caf\xE9 \x80"
        "</companyName></header><transactions><journal><journalID>\xC9</journalID><transaction><line>"
        "<description>M\xFCller \xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9</description>"
        "</line></transaction></journal></transactions></vonkelier>",
        "<vonkelier><header><companyName>M\xFCller</companyName></header></vonkelier>",
    };
    const struct {
        std::size_t venster;
        std::size_t blok;
    } maten[] = {{1, 16}, {200, 16}, {1000, 64}, {4096, 1024}, {CXafVenster::kGrootte, CXafInvoer::kBlokGrootte}};
    TijdelijkeMap map;
    for (std::size_t i = 0; i < std::size(teksten); ++i) {
        const std::string pad = map.schrijf("t" + std::to_string(i) + ".xaf", teksten[i]);
        const Uitkomst verwacht = heel(pad);
        for (const auto& maat : maten) {
            SCOPED_TRACE("text " + std::to_string(i) + ", window " + std::to_string(maat.venster) + ", block "
                         + std::to_string(maat.blok));
            EXPECT_EQ(perVenster(pad, maat.venster, maat.blok), verwacht);
        }
    }
    // The large text gives rows, warnings and a journal without a code to compare.
    const Uitkomst geheel = heel(map.pad("t0.xaf"));
    EXPECT_TRUE(geheel.gevonden) << geheel;
    EXPECT_NE(geheel.opname.find("dagboek 1||"), std::string::npos);
    EXPECT_NE(geheel.waarschuwingen.find("vreemd"), std::string::npos);
}

// What a row already written would have to change is left to the parse of the whole text.
TEST(CXafStroom, delenNaDeEersteRegelsLatenHetAanDeHeleTekst)
{
    const std::string transacties = "<transactions><journal><journalID>D</journalID>" + transactie(1, 2)
        + "</journal></transactions>";
    const std::string teksten[] = {
        "<vonkelier>" + transacties + "<generalLedger><ledgerAccount><accountID>1001</accountID></ledgerAccount>"
        "</generalLedger></vonkelier>",
        "<vonkelier>" + transacties + "<customersSuppliers/><customersSuppliers><customerSupplier/>"
        "</customersSuppliers></vonkelier>",
        "<vonkelier>" + transacties + "<header><companyID>X</companyID></header></vonkelier>",
        "<vonkelier><transactions><journal>" + transactie(1, 1) + "<journalID>D</journalID></journal></transactions>"
        "</vonkelier>",
    };
    TijdelijkeMap map;
    for (const std::string& tekst : teksten)
        EXPECT_TRUE(laatHetAanDeHeleTekst(map.schrijf("t.xaf", tekst))) << tekst;
}

// Transactions far enough before the window's end are read without being passed over first: a
// text of many windows reads the same; one far longer than all before it, which the window's
// end cuts off, is left to the whole parse.
TEST(CXafStroom, transactiesVerVoorHetEindeZonderOvergaan)
{
    TijdelijkeMap map;
    const std::string groot = grootboek(2, 12000);
    ASSERT_GT(groot.size(), 2 * CXafVenster::kGrootte);
    const std::string pad = map.schrijf("groot.xaf", groot);
    EXPECT_EQ(perVenster(pad, CXafVenster::kGrootte, CXafInvoer::kBlokGrootte), heel(pad));

    std::string lang = kKop + "<transactions><journal><journalID>D</journalID>";
    for (int i = 0; i < 2000; ++i)
        lang += transactie(i, 1);
    lang += "<transaction><transactionID>L</transactionID>";
    for (int i = 0; i < 20000; ++i)
        lang += regel(i);
    lang += "</transaction></journal></transactions></vonkelier>";
    const std::string langPad = map.schrijf("lang.xaf", lang);
    ASSERT_TRUE(heel(langPad).gevonden);
    EXPECT_TRUE(laatHetAanDeHeleTekst(langPad));
}
