// The text buffer of one ledger XML file: read whole, decoded to UTF-8 and normalised for the
// tag scanner (CTekstNormalisatie), block by block while it is read. The buffer stays
// zero-terminated; the document model points into it, unless the parse uses it up
// (CXafDocument::ParseEnVerbruik).
#pragma once

#include "CLaadResultaat.h"
#include "CXafInvoer.h"
#include "PaginasVooruit.h"
#include "TextDecoder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CXafTekst {
public:
    static constexpr std::size_t kBlokGrootte = CXafInvoer::kBlokGrootte;

    explicit CXafTekst(std::size_t blokGrootte = kBlokGrootte) : m_blokGrootte(blokGrootte) {}
    ~CXafTekst() { Vrijgeven(); }
    CXafTekst(const CXafTekst&) = delete;
    CXafTekst& operator=(const CXafTekst&) = delete;

    // Reads and normalises the file; returns kXafGeladen or the refusing code
    // (kXafBronNietTeOpenen, kXafGeheugenTekort, kXafLeesFout, kXafHakenOngelijk) with the error
    // count and text set in resultaat. The caller has checked that the file exists.
    [[nodiscard]] int Lees(const std::string& pad, CLaadResultaat& resultaat);

    // Start of the text; valid until the object is destroyed or read again.
    char* Begin() { return m_tekst ? m_tekst : m_leeg; }
    std::size_t Lengte() const { return m_lengte; }
    void Vrijgeven();

private:
    // Reads, decodes and normalises; kXafGeladen, kXafBronNietTeOpenen, kXafGeheugenTekort or
    // kXafLeesFout. verschil receives count('<') - count('>').
    int leesBestand(const std::string& pad, long long& verschil);
    // Reserves the text buffer for a file of lengte bytes in this encoding; false when even
    // the smallest reservation fails.
    bool reserveer(TextEncoding encoding, std::size_t lengte);
    // Makes room for extra bytes behind the text; false when there is none to be had.
    bool maakRuimte(std::size_t extra);

    std::size_t m_blokGrootte;
    char* m_tekst = nullptr;        // mapped straight from the system, so it grows in place
    std::size_t m_lengte = 0;
    std::size_t m_ruimte = 0;
    std::optional<PaginasVooruit> m_vooruit;   // while the text is read into its first room
    char m_leeg[1] = {};
};
