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

CXafVenster::CXafVenster(std::size_t grootte, std::size_t blokGrootte)
    : m_grootte(std::max(grootte, 2 * CTekstNormalisatie::kMaxGroei * blokGrootte + kUitloop)),
      m_blokGrootte(blokGrootte), m_invoer(blokGrootte)
{
}

CXafVenster::~CXafVenster()
{
    geefGrotePaginasTerug(m_tekst, m_grootte);
}

int CXafVenster::Open(const std::string& pad)
{
    if (const int code = m_invoer.Open(pad))
        return code;
    m_tekst = static_cast<char*>(reserveerGrotePaginas(m_grootte));
    if (!m_tekst)
        return kXafGeheugenTekort;
    m_einde = m_tekst;
    *m_einde = '\0';
    vul();
    return m_fout;
}

std::size_t CXafVenster::vrij() const
{
    const auto gebruikt = static_cast<std::size_t>(m_einde - m_tekst) + kUitloop;
    return gebruikt < m_grootte ? m_grootte - gebruikt : 0;
}

bool CXafVenster::groei(std::size_t ruimte)
{
    const std::size_t grootte = std::max(2 * m_grootte, static_cast<std::size_t>(m_einde - m_tekst) + ruimte + kUitloop);
    void* groter = vergrootGrotePaginas(m_tekst, m_grootte, grootte);
    if (!groter) {
        m_fout = kXafGeheugenTekort;
        return false;
    }
    m_einde = static_cast<char*>(groter) + (m_einde - m_tekst);
    m_tekst = static_cast<char*>(groter);
    m_grootte = grootte;
    return true;
}

bool CXafVenster::schrijfBlok()
{
    if (m_invoer.Ruimte() > vrij() && !groei(m_invoer.Ruimte()))
        return false;
    m_einde = m_invoer.Schrijf(m_tekst, m_einde);
    *m_einde = '\0';
    return true;
}

bool CXafVenster::vul()
{
    const char* begin = m_einde;
    // A block of 8-bit text may grow to three times its bytes.
    while (!m_klaar && !m_fout && vrij() >= CTekstNormalisatie::kMaxGroei * m_blokGrootte) {
        if (m_invoer.LeesBlok()) {
            schrijfBlok();
            continue;
        }
        if (m_invoer.LeesFout()) {
            m_fout = kXafLeesFout;
            break;
        }
        m_invoer.Slot();
        schrijfBlok();
        m_klaar = true;
    }
    return m_einde != begin;
}

bool CXafVenster::Meer(char*& pos)
{
    if (m_klaar || m_fout)
        return false;
    // The normalisation looks back at the last character of the text: it stays.
    char* van = std::max(m_tekst, std::min(pos, m_einde - 1));
    if (van > m_tekst) {
        const auto weg = van - m_tekst;
        std::memmove(m_tekst, van, static_cast<std::size_t>(m_einde - van) + 1);
        m_einde -= weg;
        pos -= weg;
    }
    if (vrij() < CTekstNormalisatie::kMaxGroei * m_blokGrootte) {
        const auto plaats = pos - m_tekst;
        if (!groei(CTekstNormalisatie::kMaxGroei * m_blokGrootte))
            return false;
        pos = m_tekst + plaats;
    }
    while (!vul()) {
        if (m_klaar || m_fout)
            return false;
    }
    return true;
}

void CXafVenster::LeesUit()
{
    // Written over the window's start, never kept.
    m_einde = m_tekst;
    while (!m_klaar && !m_fout) {
        if (m_invoer.LeesBlok()) {
            if (m_invoer.Ruimte() + kUitloop > m_grootte && !groei(m_invoer.Ruimte()))
                return;
            m_invoer.Schrijf(m_tekst, m_tekst);
            continue;
        }
        if (m_invoer.LeesFout())
            m_fout = kXafLeesFout;
        m_klaar = true;
    }
    *m_tekst = '\0';
}
