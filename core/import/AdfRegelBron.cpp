// Block-wise line reader of the flat ledger file. Every byte is looked at once: the search for a
// line end goes on where the previous block stopped, and of a line that crosses a block end only
// its first kRegelLimiet bytes are kept.
#include "AdfRegelBron.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kpw {

namespace {

bool isRegeleinde(char c)
{
    return c == '\r' || c == '\n';
}

// The first CR or LF in [begin, eind), or eind. Eight bytes at a time: after an exclusive or
// with CR (or LF) in every byte, that byte is zero, and the zero-byte test sees it. Its one
// comparison per eight bytes keeps the scan short, and its speed apart from where the compiler
// happens to place a byte loop.
const char* zoekRegeleinde(const char* begin, const char* eind)
{
    constexpr std::uint64_t enen = 0x0101010101010101;
    constexpr std::uint64_t hoog = 0x8080808080808080;
    auto heeftNul = [](std::uint64_t w) { return (w - enen) & ~w & hoog; };
    const char* p = begin;
    for (; eind - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if (heeftNul(w ^ (enen * '\r')) | heeftNul(w ^ (enen * '\n')))
            break;
    }
    return std::find_if(p, eind, isRegeleinde);
}

} // namespace

AdfRegelBron::AdfRegelBron() = default;

AdfRegelBron::~AdfRegelBron()
{
    sluit();
}

bool AdfRegelBron::open(const std::string& pad)
{
    sluit();
    m_fout.clear();
    const std::string kanNiet = "Het bestand " + pad + " kan niet geopend worden: ";
    // Opened without blocking, so a pipe without a writer cannot hold the caller; the type is
    // checked on the opened file itself, which cannot be swapped after the check.
    const int fd = ::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_fout = kanNiet + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_fout = kanNiet + "het is geen gewoon bestand";
        return false;
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    if (!m_blok)
        m_blok = std::make_unique_for_overwrite<char[]>(kBlokGrootte);
    m_positie = 0;
    m_einde = 0;
    m_eindeBestand = false;
    m_overslaanLf = false;
    m_regel.clear();
    m_restMetInhoud = false;
    m_crRegels = 0;
    m_sindsCr = 0;
    m_inhoudSindsCr = false;
    m_zonderEinde = false;
    return true;
}

void AdfRegelBron::sluit()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Replaces the block by the next one; false at the end of the file or on a read failure.
bool AdfRegelBron::vulAan()
{
    m_positie = 0;
    m_einde = 0;
    if (m_eindeBestand || m_fd < 0)
        return false;
    for (;;) {
        const ssize_t gelezen = ::read(m_fd, m_blok.get(), kBlokGrootte);
        if (gelezen < 0 && errno == EINTR)
            continue;
        if (gelezen <= 0) {
            m_eindeBestand = true;
            if (gelezen < 0)
                m_fout = std::string("Leesfout: ") + std::strerror(errno);
            return false;
        }
        m_einde = static_cast<std::size_t>(gelezen);
        return true;
    }
}

// Adds a piece of the current line to what is kept of it.
void AdfRegelBron::bewaar(std::string_view deel)
{
    m_lengte += deel.size();
    const std::size_t ruimte = kRegelLimiet - std::min(kRegelLimiet, m_regel.size());
    m_regel.append(deel.substr(0, std::min(ruimte, deel.size())));
    if (!m_restMetInhoud && deel.size() > ruimte)
        m_restMetInhoud = deel.substr(ruimte).find_first_not_of(" \t") != std::string_view::npos;
}

// Keeps count of a line handed out: how it ended and its bytes. Only what follows the last CR
// matters, so a CR line costs no look at its bytes.
void AdfRegelBron::telRegel(Einde einde, std::string_view regel, std::size_t lengte)
{
    m_zonderEinde = einde == Einde::Geen;
    if (einde == Einde::Cr) {
        ++m_crRegels;
        m_sindsCr = 0;
        m_inhoudSindsCr = false;
        return;
    }
    m_sindsCr += lengte + (einde == Einde::Lf ? 1 : 0);
    if (!m_inhoudSindsCr)
        m_inhoudSindsCr = m_restMetInhoud || regel.find_first_not_of(" \t\x1a") != std::string_view::npos;
}

std::optional<AdfRegelBron::Onafgemaakt> AdfRegelBron::onafgemaakteRegel() const
{
    if (!m_zonderEinde || !m_inhoudSindsCr)
        return std::nullopt;
    return Onafgemaakt{m_crRegels + 1, m_sindsCr};
}

bool AdfRegelBron::volgende(std::string_view& regel)
{
    if (m_fd < 0)
        return false;
    m_regel.clear();
    m_lengte = 0;
    m_restMetInhoud = false;
    bool begonnen = false;      // part of this line lay in an earlier block
    for (;;) {
        if (m_overslaanLf && m_positie < m_einde) {
            if (m_blok[m_positie] == '\n')
                ++m_positie;
            m_overslaanLf = false;
        }
        const char* begin = m_blok.get() + m_positie;
        const char* eind = m_blok.get() + m_einde;
        const char* gevonden = zoekRegeleinde(begin, eind);
        const std::string_view deel(begin, static_cast<std::size_t>(gevonden - begin));
        if (gevonden != eind) {
            m_positie = static_cast<std::size_t>(gevonden - m_blok.get()) + 1;
            m_overslaanLf = *gevonden == '\r';
            const Einde einde = m_overslaanLf ? Einde::Cr : Einde::Lf;
            if (!begonnen && deel.size() <= kRegelLimiet) {
                regel = deel;
                telRegel(einde, regel, deel.size());
                return true;
            }
            bewaar(deel);
            regel = m_regel;
            telRegel(einde, regel, m_lengte);
            return true;
        }
        if (!deel.empty()) {
            bewaar(deel);
            begonnen = true;
        }
        if (!vulAan()) {
            if (!m_fout.empty() || !begonnen)
                return false;
            // The last line has no line end.
            regel = m_regel;
            telRegel(Einde::Geen, regel, m_lengte);
            return true;
        }
    }
}

} // namespace kpw
