// Writing a synthetic ledger XML file, indented as exporting programs write them or compact.
#include "GrootboekGenerator.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <random>
#include <string_view>

namespace {

const char* const kDagboekCodes[GrootboekGenerator::kDagboeken] = {
    "VK", "IK", "KAS", "BNK1", "BNK2", "MEM", "LON", "AFS", "BTW", "BEG"};
const char* const kDagboekNamen[GrootboekGenerator::kDagboeken] = {
    "Verkoopboek", "Inkoopboek", "Kasboek", "Bank hoofdrekening", "Bank spaarrekening", "Memoriaal",
    "Lonen", "Afschrijvingen", "Btw-aangifte", "Beginbalans"};
const char* const kPlaatsen[] = {"Amsterdam", "Rotterdam", "Utrecht", "Den Haag", "Eindhoven", "Groningen"};
const char* const kStraten[] = {"Kerkstraat", "Dorpsstraat", "Stationsweg", "Industrieweg", "Molenlaan"};

// Buffered writing of the file with a few formatting helpers. Compact, it leaves out every
// line break and the blanks that begin a line.
class Uitvoer {
public:
    Uitvoer(std::FILE* bestand, bool compact) : m_bestand(bestand), m_compact(compact) { m_buffer.reserve(1 << 20); }
    // The destructor writes what is still buffered. Schrijf relies on this scope ending before it
    // flushes the stream and takes the file size.
    ~Uitvoer() { leeg(); }

    // Every helper below writes through here, so compact mode and the flush threshold apply to all
    // output.
    Uitvoer& operator<<(std::string_view tekst)
    {
        if (m_compact)
            voegCompactToe(tekst);
        else
            m_buffer.append(tekst);
        // Flushes only once the buffer passes 1 << 20 bytes, so one write may take it past that by
        // the length of its text.
        if (m_buffer.size() > (1 << 20))
            leeg();
        return *this;
    }

    // Pads the decimal digits with leading zeros up to breedte: getal(7, 2) gives "07", while
    // getal(123456, 2) writes all six digits unpadded.
    Uitvoer& getal(long long waarde, int breedte = 0)
    {
        char tekst[24];
        // 24 characters hold any long long with its sign, so to_chars always fits here and its
        // error code is ignored.
        auto [einde, fout] = std::to_chars(tekst, tekst + sizeof tekst, waarde);
        (void)fout;
        for (int n = static_cast<int>(einde - tekst); n < breedte; ++n)
            *this << "0";
        return *this << std::string_view(tekst, einde - tekst);
    }

    // Splits cents into units and a two-digit fraction: 123456 gives "1234.56" and 5 gives "0.05".
    Uitvoer& bedrag(long long centen)
    {
        getal(centen / 100) << ".";
        return getal(centen % 100, 2);
    }

    // The year is fixed. Month and day are zero-padded, so datum(3, 7) gives "2023-03-07".
    Uitvoer& datum(int maand, int dag)
    {
        *this << "2023-";
        getal(maand, 2) << "-";
        return getal(dag, 2);
    }

    // Returns *this so calls can be chained. In compact mode the indentation and the closing
    // newline are removed on the way into the buffer.
    Uitvoer& element(std::string_view inspringing, std::string_view naam, std::string_view waarde)
    {
        return *this << inspringing << "<" << naam << ">" << waarde << "</" << naam << ">\n";
    }

    // Write errors are not checked here; they stay flagged on the stream for the ferror in
    // Schrijf.
    void leeg()
    {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_bestand);
        m_buffer.clear();
    }

private:
    // Skips each newline and every space that follows it until another character appears, so only
    // a line's leading blanks are dropped and spaces inside values stay. m_regelBegin carries over
    // between calls, because a line's indentation and its content arrive in separate pieces.
    void voegCompactToe(std::string_view tekst)
    {
        for (const char c : tekst) {
            if (c == '\n')
                m_regelBegin = true;
            else if (!(m_regelBegin && c == ' ')) {
                m_regelBegin = false;
                m_buffer += c;
            }
        }
    }

    std::FILE* m_bestand;
    bool m_compact;
    bool m_regelBegin = false;
    std::string m_buffer;
};

// Codes step by 31 from 100, zero-padded to four digits: i = 0 gives "0100", i = 3 gives "0193".
std::string rekeningCode(int i)
{
    char tekst[16];
    std::snprintf(tekst, sizeof tekst, "%04d", 100 + i * 31);
    return tekst;
}

// Odd i get prefix C and even i get D, matching the type schrijfRelaties writes for them: i = 7
// gives "C00007".
std::string relatieCode(int i)
{
    char tekst[16];
    std::snprintf(tekst, sizeof tekst, "%c%05d", i % 2 ? 'C' : 'D', i);
    return tekst;
}

// Only the XML declaration depends on the encoding. The header's values are the same for every
// file.
void schrijfHeader(Uitvoer& uit, bool latin1)
{
    uit << (latin1 ? "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
        << "<vonkelier xmlns=\"urn:vonkelier:grootboek\">\n  <header>\n";
    uit.element("    ", "vonkelierVersion", "VESPO2.00.00").element("    ", "companyID", "27182818")
        .element("    ", "taxRegistrationNr", "NL818284590B01")
        .element("    ", "companyName", "Groothandel Het Anker B.V.")
        .element("    ", "companyAddress", "Havenweg 12").element("    ", "companyCity", "Rotterdam")
        .element("    ", "companyPostalCode", "3011 AB").element("    ", "fiscalYear", "2023")
        .element("    ", "startDate", "2023-01-01").element("    ", "endDate", "2023-12-31")
        .element("    ", "currencyCode", "EUR").element("    ", "dateCreated", "2024-02-01")
        .element("    ", "productID", "Boekhouder").element("    ", "productVersion", "12.4");
    uit << "  </header>\n";
}

void schrijfGrootboek(Uitvoer& uit)
{
    uit << "  <generalLedger>\n    <taxonomy>RGS 3.5</taxonomy>\n";
    for (int i = 0; i < GrootboekGenerator::kRekeningen; ++i) {
        const std::string code = rekeningCode(i);
        uit << "    <ledgerAccount>\n";
        uit.element("      ", "accountID", code);
        uit << "      <accountDesc>Grootboekrekening " << code << "</accountDesc>\n";
        // Accounts with index below 150 are balance accounts and the rest are profit and loss.
        uit.element("      ", "accountType", i < 150 ? "Balans" : "Winst en verlies");
        uit << "      <leadCode>L";
        // Every 20 consecutive accounts share a lead code: i = 45 gives L2.
        uit.getal(i / 20) << "</leadCode>\n      <leadDescription>Rubriek ";
        uit.getal(i / 20) << "</leadDescription>\n    </ledgerAccount>\n";
    }
    uit << "  </generalLedger>\n";
}

void schrijfRelaties(Uitvoer& uit)
{
    uit << "  <customersSuppliers>\n";
    for (int i = 0; i < GrootboekGenerator::kRelaties; ++i) {
        // The place is used for both the street and the postal address. It cycles through the six
        // entries of kPlaatsen.
        const char* plaats = kPlaatsen[i % 6];
        uit << "    <customerSupplier>\n";
        uit.element("      ", "custSupID", relatieCode(i));
        uit.element("      ", "type", i % 2 ? "Crediteur" : "Debiteur");
        uit << "      <companyName>Relatie " << relatieCode(i) << " B.V.</companyName>\n";
        uit.element("      ", "contact", "Afdeling administratie").element("      ", "telephone", "010-1234567");
        uit.element("      ", "eMail", "administratie@relatie.example");
        uit << "      <streetAddress>\n";
        uit.element("        ", "streetname", kStraten[i % 5]);
        uit << "        <number>";
        uit.getal(1 + i % 120) << "</number>\n";
        uit.element("        ", "city", plaats).element("        ", "postalCode", "1234 AB")
            .element("        ", "country", "NL");
        uit << "      </streetAddress>\n      <postalAddress>\n        <address>Postbus ";
        uit.getal(100 + i) << "</address>\n";
        uit.element("        ", "city", plaats).element("        ", "postalCode", "1000 AA");
        uit << "      </postalAddress>\n    </customerSupplier>\n";
    }
    uit << "  </customersSuppliers>\n";
}

// Holds the generator and the running counters for the whole file. Record and transaction numbers
// therefore keep rising across journals, and the same seed reproduces the same file.
struct Teller {
    std::mt19937 toeval;
    GrootboekGenerator::Codering codering = GrootboekGenerator::Codering::Utf8;
    long regelNummer = 0;
    long transactieNummer = 0;

    // Both bounds are inclusive. Each call draws from the shared generator.
    int tussen(int laag, int hoog) { return std::uniform_int_distribution<int>(laag, hoog)(toeval); }
};

void schrijfRegel(Uitvoer& uit, Teller& t, const char* dagboek, long long centen, bool debet, int maand, int dag)
{
    ++t.regelNummer;
    uit << "        <line>\n          <recordID>";
    uit.getal(t.regelNummer) << "</recordID>\n";
    uit.element("          ", "accountID", rekeningCode(t.tussen(0, GrootboekGenerator::kRekeningen - 1)));
    // About half the lines name a relation.
    if (t.tussen(0, 1))
        uit.element("          ", "custSupID", relatieCode(t.tussen(0, GrootboekGenerator::kRelaties - 1)));
    uit << "          <documentID>" << dagboek << "-";
    // The documentID pads the transaction number to six digits; the transactionID writes it
    // unpadded.
    uit.getal(t.transactieNummer, 6) << "</documentID>\n          <effectiveDate>";
    uit.datum(maand, dag) << "</effectiveDate>\n          <description>Boeking ";
    uit.getal(t.transactieNummer) << " regel " << (debet ? "debet" : "credit");
    // Dense accents: decoded, the line grows by more than the read buffer's headroom.
    if (t.codering == GrootboekGenerator::Codering::Latin1) {
        // Fifty repetitions of four bytes add 200 bytes to each description. The Utf8Accenten
        // branch adds 400 bytes.
        for (int i = 0; i < 50; ++i)
            uit << "\xE9\xE9\xE8\xEB";
    } else if (t.codering == GrootboekGenerator::Codering::Utf8Accenten) {
        for (int i = 0; i < 50; ++i)
            uit << "\xC3\xA9\xC3\xA9\xC3\xA8\xC3\xAB";
    }
    uit << "</description>\n";
    uit << (debet ? "          <debitAmount>" : "          <creditAmount>");
    uit.bedrag(centen) << (debet ? "</debitAmount>\n" : "</creditAmount>\n");
    // About three lines in ten get a VAT block. Its amount is the share centen * 21 / 121,
    // truncated: 12100 cents gives 2100.
    if (t.tussen(0, 9) < 3) {
        uit << "          <vat>\n            <VatCode>H</VatCode>\n            <VatPercentage>21.00</VatPercentage>\n"
            << "            <VatAmount>";
        uit.bedrag(centen * 21 / 121) << "</VatAmount>\n          </vat>\n";
    }
    // About one line in twenty gets a currency block at 108/100 of the amount, truncated: 10000
    // cents gives 10800.
    if (t.tussen(0, 19) == 0) {
        uit << "          <currency>\n            <currencyCode>USD</currencyCode>\n";
        uit << (debet ? "            <currencyDebitAmount>" : "            <currencyCreditAmount>");
        uit.bedrag(centen * 108 / 100)
            << (debet ? "</currencyDebitAmount>\n" : "</currencyCreditAmount>\n") << "          </currency>\n";
    }
    uit << "        </line>\n";
}

// One transaction of n lines that balance: the last line takes the difference.
void schrijfTransactie(Uitvoer& uit, Teller& t, const char* dagboek, int regels)
{
    ++t.transactieNummer;
    const int maand = t.tussen(1, 12);
    const int dag = t.tussen(1, 28);
    uit << "      <transaction>\n        <transactionID>" << dagboek << "-";
    uit.getal(t.transactieNummer) << "</transactionID>\n        <description>Boeking ";
    uit.getal(t.transactieNummer) << "</description>\n        <period>";
    uit.getal(maand) << "</period>\n        <transactionDate>";
    uit.datum(maand, dag) << "</transactionDate>\n        <sourceID>ADM</sourceID>\n";
    long long saldo = 0;
    for (int i = 0; i < regels; ++i) {
        long long centen = 0;
        bool debet = true;
        // Every line but the last draws a random amount, and the first line is always debit. A
        // transaction of one line also draws, so nothing balances it.
        if (i + 1 < regels || regels == 1) {
            centen = t.tussen(100, 2500000);
            // Each output line's first and last pieces arrive in separate calls, so the buffer
            // collects them in memory and writes them to the file in large blocks.
            debet = i == 0 || t.tussen(0, 1);
        } else {
            // The last line takes the absolute balance on the opposite side. After a debit of 500
            // and a credit of 200, saldo is 300, so the last line is a credit of 300 and saldo
            // returns to 0. When the earlier lines already balance, it is a credit of 0.
            centen = saldo < 0 ? -saldo : saldo;
            debet = saldo < 0;
        }
        saldo += debet ? centen : -centen;
        schrijfRegel(uit, t, dagboek, centen, debet, maand, dag);
    }
    uit << "      </transaction>\n";
}

} // namespace

// Returns the bytes written, or -1 when the file cannot be opened or a write error is flagged.
long long GrootboekGenerator::Schrijf(const std::string& pad, long aantalRegels, Codering codering, Opmaak opmaak) const
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> bestand(std::fopen(pad.c_str(), "wb"), &std::fclose);
    if (!bestand)
        return -1;
    {
        // The scope ends before fflush, so the Uitvoer destructor has emptied its buffer when the
        // size is taken.
        Uitvoer uit(bestand.get(), opmaak == Opmaak::Compact);
        // Seeded from m_zaad, so calls with the same seed draw the same sequence. The codering
        // changes only the header and the descriptions.
        Teller teller{std::mt19937(m_zaad), codering};
        schrijfHeader(uit, codering == Codering::Latin1);
        schrijfGrootboek(uit);
        schrijfRelaties(uit);
        // numberEntries and both totals are written as zero, not as the real counts and sums.
        uit << "  <transactions>\n    <numberEntries>0</numberEntries>\n"
            << "    <totalDebit>0.00</totalDebit>\n    <totalCredit>0.00</totalCredit>\n";
        for (int j = 0; j < kDagboeken; ++j) {
            // Lines are split evenly over the journals and the last takes the remainder: 1000003
            // lines over ten journals give 100000 each and 100003 to the last.
            const long doel = aantalRegels / kDagboeken + (j == kDagboeken - 1 ? aantalRegels % kDagboeken : 0);
            uit << "    <journal>\n";
            uit.element("      ", "journalID", kDagboekCodes[j]).element("      ", "description", kDagboekNamen[j]);
            // The first two journals get type S and the others G.
            uit.element("      ", "type", j < 2 ? "S" : "G");
            for (long geschreven = 0; geschreven < doel;) {
                // Each transaction has 2 to 6 lines, cut to what remains, so a journal ends
                // exactly on its target. A cut down to one line yields a single-line transaction.
                const int regels = static_cast<int>(std::min<long>(teller.tussen(2, 6), doel - geschreven));
                schrijfTransactie(uit, teller, kDagboekCodes[j], regels);
                geschreven += regels;
            }
            uit << "    </journal>\n";
        }
        uit << "  </transactions>\n</vonkelier>\n";
    }
    // Pushes stdio's buffer to the file, so ftell gives the full size and ferror covers every
    // write.
    std::fflush(bestand.get());
    const long long grootte = std::ftell(bestand.get());
    return std::ferror(bestand.get()) ? -1 : grootte;
}
