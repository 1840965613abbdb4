// Generator of synthetic payroll files.
#include "LoonGenerator.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <random>

namespace {

// One wage component, written once as an <lncmp> definition in the header and then once per pay
// period as an <lnprlncmp> amount.
struct Component {
    const char* id;
    const char* omschrijving;
    const char* code;
};

// The wage components of a small employer: salary, extras, deductions and the net payment.
constexpr Component kComponenten[] = {
    {"1000", "Salaris", "03"}, {"1010", "Overwerk", "03"}, {"1200", "Vakantietoeslag", "03"},
    {"2000", "Loonheffing", "15"}, {"2100", "Pensioenpremie werknemer", "07"}, {"9000", "Nettoloon", "18"},
};
// Each basis gives one <grprln> per pay period, all carrying the period's gross amount.
constexpr const char* kGrondslagen[] = {"WW", "ZVW", "WAO"};
// "01" gets a fixed 160 hours per period; "02" gets the overtime hours drawn for that period.
constexpr const char* kSoortUren[] = {"01", "02"};

std::string bedrag(double waarde)
{
    // Written without the process locale: the decimal separator is always a point.
    char buffer[400];
    // Fixed notation with two decimals, so 1234.5 becomes "1234.50"; if the conversion fails,
    // "0.00" is written instead.
    const auto [einde, fout] = std::to_chars(buffer, buffer + sizeof buffer, waarde, std::chars_format::fixed, 2);
    return fout == std::errc() ? std::string(buffer, einde) : std::string("0.00");
}

// Zero-padded ISO date: (2006, 2, 28) gives "2006-02-28".
std::string datum(int jaar, int maand, int dag)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", jaar, maand, dag);
    return buffer;
}

// Days per month, used for each period's end date; the year written is 2006, which is not a leap
// year, so February ends on the 28th.
constexpr int kDagen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The salary and the overtime hours are drawn from the shared generator, so each employee's
// numbers depend on how many draws came before them.
void schrijfWerknemer(std::ofstream& uit, int i, const LoonBestandOpties& o, std::mt19937& toeval)
{
    std::uniform_real_distribution<double> salaris(1800.0, 6500.0);
    std::uniform_int_distribution<int> uren(0, 20);
    const double maandloon = salaris(toeval);
    // The birth date is built by concatenation without dashes: for i = 12 it is 1962, "0", 4, "1",
    // 3, which gives "19620413". The \xE9 byte is Latin-1, matching the ISO-8859-1 declaration.
    uit << "<wrknmr><sofinr>" << (100000000 + i) << "</sofinr><persnr>" << i << "</persnr><signnm>Werknemer "
        << i << "</signnm><voorl>A.B.</voorl><voorv>van</voorv><gebdat>" << (1950 + i % 50) << "0" << (1 + i % 9)
        << "1" << (i % 9) << "</gebdat><gesl>" << (1 + i % 2) << "</gesl><brgstcd>1</brgstcd>\n"
        << " <stradrnl><ingdat>2000-01-01</ingdat><pc>1234AB</pc><huisnr>" << (1 + i % 300)
        << "</huisnr><wnpl>Amersfoort</wnpl><straat>Stationsstraat</straat></stradrnl>\n"
        << " <legbew><srtlegbcd>01</srtlegbcd><nrlegb>NX" << i << "</nrlegb><datafg>2010-05-01</datafg>"
        << "<datgtm>2020-05-01</datgtm><pltsafg>Amersfoort</pltsafg></legbew>\n"
        << " <inkvrhvst><ingdat>2006-01-01</ingdat><srtinkcd>15</srtinkcd><brpcd>1234</brpcd><brpoms>Medewerker caf\xE9</brpoms>"
        << "<caocd>0001</caocd><aanslnruwv>UWV" << i % 100 << "</aanslnruwv><jrlntbbzbel>" << bedrag(maandloon * 12)
        << "</jrlntbbzbel>\n";
    for (int p = 1; p <= o.perioden; ++p) {
        // Periods past twelve wrap around: p = 13 is January of 2006 again.
        const int maand = 1 + (p - 1) % 12;
        const double overwerk = uren(toeval) * 25.0;
        // May adds holiday pay of 0.96 months. With maandloon 3000 and 5 overtime hours, bruto is
        // 3000 + 125 + 2880 = 6005.
        const double bruto = maandloon + overwerk + (maand == 5 ? maandloon * 0.96 : 0.0);
        const double heffing = bruto * 0.35;
        const double pensioen = bruto * 0.06;
        uit << "  <lntdvk><ingdat>" << datum(2006, maand, 1) << "</ingdat><enddat>" << datum(2006, maand, kDagen[maand - 1])
            << "</enddat><aantsv>" << (maand == 2 ? 20 : 22) << "</aantsv><prdnr>" << p << "</prdnr>\n"
            << "   <inkvrhvar><indwao>J</indwao><indzw>J</indzw><indww>J</indww><indzfw>J</indzfw><indvakbn>N</indvakbn>"
            << "<srtvakbncd>01</srtvakbncd><gebrauto>1</gebrauto><bpmauto>0</bpmauto><IndVrvr>N</IndVrvr>"
            << "<dltfct>1.0</dltfct><lbtbsrtcd>1</lbtbsrtcd><lbtbtvcd>2</lbtbtvcd><lbtbklcd>1</lbtbklcd><lbtbspcd>0</lbtbspcd>"
            << "<indgembez>N</indgembez><indvrmll>N</indvrmll><indvrmlw>N</indvrmlw><indvrmond>N</indvrmond>"
            << "<indvrmsnp>N</indvrmsnp><indvrmkpv>N</indvrmkpv><indvrmbtov>N</indvrmbtov><indvrmanp>N</indvrmanp>"
            << "<indvrmspontw>N</indvrmspontw><indvrmzvrt>N</indvrmzvrt><ind30rgl>N</ind30rgl><indstudsch>N</indstudsch>"
            << "<lnhfkrtjn>J</lnhfkrtjn><vrdlrgltgpstjn>N</vrdlrgltgpstjn></inkvrhvar>\n";
        for (const char* soort : kSoortUren)
            uit << "   <urnreg><srturncd>" << soort << "</srturncd><aanturn>" << (soort[1] == '1' ? 160 : overwerk / 25.0)
                << "</aanturn><bdrtar>" << bedrag(maandloon / 160.0) << "</bdrtar></urnreg>\n";
        for (const char* grondslag : kGrondslagen)
            uit << "   <grprln><IdGrPrLn>" << grondslag << "</IdGrPrLn><Bdr>" << bedrag(bruto) << "</Bdr></grprln>\n";
        // The amounts must stay in the order of kComponenten: salary, overtime, holiday pay, tax
        // and pension as negatives, then net pay, which is bruto minus both.
        const double bedragen[] = {maandloon, overwerk, maand == 5 ? maandloon * 0.96 : 0.0, -heffing, -pensioen,
                                   bruto - heffing - pensioen};
        for (std::size_t c = 0; c < std::size(kComponenten); ++c)
            uit << "   <lnprlncmp><idlncmp>" << kComponenten[c].id << "</idlncmp><rknr>12345678</rknr><ibanrknr>NL91ABNA0417164300"
                << "</ibanrknr><bdr>" << bedrag(bedragen[c]) << "</bdr></lnprlncmp>\n";
        uit << "  </lntdvk>\n";
    }
    uit << " </inkvrhvst>\n</wrknmr>\n";
}

} // namespace

long long schrijfLoonbestand(const std::string& pad, const LoonBestandOpties& o)
{
    std::ofstream uit(pad, std::ios::binary);
    uit << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Message>\n"
        << "<bralg><brcd>LH010</brcd><vnrbrcd>" << o.versie << "</vnrbrcd><aandataud>2007-01-15</aandataud>"
        << "<AandatBr>20070115</AandatBr><bljr>2006</bljr><totlngld>0</totlngld><totlngldlnhfg>0</totlngldlnhfg></bralg>\n"
        << "<inhpl><nm>Synthetische Werkgever B.V.</nm><stradrnl><pc>3811AA</pc><huisnr>1</huisnr></stradrnl>\n"
        << "<lnadm><lbnr>123456789L01</lbnr><nmappl>Generator</nmappl><verappl>1.0</verappl><valcd>EUR</valcd>\n";
    for (const auto& c : kComponenten)
        uit << " <lncmp><idlncmp>" << c.id << "</idlncmp><omslncmp>" << c.omschrijving << "</omslncmp><lncmpcd>" << c.code
            << "</lncmpcd><wzblcd>T</wzblcd></lncmp>\n";
    uit << "</lnadm></inhpl>\n";
    // A fixed seed makes the same options always give the same file.
    std::mt19937 toeval(42);
    for (int i = 1; i <= o.werknemers; ++i)
        schrijfWerknemer(uit, i, o, toeval);
    uit << "</Message>\n";
    // With 12 periods, perTijdvak is 2 + 2 + 3 + 6 = 13. Each employee then adds 4 + 12 × 13 = 160
    // rows, so 10,000 employees give 1,600,000 rows plus 8 for the header.
    const long long perTijdvak = 2 + std::size(kSoortUren) + std::size(kGrondslagen) + std::size(kComponenten);
    return 2 + static_cast<long long>(std::size(kComponenten))
        + static_cast<long long>(o.werknemers) * (4 + o.perioden * perTijdvak);
}
