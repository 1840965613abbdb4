// The payroll loader's pull reader over plain and compressed input.
#include "CXmlLezer.h"

#include "BestandInvoer.h"
#include "GecomprimeerdeInvoer.h"
#include "InvoerHulp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// One entity: its full spelling including the semicolon, and the byte handed to appendWindows1252
// for it.
struct Entiteit {
    std::string_view naam;
    unsigned char teken;        // Windows-1252
};

// The entities the payroll files use; no numeric references.
constexpr std::array<Entiteit, 29> kEntiteiten = {{
    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&euro;", 0x80}, {"&quot;", '"'},
    {"&szlig;", 0xDF}, {"&agrave;", 0xE0}, {"&aacute;", 0xE1}, {"&acirc;", 0xE2},
    {"&aauml;", 0xE4}, {"&aring;", 0xE5}, {"&ccedil;", 0xE7}, {"&egrave;", 0xE8},
    {"&eacute;", 0xE9}, {"&ecirc;", 0xEA}, {"&eauml;", 0xEB}, {"&igrave;", 0xEC},
    {"&iacute;", 0xED}, {"&icirc;", 0xEE}, {"&iauml;", 0xEF}, {"&ograve;", 0xF2},
    {"&oacute;", 0xF3}, {"&ocirc;", 0xF4}, {"&otild;", 0xF5}, {"&oauml;", 0xF6},
    {"&ugrave;", 0xF9}, {"&uacute;", 0xFA}, {"&ucirc;", 0xFB}, {"&uauml;", 0xFC},
}};

// One left-to-right pass, so a decoded "&" never starts another entity.
std::string decodeerEntiteiten(const std::string& tekst)
{
    // Text up to each '&' is copied, then the table's names are tried in order against what
    // follows, and the first prefix match wins. For "a&amp;lt;b", "&amp;" gives '&' and i jumps
    // past it, so the result is "a&lt;b", not "a<b". An '&' that starts no known entity is copied
    // as is and the search resumes one byte later.
    std::string uit;
    uit.reserve(tekst.size());
    std::size_t i = 0;
    while (i < tekst.size()) {
        const std::size_t amp = tekst.find('&', i);
        uit.append(tekst, i, (amp == std::string::npos ? tekst.size() : amp) - i);
        if (amp == std::string::npos)
            break;
        const std::string_view rest = std::string_view(tekst).substr(amp);
        const Entiteit* gevonden = nullptr;
        for (const auto& e : kEntiteiten) {
            if (rest.substr(0, e.naam.size()) == e.naam) {
                gevonden = &e;
                break;
            }
        }
        if (gevonden) {
            appendWindows1252(uit, gevonden->teken);
            i = amp + gevonden->naam.size();
        } else {
            uit.push_back('&');
            i = amp + 1;
        }
    }
    return uit;
}

// The first kMaxTekst bytes of a name or text, cut before a UTF-8 character that would not
// fit whole.
std::string begrensd(std::string_view tekst)
{
    // Example: with kMaxTekst 2048 and a two-byte character at bytes 2047 and 2048, byte 2048 is a
    // continuation byte (10xxxxxx), so einde backs up to 2047 and 2047 bytes are kept.
    // tekst[einde] is in range because the size exceeds kMaxTekst.
    if (tekst.size() <= CXmlLezer::kMaxTekst)
        return std::string(tekst);
    std::size_t einde = CXmlLezer::kMaxTekst;
    while (einde > 0 && (static_cast<unsigned char>(tekst[einde]) & 0xC0) == 0x80)
        --einde;
    return std::string(tekst.substr(0, einde));
}

bool isWitruimte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string kleineLetters(const std::string& tekst)
{
    std::string uit = tekst;
    for (char& c : uit) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return uit;
}

} // namespace

CXmlLezer::CXmlLezer(std::size_t blokGrootte) : m_blokGrootte(blokGrootte) {}

CXmlLezer::~CXmlLezer() = default;

int CXmlLezer::Open(const std::string& pad)
{
    // Closing first drops any previous source, decoder state and token, so the reader can be
    // reopened on another file.
    Sluit();
    if (!BestaatBestand(pad))
        return -1;
    std::FILE* bestand = OpenGewoonBestand(pad);
    if (!bestand)
        return -2;
    m_bron = std::make_unique<BestandInvoer>(bestand);
    m_bronLeeg = false;
    // The first block is read here so that weigerLeesFout can tell a source that yields nothing at
    // all from one that fails later; a later failure shows only through InvoerFout.
    meer();
    weigerLeesFout();
    return 0;
}

int CXmlLezer::OpenGecomprimeerd(const std::string& pad)
{
    Sluit();
    auto bron = std::make_unique<GecomprimeerdeInvoer>(m_blokGrootte);
    const int resultaat = bron->Open(pad);
    if (resultaat != 0)
        return resultaat;
    m_bron = std::move(bron);
    m_bronLeeg = false;
    meer();
    weigerLeesFout();
    return 0;
}

void CXmlLezer::weigerLeesFout()
{
    // A file that cannot even be read at its start counts as a failure of the opening.
    if (m_bron && m_bron->IsLeesfout() && m_data.empty())
        throw std::runtime_error(m_bron->Fout());
}

void CXmlLezer::Sluit()
{
    m_bron.reset();
    m_decoder = TextDecoder();
    m_data.clear();
    m_pos = 0;
    m_bronLeeg = true;
    m_afgebroken = false;
    wisToken();
}

std::string CXmlLezer::InvoerFout() const
{
    if (m_bron && !m_bron->Fout().empty())
        return m_bron->Fout();
    return m_afgebroken ? "onverwacht einde van het bestand" : std::string();
}

bool CXmlLezer::meer()
{
    if (m_bronLeeg || !m_bron)
        return false;
    // One raw block is read and its decoded text appended to m_data. A read of 0 bytes marks the
    // source empty and flushes the decoder. The result is true when new text arrived or more may
    // still come.
    m_blok.resize(m_blokGrootte);
    const std::size_t gelezen = m_bron->Lees(m_blok.data(), m_blok.size());
    const std::size_t oud = m_data.size();
    if (gelezen == 0) {
        m_bronLeeg = true;
        m_decoder.finish(m_data);
    } else {
        m_decoder.decode(std::string_view(m_blok.data(), gelezen), m_data);
    }
    // A 0 byte ends the text, as it always did.
    const std::size_t nul = m_data.find('\0', oud);
    if (nul != std::string::npos) {
        m_data.resize(nul);
        m_bronLeeg = true;
        m_bron->LeesUit();
    }
    return m_data.size() > oud || !m_bronLeeg;
}

std::size_t CXmlLezer::zoek(char teken, std::size_t vanaf, std::size_t bewaarTot)
{
    for (;;) {
        if (vanaf < m_data.size()) {
            const void* p = std::memchr(m_data.data() + vanaf, teken, m_data.size() - vanaf);
            if (p)
                return static_cast<const char*>(p) - m_data.data();
            vanaf = m_data.size();
        }
        // Searched data behind the kept part goes, all but its last character, so a tag or
        // text without end costs no more than one block.
        if (m_data.size() > bewaarTot + 1) {
            m_data.erase(bewaarTot, m_data.size() - 1 - bewaarTot);
            vanaf = m_data.size();
        }
        if (!meer())
            return std::string::npos;
    }
}

std::size_t CXmlLezer::volgendeOpenhaak()
{
    for (;;) {
        const std::size_t open = m_data.find('<', m_pos);
        if (open != std::string::npos)
            return open;
        // With no '<' in the data, all of it is text between tags and is dropped; m_pos restarts
        // at 0 with the next block.
        m_data.clear();
        m_pos = 0;
        if (!meer())
            return std::string::npos;
    }
}

std::size_t CXmlLezer::voorbij(std::string_view tekst, std::size_t vanaf)
{
    for (;;) {
        const std::size_t gevonden = m_data.find(tekst, vanaf);
        if (gevonden != std::string::npos)
            return gevonden + tekst.size();
        // Keep only the end that may begin a match cut by the end of the data.
        const std::size_t staart = std::min(m_data.size(), tekst.size() - 1);
        m_data.erase(0, std::min(std::max(vanaf, m_data.size() - staart), m_data.size()));
        m_pos = 0;
        vanaf = 0;
        if (!meer())
            return std::string::npos;
    }
}

char CXmlLezer::tekenOp(std::size_t index)
{
    while (index >= m_data.size()) {
        if (!meer())
            return '\0';
    }
    return m_data[index];
}

void CXmlLezer::wisToken()
{
    m_soort = 0;
    m_naam.clear();
    m_naamKlein.clear();
    m_tekst.clear();
    m_gedecodeerd = false;
}

int CXmlLezer::VolgendeToken()
{
    wisToken();
    // Drop what has been read once it passes a block, so memory stays bounded.
    if (m_pos > m_blokGrootte) {
        m_data.erase(0, m_pos);
        m_pos = 0;
    }
    for (;;) {
        // The result is -1 when no character is left. If data remains but holds no further '<',
        // volgendeOpenhaak drops it and 0 is returned.
        if (tekenOp(m_pos) == '\0')
            return -1;
        const std::size_t open = volgendeOpenhaak();
        if (open == std::string::npos) {
            m_pos = m_data.size();
            return 0;
        }
        m_pos = open;
        const char volgend = tekenOp(open + 1);
        if (volgend == '?' || volgend == '!') {
            // Declaration, processing instruction, comment or DTD: no token.
            const bool commentaar = tekenOp(open + 2) == '-' && tekenOp(open + 3) == '-';
            const std::size_t verder = commentaar ? voorbij("-->", open + 4) : voorbij(">", open + 2);
            if (verder == std::string::npos) {
                m_pos = m_data.size();
                m_afgebroken = true;
                return -3;
            }
            m_pos = verder;
            continue;
        }
        if (volgend == '/') {
            const std::size_t sluit = zoek('>', open + 2, open + 2 + kMaxTekst);
            if (sluit == std::string::npos) {
                m_pos = m_data.size();
                m_afgebroken = true;
                return -2;
            }
            m_naam = begrensd(std::string_view(m_data).substr(open + 2, sluit - open - 2));
            m_naamKlein = kleineLetters(m_naam);
            m_pos = sluit + 1;
            m_soort = kEindTag;
            return m_soort;
        }
        return leesStartTag();
    }
}

int CXmlLezer::leesStartTag()
{
    const std::size_t open = m_pos;
    // m_pos stands on the '<'. While '>' is sought, at most kMaxTekst bytes of the tag are kept,
    // and a missing '>' gives -3.
    const std::size_t sluit = zoek('>', open + 1, open + 1 + kMaxTekst);
    if (sluit == std::string::npos) {
        m_pos = m_data.size();
        m_afgebroken = true;
        return -3;
    }
    const std::string_view tag(m_data.data() + open + 1, sluit - open - 1);
    m_pos = sluit + 1;
    // The name runs to the first blank, and the search starts at 1 so the first character always
    // belongs to it. For "x a=\"1\"/" the name is "x"; for "x/" it is "x/" until the '/' is
    // dropped below; "<>" gives an empty name.
    std::size_t naamEinde = 1;
    while (naamEinde < tag.size() && !isWitruimte(tag[naamEinde]))
        ++naamEinde;
    m_naam = begrensd(tag.substr(0, std::min(naamEinde, tag.size())));
    if (!tag.empty() && tag.back() == '/') {
        if (!m_naam.empty() && m_naam.back() == '/')
            m_naam.pop_back();
        TrimSpaties(m_naam);
        m_naamKlein = kleineLetters(m_naam);
        m_soort = kLeegElement;
        return m_soort;
    }
    m_naamKlein = kleineLetters(m_naam);

    // The text runs to the next tag; "<!" inside a text belongs to the text.
    std::size_t volgende = m_pos;
    // A '<' followed by '!' counts as part of the text, and the search goes on behind it; the kept
    // text is capped at kMaxTekst bytes from m_pos.
    for (;;) {
        volgende = zoek('<', volgende, m_pos + kMaxTekst);
        if (volgende == std::string::npos || tekenOp(volgende + 1) != '!')
            break;
        ++volgende;
    }
    if (volgende == std::string::npos) {
        // The data ends behind the start tag: a start tag without text.
        m_pos = m_data.size();
        m_soort = kStartTag;
        return m_soort;
    }
    // The text is taken before what follows is known. For a value element it is the value; for a
    // start tag it is whatever stands before the child tag, usually blanks trimmed to empty.
    m_tekst = begrensd(std::string_view(m_data).substr(m_pos, volgende - m_pos));
    TrimSpaties(m_tekst);
    if (tekenOp(volgende + 1) == '/') {
        // Nothing of the end tag past "</" is kept, so its name is never compared with the start
        // tag. A missing '>' marks the input cut off, but the value element is still returned.
        const std::size_t eindeEindTag = zoek('>', volgende + 2, volgende + 2);
        if (eindeEindTag == std::string::npos) {
            m_pos = m_data.size();
            m_afgebroken = true;
        } else {
            m_pos = eindeEindTag + 1;
        }
        m_soort = kWaardeElement;
        return m_soort;
    }
    m_pos = volgende;
    m_soort = kStartTag;
    return m_soort;
}

const std::string& CXmlLezer::Waarde()
{
    // Entities are decoded at most once per token, because wisToken clears the flag. AlsGeheel,
    // AlsReeel and AlsDatum read m_tekst as it stands, which is decoded only if Waarde ran first.
    if (!m_gedecodeerd) {
        if (m_tekst.find('&') != std::string::npos)
            m_tekst = decodeerEntiteiten(m_tekst);
        m_gedecodeerd = true;
    }
    return m_tekst;
}

std::string CXmlLezer::EersteTeken() const
{
    if (m_tekst.empty())
        return " ";
    return utf8Links(m_tekst, 1);
}

int CXmlLezer::AlsGeheel() const
{
    return leesGeheel(m_tekst);
}

double CXmlLezer::AlsReeel() const
{
    return leesReeel(m_tekst);
}

CDatum CXmlLezer::AlsDatum() const
{
    return DatumUitTekst(m_tekst);
}

int CXmlLezer::SlaOver()
{
    // Only a start tag has content to skip; value and empty elements are already complete. The
    // depth counts start tags against end tags by number, not name, and the loop also stops at 0
    // or any failure, still returning 0.
    if (m_soort != kStartTag)
        return 0;
    int diepte = 1;
    while (diepte > 0) {
        const int token = VolgendeToken();
        if (token <= 0)
            break;
        if (token == kStartTag)
            ++diepte;
        else if (token == kEindTag)
            --diepte;
    }
    return 0;
}
