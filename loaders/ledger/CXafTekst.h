// The text buffer of one ledger XML file: read whole, decoded to UTF-8 and normalised for the
// tag scanner (CTekstNormalisatie), block by block while it is read. The buffer stays
// zero-terminated; the document model points into it.
#pragma once

#include "CLaadResultaat.h"
#include "TextDecoder.h"

#include <string>

class CXafTekst {
public:
    static constexpr std::size_t kBlokGrootte = 4 << 20;

    explicit CXafTekst(std::size_t blokGrootte = kBlokGrootte) : m_blokGrootte(blokGrootte) {}

    // Reads and normalises the file; returns kXafGeladen or the refusing code
    // (kXafBronNietTeOpenen, kXafGeheugenTekort, kXafLeesFout, kXafHakenOngelijk) with the error
    // count and text set in resultaat. The caller has checked that the file exists.
    [[nodiscard]] int Lees(const std::string& pad, CLaadResultaat& resultaat);

    // Start of the text; valid until the object is destroyed or read again.
    char* Begin() { return m_tekst.data(); }
    std::size_t Lengte() const { return m_tekst.size(); }
    void Vrijgeven();

private:
    // Reads, decodes and normalises; kXafGeladen, kXafBronNietTeOpenen, kXafGeheugenTekort or
    // kXafLeesFout. verschil receives count('<') - count('>').
    int leesBestand(const std::string& pad, long long& verschil);
    // Reserves the text buffer for a file of lengte bytes in this encoding; false when even
    // the smallest reservation fails.
    bool reserveer(TextEncoding encoding, std::size_t lengte);

    std::size_t m_blokGrootte;
    std::string m_tekst;
};
