// Normalisation of a ledger XML text for the tag scanner, while the text is read: TAB, CR and
// LF become blanks and every run of blanks one blank. Tag names keep their case, so that a
// skipped element is named as the file writes it; the scanner compares them without regard to
// case. It also counts '<' and '>' over the whole text. The input comes in pieces of any size, each written normalised behind the text
// so far; a piece of Windows-1252 bytes is decoded to UTF-8 in the same pass.
#pragma once

#include <cstddef>
#include <string_view>

class CTekstNormalisatie {
public:
    // Room the caller leaves behind what Verwerk may write: up to kMaxGroei bytes per input
    // byte, and kUitloop bytes more that it may overwrite without using them.
    static constexpr std::size_t kMaxGroei = 3;
    static constexpr std::size_t kUitloop = 16;

    // Runs of blanks are closed up sixteen bytes at a time by the processor's byte shuffle
    // where it has one; metSchuiven false (for tests) does it byte by byte there too.
    CTekstNormalisatie();
    explicit CTekstNormalisatie(bool metSchuiven);

    // Normalises the next piece of input into uit, the end of the text written so far, which
    // begins at tekst; returns the new end. With achtBits the bytes from 0x80 are Windows-1252
    // and become UTF-8 (at most kMaxGroei bytes each); else the piece is UTF-8 already and
    // never grows. A zero byte ends the text: nothing from there on is used, now or later.
    char* Verwerk(std::string_view invoer, const char* tekst, char* uit, bool achtBits);
    bool NulGevonden() const { return m_nulGevonden; }
    // Count of '<' minus count of '>'.
    long long Verschil() const { return m_verschil; }

private:
    bool m_metSchuiven;
    long long m_verschil = 0;       // '<' counted so far minus '>'
    bool m_inTag = false;
    bool m_inCdata = false;
    // Behind a '<' outside CDATA: how many characters of "<![CDATA[" the input has matched so
    // far (0 when none is being matched), and whether a tag was open before that '<'. Until
    // the match fails the '<' counts as opening a tag.
    int m_cdataGezien = 0;
    bool m_tagVoorCdata = false;
    bool m_nulGevonden = false;
};
