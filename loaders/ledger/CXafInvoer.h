// A ledger XML file read block by block, each block decoded to UTF-8 and normalised for the tag
// scanner (CTekstNormalisatie) behind the text its reader keeps: the whole file at once
// (CXafTekst) or a window that moves along it (CXafVenster).
#pragma once

#include "CLaadResultaat.h"
#include "CTekstNormalisatie.h"
#include "TextDecoder.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class CXafInvoer {
public:
    static constexpr std::size_t kBlokGrootte = 1 << 20;

    explicit CXafInvoer(std::size_t blokGrootte = kBlokGrootte) : m_blokGrootte(blokGrootte) {}

    // kXafGeladen, kXafBronNietTeOpenen or kXafGeheugenTekort. The caller has checked that the
    // file exists.
    [[nodiscard]] int Open(const std::string& pad);
    std::size_t Lengte() const { return m_lengte; }

    // Reads the next block; false at the end of the file, after a read error (LeesFout) and
    // after the file's last block has been asked for (Slot). The encoding is known after the
    // first block.
    bool LeesBlok();
    bool LeesFout() const { return m_leesFout; }
    // What is left behind the last block: a character the decoder still holds. Call once, at
    // the end of the file; the text is then complete.
    void Slot();
    TextEncoding Codering() const { return m_decoder.encoding(); }

    // The most bytes Schrijf will write for the block read last (or the slot); the room behind
    // them must hold CTekstNormalisatie::kUitloop + 1 more.
    std::size_t Ruimte() const;
    // Writes the block normalised at uit, the end of the text that begins at tekst; the new end.
    char* Schrijf(const char* tekst, char* uit);

    // A zero byte ended the text: what follows is read, not kept.
    bool NulGevonden() const { return m_normalisatie.NulGevonden(); }
    // Count of '<' minus count of '>' over the text.
    long long Verschil() const { return m_normalisatie.Verschil(); }

private:
    enum class Weg { Niets, AchtBits, Ascii, Gedecodeerd };

    struct BestandSluiter {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::size_t m_blokGrootte;
    std::unique_ptr<std::FILE, BestandSluiter> m_bestand;
    std::size_t m_lengte = 0;
    std::size_t m_gelezen = 0;
    std::unique_ptr<char[]> m_blok;
    std::string_view m_bytes;
    bool m_leesFout = false;
    bool m_eersteBlok = true;
    bool m_decoderBezig = false;
    Weg m_weg = Weg::Niets;
    TextDecoder m_decoder;
    CTekstNormalisatie m_normalisatie;
    std::string m_gedecodeerd;
};

// The outcome of reading a file's text: the code of the read (kXafGeladen,
// kXafBronNietTeOpenen, kXafGeheugenTekort or kXafLeesFout), else kXafHakenOngelijk when the
// '<' and '>' of the text do not pair, with the error count and text set in resultaat.
int MeldLeesUitkomst(int code, long long verschil, CLaadResultaat& resultaat);
