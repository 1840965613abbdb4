// The window over a ledger XML file's text; see CXafVenster.h.
#include "CXafVenster.h"

#include "CLaadResultaat.h"
#include "GrotePaginas.h"

#include <algorithm>
#include <cstring>

namespace {

// Room behind the text that Verwerk may write into without using it, and the zero.
constexpr std::size_t kUitloop = CTekstNormalisatie::kUitloop + 1;

} // namespace

// The window is never smaller than two blocks at their largest growth plus kUitloop, whatever size
// is asked for.
CXafVenster::CXafVenster(std::size_t grootte, std::size_t blokGrootte)
    : m_grootte(std::max(grootte, 2 * CTekstNormalisatie::kMaxGroei * blokGrootte + kUitloop)),
      m_blokGrootte(blokGrootte), m_voorlezer(blokGrootte)
{
}

CXafVenster::~CXafVenster()
{
    geefGrotePaginasTerug(m_tekst, m_grootte);
}

int CXafVenster::Open(const std::string& pad)
{
    if (const int code = m_voorlezer.Open(pad))
        return code;
    // The pages are reserved only once the file is open; if this fails, the destructor's
    // geefGrotePaginasTerug gets null and frees nothing.
    m_tekst = static_cast<char*>(reserveerGrotePaginas(m_grootte));
    if (!m_tekst)
        return kXafGeheugenTekort;
    m_einde = m_tekst;
    *m_einde = '\0';
    vul();
    // This is the failure the first fill ran into, if any.
    return m_fout;
}

std::size_t CXafVenster::vrij() const
{
    const auto gebruikt = static_cast<std::size_t>(m_einde - m_tekst) + kUitloop;
    // The kUitloop bytes count as used, so vrij never offers the room Verwerk writes into; a full
    // window gives 0 rather than wrapping around.
    return gebruikt < m_grootte ? m_grootte - gebruikt : 0;
}

bool CXafVenster::groei(std::size_t ruimte)
{
    // The window at least doubles, or grows further when the text plus ruimte needs more.
    const std::size_t grootte = std::max(2 * m_grootte, static_cast<std::size_t>(m_einde - m_tekst) + ruimte + kUitloop);
    void* groter = vergrootGrotePaginas(m_tekst, m_grootte, grootte);
    if (!groter) {
        m_fout = kXafGeheugenTekort;
        return false;
    }
    // The end is moved using its offset from the old start, so this must come before m_tekst is
    // replaced, because the pages may have moved.
    m_einde = static_cast<char*>(groter) + (m_einde - m_tekst);
    m_tekst = static_cast<char*>(groter);
    m_grootte = grootte;
    return true;
}

bool CXafVenster::volgendBlok()
{
    // Once the file has ended or failed, no block is read again.
    if (m_klaar || m_fout)
        return false;
    std::string_view tekst;
    if (!m_voorlezer.Volgende(tekst)) {
        m_klaar = true;
        m_fout = m_voorlezer.Fout();
        return false;
    }
    // A block larger than the free room grows the window; if growing fails, m_fout holds the
    // reason.
    if (tekst.size() > vrij() && !groei(tekst.size()))
        return false;
    std::memcpy(m_einde, tekst.data(), tekst.size());
    m_einde += tekst.size();
    *m_einde = '\0';
    return true;
}

bool CXafVenster::vul()
{
    const char* begin = m_einde;
    // A block of 8-bit text may grow to three times its bytes.
    while (vrij() >= CTekstNormalisatie::kMaxGroei * m_blokGrootte && volgendBlok()) {
    }
    return m_einde != begin;
}

bool CXafVenster::Meer(char*& pos)
{
    if (m_klaar || m_fout)
        return false;
    if (pos > m_tekst) {
        const auto weg = pos - m_tekst;
        // The + 1 moves the terminating zero along with the text.
        std::memmove(m_tekst, pos, static_cast<std::size_t>(m_einde - pos) + 1);
        m_einde -= weg;
        pos = m_tekst;
    }
    // Room is still short when pos was already the start. Because growing may move the pages, pos
    // is rebuilt from its offset afterwards.
    if (vrij() < CTekstNormalisatie::kMaxGroei * m_blokGrootte) {
        const auto plaats = pos - m_tekst;
        if (!groei(CTekstNormalisatie::kMaxGroei * m_blokGrootte))
            return false;
        pos = m_tekst + plaats;
    }
    return vul();
}

void CXafVenster::LeesUit()
{
    // Each block is written over the window's start and never kept.
    do {
        // The end is reset before each block, so the window never grows while the rest of the file
        // is read.
        m_einde = m_tekst;
    } while (volgendBlok());
    m_einde = m_tekst;
    *m_einde = '\0';
}
