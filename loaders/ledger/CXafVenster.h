// The text of a ledger XML file, decoded and normalised as CXafTekst reads it whole, seen
// through a window that moves along it: a parse that only reads on needs the text from its
// position to the window's end, so a load of any size keeps a few MB of text in memory,
// written over and over instead of hundreds of MB written once. The window stays
// zero-terminated at the end of the text it holds.
#pragma once

#include "CXafVoorlezer.h"

#include <cstddef>
#include <string>

class CXafVenster {
public:
    static constexpr std::size_t kGrootte = 8 << 20;

    explicit CXafVenster(std::size_t grootte = kGrootte, std::size_t blokGrootte = CXafInvoer::kBlokGrootte);
    ~CXafVenster();
    CXafVenster(const CXafVenster&) = delete;
    CXafVenster& operator=(const CXafVenster&) = delete;

    // Opens the file and fills the first window: kXafGeladen, kXafBronNietTeOpenen,
    // kXafGeheugenTekort or kXafLeesFout. The caller has checked that the file exists.
    [[nodiscard]] int Open(const std::string& pad);

    char* Begin() const { return m_tekst; }
    char* Einde() const { return m_einde; }

    // More text behind the window's end: the text from pos on moves to the window's start (the
    // window grows when pos is its start already) and pos moves with it; every other position
    // in the window is then gone. False when the file has no more text, or on a failure
    // (Fout).
    bool Meer(char*& pos);
    // Reads the rest of the file without keeping it, so that the count and a read error cover
    // the whole file as they do for CXafTekst.
    void LeesUit();

    // The file has given all its text: the window's end is the text's.
    bool Uitgelezen() const { return m_klaar; }
    // kXafGeladen, kXafLeesFout or kXafGeheugenTekort.
    int Fout() const { return m_fout; }
    long long Verschil() const { return m_voorlezer.Verschil(); }

private:
    std::size_t vrij() const;
    bool groei(std::size_t ruimte);
    // Reads blocks behind the text until the room left is short of what a block may need; true
    // when text was added.
    bool vul();
    // Writes the next block's text behind the text; false once the file has given all its text,
    // or on a failure.
    bool volgendBlok();

    std::size_t m_grootte;
    std::size_t m_blokGrootte;
    CXafVoorlezer m_voorlezer;
    char* m_tekst = nullptr;
    char* m_einde = nullptr;
    bool m_klaar = false;           // the file has given all its text
    int m_fout = 0;
};
