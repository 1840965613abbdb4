// Inflating a compressed payroll file, single or split over parts.
#include "GecomprimeerdeInvoer.h"

#include "GecomprimeerdeKop.h"
#include "InvoerHulp.h"
#include "LaadStatus.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace {
const char* const kOnverwachtEinde = "onverwacht einde van het bestand";
const char* const kBeschadigd = "beschadigd gecomprimeerd bestand";
constexpr std::size_t kOverloopGrootte = 64 * 1024;
} // namespace

GecomprimeerdeInvoer::GecomprimeerdeInvoer(std::size_t blokGrootte)
    : m_blokGrootte(blokGrootte), m_invoer(blokGrootte)
{
}

GecomprimeerdeInvoer::~GecomprimeerdeInvoer()
{
    sluitBestand();
    if (m_zlibActief)
        inflateEnd(&m_zlib);
}

void GecomprimeerdeInvoer::sluitBestand()
{
    if (m_bestand)
        std::fclose(m_bestand);
    m_bestand = nullptr;
}

int GecomprimeerdeInvoer::Open(const std::string& pad)
{
    if (!BestaatBestand(pad))
        return -1;
    m_bestand = OpenGewoonBestand(pad);
    if (!m_bestand)
        return -2;
    m_pad = pad;
    m_deelPad = pad;
    unsigned char kop[kKopLengte];
    struct stat info {};
    const std::size_t gelezen = std::fread(kop, 1, kKopLengte, m_bestand);
    if (std::ferror(m_bestand)) {
        sluitBestand();
        throw std::runtime_error("het bestand kan niet gelezen worden");
    }
    if (gelezen != kKopLengte || ::fstat(fileno(m_bestand), &info) != 0) {
        sluitBestand();
        return -5;
    }
    if (kopCodeGeweigerd(kop)) {
        sluitBestand();
        return -4;
    }
    if (!kopKlopt(kop, info.st_size) || std::fseek(m_bestand, static_cast<long>(kopStreamBegin(kop)), SEEK_SET) != 0) {
        sluitBestand();
        return -5;
    }
    m_meerdelig = pad.back() == '0';
    m_deel = 1;
    m_verwacht = kopGetal(kop, 24);
    if (haalInvoer() && m_zlib.avail_in >= 2 && !isZlibKop(m_zlib.next_in)) {
        sluitBestand();
        return -6;
    }
    if (inflateInit(&m_zlib) != Z_OK) {
        sluitBestand();
        return -6;
    }
    m_zlibActief = true;
    return 0;
}

bool GecomprimeerdeInvoer::openVolgendDeel()
{
    // Part k replaces the last character of the first part's path ("0") by k.
    const std::string deel = m_pad.substr(0, m_pad.size() - 1) + std::to_string(m_deel++);
    struct stat info {};
    if (::stat(deel.c_str(), &info) != 0) {
        // The stream goes on, so the part that should hold the rest is named.
        m_fout = std::string(kOnverwachtEinde) + ": deel " + deel + " is niet gevonden";
        return false;
    }
    m_bestand = OpenGewoonBestand(deel);
    if (!m_bestand) {
        m_fout = "Diskettebestand\n" + deel + "\nkan niet geopend worden.";
        if (gMeldingCallback)
            gMeldingCallback(m_fout.c_str());
        return false;
    }
    m_deelPad = deel;
    return true;
}

bool GecomprimeerdeInvoer::haalInvoer()
{
    for (;;) {
        if (!m_bestand && !(m_meerdelig && openVolgendDeel()))
            return false;
        const std::size_t gelezen = std::fread(m_invoer.data(), 1, m_blokGrootte, m_bestand);
        if (gelezen > 0) {
            m_zlib.next_in = m_invoer.data();
            m_zlib.avail_in = static_cast<uInt>(gelezen);
            return true;
        }
        const bool leesfout = std::ferror(m_bestand) != 0;
        sluitBestand();
        if (leesfout) {
            m_fout = "het bestand kan niet gelezen worden";
            m_leesfout = true;
            return false;
        }
    }
}

std::size_t GecomprimeerdeInvoer::Lees(char* doel, std::size_t max)
{
    while (!m_klaar) {
        if (m_zlib.avail_in == 0 && !haalInvoer()) {
            if (m_fout.empty())
                m_fout = kOnverwachtEinde;
            m_klaar = true;
            return 0;
        }
        // Past the uncompressed size, or once the reader wants no more, the stream is still
        // inflated, into a scratch block, so that its end and checksum are checked wherever
        // they lie (even alone in a last part).
        const bool weg = m_uitlezen || m_geproduceerd >= m_verwacht;
        if (weg && m_overloop.empty())
            m_overloop.resize(kOverloopGrootte);
        const auto ruimte = weg ? static_cast<uInt>(m_overloop.size())
                                : static_cast<uInt>(std::min<std::int64_t>(static_cast<std::int64_t>(max), m_verwacht - m_geproduceerd));
        m_zlib.next_out = weg ? m_overloop.data() : reinterpret_cast<Bytef*>(doel);
        m_zlib.avail_out = ruimte;
        const int resultaat = inflate(&m_zlib, Z_NO_FLUSH);
        const std::size_t gemaakt = ruimte - m_zlib.avail_out;
        m_geproduceerd += static_cast<std::int64_t>(gemaakt);
        if (resultaat == Z_STREAM_END) {
            if (m_geproduceerd < m_verwacht)
                m_fout = kOnverwachtEinde;
            m_klaar = true;
        } else if (resultaat != Z_OK && resultaat != Z_BUF_ERROR) {
            m_fout = beschadigd();
            m_klaar = true;
        }
        if (!weg && gemaakt > 0)
            return gemaakt;
    }
    return 0;
}

std::string GecomprimeerdeInvoer::beschadigd() const
{
    if (!m_meerdelig)
        return kBeschadigd;
    // The checksum at the stream's end covers every part: a wrong one says that the set is
    // damaged, not where, and the last part is no likelier than any other.
    if (m_zlib.msg && std::strcmp(m_zlib.msg, "incorrect data check") == 0 && m_deelPad != m_pad)
        return std::string(kBeschadigd) + " (de controlesom klopt niet: elk deel van " + m_pad
            + " tot en met " + m_deelPad + " kan beschadigd zijn)";
    // Elsewhere the damage shows where it lies or shortly after.
    return std::string(kBeschadigd) + " (gemerkt in deel " + m_deelPad + ")";
}

void GecomprimeerdeInvoer::LeesUit()
{
    m_uitlezen = true;
    char niets[1];
    (void)Lees(niets, sizeof niets);
}
