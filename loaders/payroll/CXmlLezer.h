// The payroll loader's streaming pull reader. The caller pulls one token at a time and asks
// for its name and text; no tree is built, and memory stays bounded by the read block plus
// the kept start of one token (kMaxTekst), whatever the size of the file or of a token.
//
// Tokens (VolgendeToken's result and TokenSoort):
//   1  value element: a start tag, its text and an end tag (the end tag's name is not compared)
//   2  empty element: <x/>, <x />, <x a="1"/>
//   3  start tag followed by another tag (its text is what stands in front of that tag)
//   4  end tag: the whole text between "</" and ">"
// and the failures: 0 no further tag, -1 no further data, -2 an end tag without ">",
// -3 a start tag, declaration or comment without its end.
// Declarations (<?...>), comments (<!--...-->) and other <!...> between tags give no
// token. Names keep their case; attributes are dropped. Texts are trimmed of blanks only.
// The input is decoded once to UTF-8 (see TextDecoder); only Waarde() decodes entities.
#pragma once

#include "CDatum.h"
#include "InvoerBron.h"
#include "TextDecoder.h"

#include <cstddef>
#include <memory>
#include <string>

enum TokenType : int { kWaardeElement = 1, kLeegElement = 2, kStartTag = 3, kEindTag = 4 };

class CXmlLezer {
public:
    static constexpr std::size_t kBlokGrootte = 1400000;
    // A token's name and text keep at most this many bytes, more than the widest column
    // (255 characters, each written as an entity at worst) can use; the rest is passed over.
    static constexpr std::size_t kMaxTekst = 2048;

    explicit CXmlLezer(std::size_t blokGrootte = kBlokGrootte);
    ~CXmlLezer();
    CXmlLezer(const CXmlLezer&) = delete;
    CXmlLezer& operator=(const CXmlLezer&) = delete;

    // Plain input: 0, or -1 the file does not exist, -2 it cannot be opened. Both opens
    // throw std::runtime_error when the file cannot be read at all.
    int Open(const std::string& pad);
    // Compressed input: 0, or -1, -2, -4 refused message code, -5 header check failed,
    // -6 the stream cannot be set up.
    int OpenGecomprimeerd(const std::string& pad);
    void Sluit();

    int VolgendeToken();
    int TokenSoort() const { return m_soort; }
    std::string TokenNaam() const { return m_naam; }
    const std::string& Naam() const { return m_naam; }
    // The name in lower case, for matching tags without regard to case.
    const std::string& NaamKlein() const { return m_naamKlein; }

    // The text with its entities decoded (once; the decoded text replaces the stored one).
    const std::string& Waarde();
    // The first character of the text (one UTF-8 character), a blank for an empty text.
    std::string EersteTeken() const;
    int AlsGeheel() const;
    double AlsReeel() const;
    CDatum AlsDatum() const;

    // Skips the content of the current start tag up to its own end tag.
    int SlaOver();

    // Why the input ended before its proper end: a token cut off inside a tag, or a failing
    // source (corrupt or short compressed stream, a part that cannot be opened). Empty when
    // the input ended normally.
    std::string InvoerFout() const;

    // Characters of decoded input held in memory: text between tags, comments and
    // declarations are passed over without being kept.
    std::size_t GehoudenTekst() const { return m_data.size(); }

private:
    bool meer();
    // The next teken from vanaf on; searched data from bewaarTot on is not kept (but for its
    // last character), so what lies there reads as cut out of the text.
    std::size_t zoek(char teken, std::size_t vanaf, std::size_t bewaarTot = std::string::npos);
    // The next '<' from m_pos on; the text passed on the way is not kept.
    std::size_t volgendeOpenhaak();
    // The position behind the next occurrence of tekst from vanaf on, for markup that is
    // passed over: what lies before it is not kept (m_pos moves with the data).
    std::size_t voorbij(std::string_view tekst, std::size_t vanaf);
    char tekenOp(std::size_t index);
    void wisToken();
    void weigerLeesFout();
    int leesStartTag();

    std::size_t m_blokGrootte;
    std::unique_ptr<InvoerBron> m_bron;
    TextDecoder m_decoder;
    std::string m_blok;                 // raw bytes of one read
    std::string m_data;                 // decoded text; m_pos is the next unread character
    std::size_t m_pos = 0;
    bool m_bronLeeg = true;
    bool m_afgebroken = false;          // the data ended inside a tag

    int m_soort = 0;
    std::string m_naam;
    std::string m_naamKlein;
    std::string m_tekst;
    bool m_gedecodeerd = false;
};
