// The packed date value of the loaders and its century rule.
#include "CDatum.h"

#include "InvoerHulp.h"

#include <array>
#include <charconv>
#include <ctime>

namespace {
// Two-digit years at or above this count belong to the previous century.
constexpr int kEeuwGrens = 100;

int huidigJaar()
{
    std::time_t nu = std::time(nullptr);
    std::tm lokaal{};
    // localtime_r fills a caller-owned struct, and tm_year counts from 1900.
    localtime_r(&nu, &lokaal);
    return lokaal.tm_year + 1900;
}

bool isCijfer(char c)
{
    return c >= '0' && c <= '9';
}

// Year, month and day of a text of exactly the form dddd?dd?dd with no digit at either '?'.
bool leesGewoneVorm(std::string_view tekst, int& jaar, int& maand, int& dag)
{
    // Any non-digit is accepted as a separator, so "1999.12.31" reads the same as "1999-12-31".
    if (tekst.size() != 10 || isCijfer(tekst[4]) || isCijfer(tekst[7]))
        return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isCijfer(tekst[i]))
            return false;
    }
    const auto cijfer = [&](std::size_t i) { return tekst[i] - '0'; };
    jaar = ((cijfer(0) * 10 + cijfer(1)) * 10 + cijfer(2)) * 10 + cijfer(3);
    maand = cijfer(5) * 10 + cijfer(6);
    dag = cijfer(8) * 10 + cijfer(9);
    return true;
}
} // namespace

int dagenInMaand(int maand, int jaar)
{
    static constexpr std::array<int, 12> kDagen = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 gives 0 days, so every day fails the check in LeesTekst.
    if (maand < 1 || maand > 12)
        return 0;
    // The Gregorian rule: 1900 is not a leap year because it is divisible by 100 but not by 400,
    // so "1900-02-29" stays empty.
    const bool schrikkel = (jaar % 4 == 0 && jaar % 100 != 0) || jaar % 400 == 0;
    return (maand == 2 && schrikkel) ? 29 : kDagen[maand - 1];
}

int EeuwVoorJaar(int jaar)
{
    // The hundreds of the local clock's year: if the clock read 2134, this gives 2100, and a read
    // year of 7 becomes 2107.
    int eeuw = huidigJaar() / 100 * 100;
    if (jaar >= kEeuwGrens)
        eeuw -= 100;
    return eeuw;
}

void WisDatum(CDatum& datum)
{
    datum.m_dag = 0;
    datum.m_maand = 0;
    datum.m_jaar = 0;
}

CDatum& CDatum::LeesTekst(std::string_view tekst)
{
    WisDatum(*this);
    // Both blank forms are treated as no date at all, and the date stays cleared.
    if (tekst == "    -  -  " || tekst == "0000-00-00")
        return *this;
    // Files write their dates as yyyy-mm-dd: read in one go, the numbers are the same as the
    // general reader's.
    int jaar = 0;
    int maand = 0;
    int dag = 0;
    if (!leesGewoneVorm(tekst, jaar, maand, dag)) {
        // Other shapes are read as numbers starting at offsets 0, 5 and 8, as in the yyyy-mm-dd
        // layout.
        jaar = leesGeheel(tekst);
        maand = tekst.size() > 5 ? leesGeheel(tekst.substr(5)) : 0;
        dag = tekst.size() > 8 ? leesGeheel(tekst.substr(8)) : 0;
    }
    if (jaar >= 0 && jaar <= 99)
        jaar += EeuwVoorJaar(jaar);
    // Each failed check returns with the date still cleared by WisDatum; a text of five characters
    // or fewer never gets a month, and one of eight or fewer never gets a day.
    if (jaar < 1583 || jaar > 9999 || tekst.size() <= 5)
        return *this;
    if (maand < 1 || maand > 12 || tekst.size() <= 8)
        return *this;
    if (dag < 1 || dag > dagenInMaand(maand, jaar))
        return *this;
    m_dag = static_cast<std::int8_t>(dag);
    m_maand = static_cast<std::int8_t>(maand);
    m_jaar = static_cast<std::int16_t>(jaar);
    return *this;
}

CDatum& CDatum::Vandaag()
{
    std::time_t nu = std::time(nullptr);
    std::tm lokaal{};
    localtime_r(&nu, &lokaal);
    m_dag = static_cast<std::int8_t>(lokaal.tm_mday);
    // tm_mon counts months from 0, hence the +1.
    m_maand = static_cast<std::int8_t>(lokaal.tm_mon + 1);
    m_jaar = static_cast<std::int16_t>(lokaal.tm_year + 1900);
    return *this;
}

std::string CDatum::AlsTekst() const
{
    // Gives day-month-year with no zero padding, so day 5 of month 3 starts "5-3-".
    return std::to_string(m_dag) + '-' + std::to_string(m_maand) + '-' + std::to_string(m_jaar);
}

std::string CDatum::AlsIso() const
{
    // An empty date gives an empty text, not zeros.
    if (IsLeeg())
        return {};
    return isoDatum(m_jaar, m_maand, m_dag);
}

CDatum DatumUitTekst(std::string_view tekst)
{
    CDatum datum;
    datum.LeesTekst(tekst);
    return datum;
}
