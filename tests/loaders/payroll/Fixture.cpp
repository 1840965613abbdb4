// Test material of the payroll loader.
#include "Fixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fixture {

namespace {

// One employee block numbered i; its sofinr is 100000000 + i, so employee 1 has 100000001 and
// persnr P1.
std::string werknemer(int i)
{
    const std::string nr = std::to_string(100000000 + i);
    return "  <wrknmr>\n"
           "   <sofinr>" + nr + "</sofinr><persnr>P" + std::to_string(i) + "</persnr><signnm>Jansen</signnm>"
           "<voorl>J</voorl><voorv>van</voorv><gebdat>19700315</gebdat><gesl>1</gesl><brgstcd>2</brgstcd>\n"
           "   <stradrnl><ingdat>2005-01-01</ingdat><pc>5678CD</pc><huisnr>3</huisnr><wnpl>Utrecht</wnpl>"
           "<straat>Dorpsstraat</straat></stradrnl>\n"
           "   <stradrbl><ingdat>2004-02-01</ingdat><wnplbtl>Antwerpen</wnplbtl><landcd>BE</landcd>"
           "<landnm>Belgie</landnm><straat>Meir</straat><huisnrbtl>7</huisnrbtl></stradrbl>\n"
           "   <legbew><srtlegbcd>01</srtlegbcd><nrlegb>X123</nrlegb><pltsafg>Utrecht</pltsafg>"
           "<datafg>2003-05-01</datafg></legbew>\n"
           "   <inkvrhvst><ingdat>2006-01-01</ingdat><srtinkcd>15</srtinkcd><brpcd>B1</brpcd>"
           "<brpoms>Bakker</brpoms><caocd>C9</caocd><aanslnruwv>UWV1</aanslnruwv><jrlntbbzbel>1500.5</jrlntbbzbel>\n"
           "    <lntdvk><ingdat>2006-01-01</ingdat><enddat>2006-01-31</enddat><aantsv>22</aantsv><prdnr>1</prdnr>\n"
           "     <inkvrhvar><indwao>J</indwao><indzw>J</indzw><indww>J</indww><indzfw>J</indzfw>"
           "<indvakbn>N</indvakbn><srtvakbncd>01</srtvakbncd><gebrauto>1</gebrauto><bpmauto>25000.10</bpmauto>"
           "<ingdatgbrauto>2006-01-01</ingdatgbrauto><EnddatGbrAuto>20061231</EnddatGbrAuto><IndVrvr>N</IndVrvr>"
           "<dltfct>0.8</dltfct><lbtbsrtcd>1</lbtbsrtcd><lbtbtvcd>2</lbtbtvcd><lbtbklcd>3</lbtbklcd><lbtbspcd>4</lbtbspcd>"
           "<indgembez>N</indgembez><indvrmll>N</indvrmll><indvrmlw>N</indvrmlw><indvrmond>N</indvrmond>"
           "<indvrmsnp>N</indvrmsnp><indvrmkpv>N</indvrmkpv><indvrmbtov>N</indvrmbtov><indvrmanp>N</indvrmanp>"
           "<indvrmspontw>N</indvrmspontw><indvrmzvrt>N</indvrmzvrt><ind30rgl>N</ind30rgl><indstudsch>N</indstudsch>"
           "<lnhfkrtjn>J</lnhfkrtjn><vrdlrgltgpstjn>N</vrdlrgltgpstjn><bdrgrndslgafdrchtvrmwva>12.5</bdrgrndslgafdrchtvrmwva>"
           "</inkvrhvar>\n"
           "     <urnreg><srturncd>01</srturncd><aanturn>160</aanturn><bdrtar>12.5</bdrtar></urnreg>\n"
           "     <lnprlncmp><idlncmp>L001</idlncmp><rknr>123456789</rknr><ibanrknr>NL00BANK0123456789</ibanrknr>"
           "<bdr>2000</bdr></lnprlncmp>\n"
           "     <grprln><IdGrPrLn>WW</IdGrPrLn><Bdr>2000</Bdr></grprln>\n"
           "    </lntdvk>\n"
           "   </inkvrhvst>\n"
           "  </wrknmr>\n";
}

} // namespace

// A full message: the header element with versie as vnrbrcd, the employer, then the given number
// of employees numbered from 1.
std::string payrollXml(const std::string& versie, int werknemers)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Message>\n"
        " <bralg><brcd>LH010</brcd><vnrbrcd>" + versie + "</vnrbrcd><aandataud>2006-02-01</aandataud>"
        "<AandatBr>20060202</AandatBr><bljr>2006</bljr><totlngld>1234.56</totlngld>"
        "<totlngldlnhfg>1000.25</totlngldlnhfg></bralg>\n"
        " <inhpl><nm>Bakkerij De Korenschoof</nm><twdlnm>Noord</twdlnm><bdrvrlpgvrmspontw>7.5</bdrvrlpgvrmspontw>\n"
        "  <stradrnl><pc>1234AB</pc><huisnr>12</huisnr><huistoev>a</huistoev></stradrnl>\n"
        "  <lnadm><lbnr>123456789L01</lbnr><klntnrlsb>K42</klntnrlsb><nmappl>Loonpakket</nmappl>"
        "<verappl>3.1</verappl><valcd>EUR</valcd>\n"
        "   <lncmp><idlncmp>L001</idlncmp><omslncmp>Salaris</omslncmp><lncmpcd>03</lncmpcd><wzblcd>T</wzblcd></lncmp>\n"
        "  </lnadm>\n"
        " </inhpl>\n";
    for (int i = 1; i <= werknemers; ++i)
        xml += werknemer(i);
    xml += "</Message>\n";
    return xml;
}

// Replaces the single occurrence of wat; a missing wat is reported and the text returned as it
// was, so the test carries on.
std::string vervang(std::string tekst, const std::string& wat, const std::string& door)
{
    const auto plek = tekst.find(wat);
    EXPECT_NE(plek, std::string::npos) << wat;
    if (plek == std::string::npos)
        return tekst;
    // Searching from plek + 1 also finds a repeat that overlaps the first one; the first
    // occurrence is still replaced.
    EXPECT_EQ(tekst.find(wat, plek + 1), std::string::npos) << "not unique: " << wat;
    return tekst.replace(plek, wat.size(), door);
}

TempMap::TempMap()
{
    // The process id and a counter shared by all maps give each map a distinct folder, also
    // between test processes running side by side.
    static std::atomic<int> teller{0};
    m_pad = std::filesystem::temp_directory_path()
        / ("salvorix_" + std::to_string(::getpid()) + "_" + std::to_string(teller++));
    // Clears whatever an earlier run with the same process id left behind.
    std::filesystem::remove_all(m_pad);
    std::filesystem::create_directories(m_pad);
}

TempMap::~TempMap()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code fout;
    std::filesystem::remove_all(m_pad, fout);
}

std::string TempMap::schrijf(const std::string& naam, const std::string& inhoud) const
{
    const std::string pad = bestand(naam);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is returned.
    std::ofstream(pad, std::ios::binary) << inhoud;
    return pad;
}

namespace {
// Writes the low 32 bits of waarde little-endian; 1500 (0x5DC) becomes the bytes DC 05 00 00.
void zetGetal(std::string& kop, std::size_t offset, long long waarde)
{
    const auto w = static_cast<std::uint32_t>(waarde);
    for (int i = 0; i < 4; ++i)
        kop[offset + i] = static_cast<char>((w >> (8 * i)) & 0xFF);
}
} // namespace

// A 76-byte header (code of at most 13 bytes at 0, flag byte at 13, vorm at 14, size at 24, extra
// at 48, vlaggen at 68), then extra filler bytes, then the zlib stream of tekst.
std::string gecomprimeerd(const std::string& tekst, const Kop& kop)
{
    std::string kopBytes(76, '\0');
    kopBytes.replace(0, std::min<std::size_t>(kop.code.size(), 13), kop.code.substr(0, 13));
    kopBytes[13] = static_cast<char>(kop.vlagByte);
    kopBytes[14] = static_cast<char>(kop.vorm);
    // A negative grootte writes the true length of the text.
    zetGetal(kopBytes, 24, kop.grootte < 0 ? static_cast<long long>(tekst.size()) : kop.grootte);
    zetGetal(kopBytes, 48, kop.extra);
    zetGetal(kopBytes, 68, kop.vlaggen);
    // compressBound gives the largest possible output; the buffer is then cut to the length
    // compress reports.
    uLongf lengte = compressBound(tekst.size());
    std::string stroom(lengte, '\0');
    compress(reinterpret_cast<Bytef*>(stroom.data()), &lengte, reinterpret_cast<const Bytef*>(tekst.data()), tekst.size());
    stroom.resize(lengte);
    // A negative extra adds no filler, though its 32-bit value is still in the header.
    return kopBytes + std::string(kop.extra > 0 ? kop.extra : 0, 'x') + stroom;
}

// Splits bytes at the ascending offsets in knippen into files basis0, basis1 and so on, one more
// than the cuts, and returns the first path. Ten bytes cut at {4} give basis0 with bytes 0 to 3
// and basis1 with bytes 4 to 9.
std::string schrijfDelen(const TempMap& map, const std::string& basis, const std::string& bytes,
                         const std::vector<std::size_t>& knippen)
{
    std::size_t begin = 0;
    std::string eerste;
    for (std::size_t deel = 0; deel <= knippen.size(); ++deel) {
        const std::size_t einde = deel < knippen.size() ? knippen[deel] : bytes.size();
        const std::string pad = map.schrijf(basis + std::to_string(deel), bytes.substr(begin, einde - begin));
        if (deel == 0)
            eerste = pad;
        begin = einde;
    }
    return eerste;
}

} // namespace fixture
