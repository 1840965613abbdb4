// Normalisation of a ledger XML text for the tag scanner, in place and block by block while
// the text is being read: TAB, CR and LF become blanks, every run of blanks one blank, and
// letters inside tags (from '<' to the next '>') lower case; CDATA sections keep their case.
// It also counts '<' and '>' over the whole text.
#pragma once

#include <string>

class CTekstNormalisatie {
public:
    // Normalises what has been appended to tekst since the last call. Until the last call a
    // few bytes are kept back, so that a CDATA opening cut by the end of a block is seen whole.
    // A zero byte ends the text: nothing from there on is used.
    void Verwerk(std::string& tekst, bool laatste);
    bool NulGevonden() const { return m_nulGevonden; }
    // Closes the gap that whitespace left between the normalised text and the bytes not yet
    // read, so that the next block lands right behind the normalised text: the buffer never
    // holds more than the normalised text and one block.
    void Verdicht(std::string& tekst);
    // Shortens the text to its normalised length; call after the last Verwerk.
    void Sluit(std::string& tekst) const { tekst.resize(m_schrijf); }
    // Count of '<' minus count of '>'.
    long long Verschil() const { return m_kleiner - m_groter; }

private:
    std::size_t m_lees = 0;
    std::size_t m_schrijf = 0;      // never ahead of m_lees: the text only shrinks
    long long m_kleiner = 0;
    long long m_groter = 0;
    bool m_inTag = false;
    bool m_inCdata = false;
    bool m_nulGevonden = false;
};
