// The text buffer of one ledger XML file: read whole, decoded to UTF-8 and normalised for the
// tag scanner (TAB, CR and LF become blanks, runs of blanks one blank, letters inside tags
// lower case). The buffer stays zero-terminated; the document model points into it.
#pragma once

#include "CLaadResultaat.h"

#include <string>

class CXafTekst {
public:
    // Reads and normalises the file; returns 0 or the refusing code (105, 106, 107, 108) with
    // the error count and text set in resultaat. The caller has checked that the file exists.
    int Lees(const std::string& pad, CLaadResultaat& resultaat);

    // Start of the text; valid until the object is destroyed or read again.
    char* Begin() { return m_tekst.data(); }
    std::size_t Lengte() const { return m_tekst.size(); }
    void Vrijgeven();

private:
    int leesBestand(const std::string& pad);
    // Collapses the blanks, lower-cases the tags and returns count('<') - count('>').
    long long normaliseer();

    std::string m_tekst;
};
