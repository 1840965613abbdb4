// A ledger XML file read and normalised (CXafInvoer) a few blocks ahead by a thread of its own,
// while the load parses and writes what came before: the reading then costs the load only the
// copy of each block's text. Where the system starts no thread, each block is read when it is
// asked for.
#pragma once

#include "CXafInvoer.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class CXafVoorlezer {
public:
    explicit CXafVoorlezer(std::size_t blokGrootte = CXafInvoer::kBlokGrootte) : m_invoer(blokGrootte) {}
    ~CXafVoorlezer();
    CXafVoorlezer(const CXafVoorlezer&) = delete;
    CXafVoorlezer& operator=(const CXafVoorlezer&) = delete;

    // kXafGeladen, kXafBronNietTeOpenen or kXafGeheugenTekort.
    [[nodiscard]] int Open(const std::string& pad);
    // The next block's text, normalised as if behind all text before it: valid until the next
    // call. False once the file has given all its text, or on a failure (Fout).
    bool Volgende(std::string_view& tekst);
    // kXafGeladen, kXafLeesFout or kXafGeheugenTekort; known once Volgende returned false.
    int Fout() const { return m_fout; }
    // Count of '<' minus count of '>' over the text; known once Volgende returned false.
    long long Verschil() const { return m_verschil; }

private:
    struct Stuk {
        std::unique_ptr<char[]> buffer;     // the text's last character so far, then the block's
        std::size_t ruimte = 0;
        std::size_t lengte = 0;
        bool laatste = false;
        int fout = 0;
    };
    // The one in use and seven read ahead: the window takes up to five blocks at once when it
    // moves on, and with three ahead the load waited for the rest (about 250 waits of 455 blocks
    // in a million-line load, 0.2 s).
    static constexpr std::size_t kStukken = 8;

    // Reads and normalises the next block (at the end, what the decoder still holds) into
    // the piece; false for the file's last piece.
    bool lees(Stuk& stuk);
    void werk();

    CXafInvoer m_invoer;
    char m_laatsteTeken = 0;
    bool m_tekstBegonnen = false;
    std::array<Stuk, kStukken> m_stukken;
    std::size_t m_gelezen = 0;          // pieces handed out, the next one's number
    std::size_t m_klaar = 0;            // pieces read ahead, in total
    bool m_inGebruik = false;           // the last piece handed out is still in use
    bool m_einde = false;
    bool m_stoppen = false;
    int m_fout = 0;
    long long m_verschil = 0;
    std::mutex m_slot;
    std::condition_variable m_gewijzigd;
    std::thread m_draad;
};
