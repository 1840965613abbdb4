// Block-wise line reader of the flat ledger file.
#include "AdfRegelBron.h"

#include <cerrno>
#include <cstring>

namespace kpw {

namespace {
constexpr std::size_t kBlokGrootte = 1 << 20;
}

AdfRegelBron::~AdfRegelBron()
{
    sluit();
}

bool AdfRegelBron::open(const std::string& pad)
{
    sluit();
    m_fout.clear();
    m_bestand = std::fopen(pad.c_str(), "rb");
    if (!m_bestand) {
        m_fout = "Het bestand " + pad + " kan niet geopend worden: " + std::strerror(errno);
        return false;
    }
    m_buffer.clear();
    m_positie = 0;
    m_eindeBestand = false;
    m_overslaanLf = false;
    return true;
}

void AdfRegelBron::sluit()
{
    if (m_bestand) {
        std::fclose(m_bestand);
        m_bestand = nullptr;
    }
}

// Moves the unread rest to the front and appends the next block; false when nothing was added.
bool AdfRegelBron::vulAan()
{
    if (m_eindeBestand || !m_bestand)
        return false;
    m_buffer.erase(0, m_positie);
    m_positie = 0;
    const std::size_t oud = m_buffer.size();
    m_buffer.resize(oud + kBlokGrootte);
    const std::size_t gelezen = std::fread(m_buffer.data() + oud, 1, kBlokGrootte, m_bestand);
    m_buffer.resize(oud + gelezen);
    if (gelezen < kBlokGrootte) {
        m_eindeBestand = true;
        if (std::ferror(m_bestand)) {
            m_fout = std::string("Leesfout: ") + std::strerror(errno);
            return false;
        }
    }
    return gelezen > 0;
}

bool AdfRegelBron::volgende(std::string_view& regel)
{
    if (!m_bestand)
        return false;
    for (;;) {
        if (m_overslaanLf && m_positie < m_buffer.size()) {
            if (m_buffer[m_positie] == '\n')
                ++m_positie;
            m_overslaanLf = false;
        }
        std::size_t einde = m_positie;
        const std::size_t grootte = m_buffer.size();
        while (einde < grootte && m_buffer[einde] != '\r' && m_buffer[einde] != '\n')
            ++einde;
        if (einde < grootte) {
            regel = std::string_view(m_buffer).substr(m_positie, einde - m_positie);
            m_positie = einde + 1;
            if (m_buffer[einde] == '\r') {
                if (m_positie < m_buffer.size()) {
                    if (m_buffer[m_positie] == '\n')
                        ++m_positie;
                } else {
                    m_overslaanLf = true;
                }
            }
            return true;
        }
        if (!vulAan()) {
            if (!m_fout.empty())
                return false;
            if (m_positie >= m_buffer.size())
                return false;
            // The last line has no line end.
            regel = std::string_view(m_buffer).substr(m_positie);
            m_positie = m_buffer.size();
            return true;
        }
    }
}

} // namespace kpw
