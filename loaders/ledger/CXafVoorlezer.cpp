// Reading a ledger XML file ahead; see CXafVoorlezer.h.
#include "CXafVoorlezer.h"

#include "CLaadResultaat.h"

#include <new>
#include <system_error>

CXafVoorlezer::~CXafVoorlezer()
{
    {
        // m_stoppen is set under the lock, so the worker's wait predicate sees it before it is
        // woken.
        const std::lock_guard<std::mutex> slot(m_slot);
        m_stoppen = true;
    }
    m_gewijzigd.notify_all();
    // Only a started worker is joined; without one there is nothing to wait for.
    if (m_draad.joinable())
        m_draad.join();
}

int CXafVoorlezer::Open(const std::string& pad)
{
    if (const int code = m_invoer.Open(pad))
        return code;
    try {
        // If the thread cannot start, m_draad stays unjoinable and Volgende reads each block
        // itself.
        m_draad = std::thread([this] { werk(); });
    } catch (const std::system_error&) {
        // Read when asked for.
    }
    return kXafGeladen;
}

bool CXafVoorlezer::lees(Stuk& stuk)
{
    stuk.lengte = 0;
    bool verder = m_invoer.LeesBlok();
    if (!verder) {
        stuk.laatste = true;
        // A read error ends the file with kXafLeesFout and no text in the piece.
        if (m_invoer.LeesFout()) {
            stuk.fout = kXafLeesFout;
            return false;
        }
        m_invoer.Slot();
    }
    // The normalisation looks back at the last character of the text before.
    const std::size_t nodig = 1 + m_invoer.Ruimte() + CTekstNormalisatie::kUitloop + 1;
    // The buffer is replaced only when it is too small, so each piece keeps its largest room
    // across uses.
    if (stuk.ruimte < nodig) {
        stuk.buffer.reset(new (std::nothrow) char[nodig]);
        stuk.ruimte = stuk.buffer ? nodig : 0;
        if (!stuk.buffer) {
            stuk.laatste = true;
            stuk.fout = kXafGeheugenTekort;
            return false;
        }
    }
    char* begin = stuk.buffer.get() + 1;
    stuk.buffer[0] = m_laatsteTeken;
    // Once text has begun, the text start handed to Schrijf is buffer[0], the previous last
    // character, so the normalisation can look one character back; before that, start and write
    // position are the same.
    char* einde = m_invoer.Schrijf(m_tekstBegonnen ? stuk.buffer.get() : begin, begin);
    stuk.lengte = static_cast<std::size_t>(einde - begin);
    if (stuk.lengte > 0) {
        m_laatsteTeken = einde[-1];
        m_tekstBegonnen = true;
    }
    if (stuk.laatste)
        m_verschil = m_invoer.Verschil();
    return verder;
}

void CXafVoorlezer::werk()
{
    for (std::size_t n = 0;; ++n) {
        Stuk* stuk = nullptr;
        {
            std::unique_lock<std::mutex> slot(m_slot);
            // The piece handed out last and the ones read ahead are not written over.
            m_gewijzigd.wait(slot, [&] { return m_stoppen || n < m_gelezen + kStukken - 1; });
            if (m_stoppen)
                return;
            stuk = &m_stukken[n % kStukken];
        }
        bool verder = false;
        try {
            verder = lees(*stuk);
        } catch (...) {
            // Out of memory while decoding: the load ends with that.
            stuk->laatste = true;
            stuk->fout = kXafGeheugenTekort;
        }
        {
            const std::lock_guard<std::mutex> slot(m_slot);
            // m_klaar counts the pieces finished, so Volgende can wait for exactly the one it
            // handed out.
            m_klaar = n + 1;
        }
        m_gewijzigd.notify_all();
        if (!verder)
            return;
    }
}

bool CXafVoorlezer::Volgende(std::string_view& tekst)
{
    if (m_einde)
        return false;
    Stuk* stuk = &m_stukken[m_gelezen % kStukken];
    if (m_draad.joinable()) {
        std::unique_lock<std::mutex> slot(m_slot);
        // Counting the piece as taken frees a slot for the worker, and the wait lasts until this
        // piece is filled.
        ++m_gelezen;
        m_gewijzigd.notify_all();
        m_gewijzigd.wait(slot, [&] { return m_klaar >= m_gelezen; });
    } else {
        ++m_gelezen;
        lees(*stuk);
    }
    if (stuk->laatste) {
        m_einde = true;
        m_fout = stuk->fout;
    }
    tekst = std::string_view(stuk->buffer.get() + 1, stuk->lengte);
    // A failure gives false at once; an empty last piece gives false, while a last piece with text
    // gives true, and the next call gives false.
    return !stuk->fout && (stuk->lengte > 0 || !m_einde);
}
