// Numbers as the program shows them; see GetalTekst.h.
#include "GetalTekst.h"

#include "DecimaleAfronding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kpw {

namespace {

// Room for the longest fixed text of a double (a subnormal has some 330 decimals, the largest
// double 309 digits) with a sign and a carry in front.
constexpr std::size_t kRuimte = 512;

constexpr double kMacht[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Whether the binary value rounds at `decimalen` as its decimal text does: true away from a
// half of the last decimal, where the error of the binary value and of the scaling cannot
// carry it across. A grid formats every visible cell, so this check spares the text.
bool rondtAlsTekst(double getal, int decimalen)
{
    if (decimalen > 9)
        return false;
    const double geschaald = getal * kMacht[decimalen];
    return std::fabs(geschaald) < 1e9 && std::fabs(geschaald - std::floor(geschaald) - 0.5) > 1e-4;
}

// The text to_chars writes at `decimalen` decimals ("-0.05" for -0.048 at two), for a number
// that rondtAlsTekst passed: its scaled value rounded to a whole number has the same digits,
// and writing those is many times cheaper than a fixed text. An export writes millions.
char* schrijfAfgerond(char* begin, double getal, int decimalen)
{
    char* w = begin;
    if (std::signbit(getal))
        *w++ = '-';
    const auto eenheden = static_cast<unsigned long>(std::llround(std::fabs(getal) * kMacht[decimalen]));
    char cijfers[24];
    const auto aantal = static_cast<int>(std::to_chars(cijfers, cijfers + sizeof cijfers, eenheden).ptr - cijfers);
    const int geheel = aantal - decimalen;
    if (geheel > 0)
        w = std::copy_n(cijfers, geheel, w);
    else
        *w++ = '0';
    if (decimalen == 0)
        return w;
    *w++ = '.';
    if (geheel < 0)
        w = std::fill_n(w, -geheel, '0');
    return std::copy(cijfers + std::max(geheel, 0), cijfers + aantal, w);
}

} // namespace

GetalTekst::GetalTekst(const QLocale& locale)
    : m_locale(locale)
    , m_komma(locale.decimalPoint().toStdString())
    , m_groep(locale.groupSeparator().toStdString())
    , m_min(locale.negativeSign().toStdString())
{
}

void GetalTekst::schrijf(double getal, int decimalen, bool groeperen, std::string& uit, int vast) const
{
    decimalen = std::clamp(decimalen, 0, 30);
    vast = vast < 0 ? decimalen : std::min(vast, decimalen);
    if (!std::isfinite(getal)) {
        uit += m_locale.toString(getal, 'f', decimalen).toStdString();
        return;
    }
    char buffer[kRuimte];
    char* begin = buffer + 1;
    char* eind = nullptr;
    if (rondtAlsTekst(getal, decimalen)) {
        eind = schrijfAfgerond(begin, getal, decimalen);
    } else {
        eind = std::to_chars(begin, buffer + kRuimte - 40, getal, std::chars_format::fixed).ptr;
        begin = rondDecimaleTekstAf(begin, eind, decimalen);
        if (!begin) {       // no plain decimal text from to_chars: Qt's own rounding
            uit += m_locale.toString(getal, 'f', decimalen).toStdString();
            return;
        }
    }

    const bool negatief = *begin == '-';
    const char* cijfers = begin + (negatief ? 1 : 0);
    const char* punt = std::find(cijfers, static_cast<const char*>(eind), '.');
    const char* decimaalEind = eind;
    while (decimaalEind - punt - 1 > vast && decimaalEind[-1] == '0')
        --decimaalEind;
    // no "-0,00"
    const bool minteken = negatief && std::any_of(cijfers, static_cast<const char*>(eind), [](char c) { return c > '0' && c <= '9'; });
    const auto geheel = punt - cijfers;
    const auto scheidingen = groeperen && geheel > 0 ? (geheel - 1) / 3 : 0;
    const auto decimaal = decimaalEind - punt - 1;
    // Sized once and written in place: an export writes millions of numbers.
    const std::size_t van = uit.size();
    uit.resize(van + (minteken ? m_min.size() : 0) + static_cast<std::size_t>(geheel)
               + static_cast<std::size_t>(scheidingen) * m_groep.size()
               + (decimaal > 0 ? m_komma.size() + static_cast<std::size_t>(decimaal) : 0));
    char* w = uit.data() + van;
    // The separators byte by byte: a call to copy one or two bytes costs more than the bytes.
    const auto zet = [&w](const std::string& tekst) {
        for (const char c : tekst)
            *w++ = c;
    };
    if (minteken)
        zet(m_min);
    for (auto i = 0; i < geheel; ++i) {
        if (groeperen && i > 0 && (geheel - i) % 3 == 0)
            zet(m_groep);
        *w++ = cijfers[i];
    }
    if (decimaal > 0) {
        zet(m_komma);
        std::copy(punt + 1, decimaalEind, w);
    }
}

QString GetalTekst::tekst(double getal, int decimalen, bool groeperen, int vast) const
{
    std::string uit;
    schrijf(getal, decimalen, groeperen, uit, vast);
    return QString::fromUtf8(uit.data(), static_cast<qsizetype>(uit.size()));
}

} // namespace kpw
