// Pages prepared ahead of their writer; see PaginasVooruit.h.
#include "PaginasVooruit.h"

#include <algorithm>
#include <system_error>
#include <sys/mman.h>

PaginasVooruit::PaginasVooruit(char* begin, std::size_t lengte) : m_begin(begin), m_lengte(lengte & ~std::size_t{4095})
{
    try {
        m_draad = std::thread([this] { bereidVoor(); });
    } catch (const std::system_error&) {
    }
}

void PaginasVooruit::Geschreven(std::size_t tot)
{
    if (m_draad.joinable()) {
        m_geschreven.store(tot, std::memory_order_relaxed);
        m_geschreven.notify_one();
    }
}

void PaginasVooruit::Stop()
{
    if (!m_draad.joinable())
        return;
    m_geschreven.store(kGestopt);
    m_geschreven.notify_one();
    m_draad.join();
}

void PaginasVooruit::bereidVoor()
{
    std::size_t klaar = 0;
    while (klaar < m_lengte) {
        const std::size_t geschreven = m_geschreven.load(std::memory_order_relaxed);
        if (geschreven == kGestopt)
            return;
        const std::size_t doel = std::min(m_lengte, (geschreven + kVooruit) & ~std::size_t{4095});
        if (klaar >= doel) {
            m_geschreven.wait(geschreven, std::memory_order_relaxed);
            continue;
        }
        // Pages the writer has reached already are passed over, and a page the writer meets
        // while it is prepared is written once all the same: the system settles the race.
        klaar = std::max(klaar, geschreven & ~(kStap - 1));
        const std::size_t stuk = std::min(kStap, doel - klaar);
        if (::madvise(m_begin + klaar, stuk, MADV_POPULATE_WRITE) != 0)
            return;
        klaar += stuk;
    }
}
