// Field rules of the flat ledger file: cutting, decoding and converting one fixed column.
#include "AdfVelden.h"

#include "CDatum.h"
#include "TekstHulp.h"
#include "TextDecoder.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kpw {

namespace {

// Blanks include LF. leesGetal and leesGrondtal skip them anywhere in a number, so "1 234" reads
// as 1234.
bool isBlanco(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isCijfer(char c) { return c >= '0' && c <= '9'; }

// Mid$ of the classic runtime on bytes: what stands of [start, start + lengte).
std::string_view midden(std::string_view s, std::size_t start, std::size_t lengte)
{
    // A start past the end gives an empty view, and substr clips the length. knip(regel, 286, 16)
    // on a 300-byte line therefore yields its last 15 bytes.
    if (start >= s.size())
        return {};
    return s.substr(start, lengte);
}

// Reads digits in base 8 or 16 from i on, skipping blanks and stopping at the first other
// character; eind is set just past the last digit used. "&H1F" reads 31, and "&O19" reads 1
// because 9 is no octal digit.
double leesGrondtal(std::string_view tekst, std::size_t i, int grondtal, std::size_t* eind)
{
    double waarde = 0;
    for (; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (isBlanco(c))
            continue;
        int cijfer = -1;
        if (isCijfer(c))
            cijfer = c - '0';
        else if (grondtal == 16 && c >= 'a' && c <= 'f')
            cijfer = c - 'a' + 10;
        else if (grondtal == 16 && c >= 'A' && c <= 'F')
            cijfer = c - 'A' + 10;
        if (cijfer < 0 || cijfer >= grondtal)
            break;
        waarde = waarde * grondtal + cijfer;
        if (eind)
            *eind = i + 1;
    }
    return waarde;
}

} // namespace

std::string_view AdfVelden::knip(std::string_view regel, int positie, int lengte)
{
    // positie is 1-based, as in the file layout.
    return midden(regel, static_cast<std::size_t>(positie - 1), static_cast<std::size_t>(lengte));
}

std::string AdfVelden::decodeer(std::string_view bytes)
{
    std::string uit;
    uit.reserve(bytes.size());
    // ASCII bytes are copied as they are; each byte of 0x80 or higher is appended by
    // appendWindows1252.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            uit.push_back(c);
        else
            appendWindows1252(uit, b);
    }
    return uit;
}

std::string AdfVelden::tekst(std::string_view veld)
{
    return decodeer(kaleTekst(veld));
}

std::string AdfVelden::code(std::string_view veld)
{
    // A blank code becomes "<geen>", never an empty string.
    std::string t = tekst(veld);
    return t.empty() ? std::string("<geen>") : t;
}

namespace {

// The digits of a field without its points and commas, divided by `deler` in one step, so the
// result is the double nearest the decimal value (1774 cents give exactly the double of 17.74).
double zonderScheiding(std::string_view veld, double deler)
{
    // Reused between calls: a million lines should not mean millions of allocations.
    thread_local std::string kaal;
    kaal.clear();
    // Points and commas are dropped, so "17.74" and "1774" both become 1774 and, divided by 100,
    // give 17.74. In "1774-" leesGetal stops at the minus with eind 4, and the remaining "-" makes
    // the result -17.74.
    for (const char c : veld)
        if (c != '.' && c != ',')
            kaal.push_back(c);
    std::size_t eind = 0;
    double waarde = AdfVelden::leesGetal(kaal, &eind);
    // A trailing minus, as some packages write negative amounts, keeps its sign.
    if (kaleTekst(std::string_view(kaal).substr(eind)) == "-")
        waarde = -std::fabs(waarde);
    return waarde / deler;
}

} // namespace

double AdfVelden::bedrag(std::string_view veld)
{
    return zonderScheiding(veld, 100.0);
}

double AdfVelden::koers(std::string_view veld)
{
    return zonderScheiding(veld, 1000000.0);
}

double AdfVelden::opCenten(double som)
{
    // Rounds to whole cents with nearbyint, by default to nearest with ties to even. 0.1 + 0.2
    // gives 30.000000000000004 cents, so the result is 0.3. Non-finite sums fail the comparison
    // below and come back unchanged.
    const double centen = som * 100.0;
    if (!(std::fabs(centen) < 4503599627370496.0))      // 2^52: no cents left to round
        return som;
    const double rond = std::nearbyint(centen);
    // A result of -0.0 becomes 0.0, so a balance rounded to nothing carries no sign.
    return rond == 0.0 ? 0.0 : rond / 100.0;
}

std::optional<double> AdfVelden::geheelGetal(std::string_view veld)
{
    // A blank field gives nullopt. Any other goes to leesGetal, which does not require a whole
    // number.
    const std::string_view t = kaleTekst(veld);
    if (t.empty())
        return std::nullopt;
    return leesGetal(t);
}

std::string AdfVelden::telling(std::string_view veld)
{
    // Renders the number in the shortest form of to_chars. A field without digits gives "0", since
    // leesGetal returns 0 for it.
    const double waarde = leesGetal(veld);
    char buffer[64];
    const auto [einde, fout] = std::to_chars(buffer, buffer + sizeof buffer, waarde);
    if (fout != std::errc())
        return "0";
    return std::string(buffer, einde);
}

std::optional<std::string> AdfVelden::datum(std::string_view veld, bool trimmen)
{
    const std::string_view t = trimmen ? kaleTekst(veld) : veld;
    if (t.empty())
        return std::nullopt;
    // A field with a dash must be day-month-year. One without a dash is taken as DDMMYYYY and
    // rebuilt with dashes: "0512" becomes "05-12-", whose empty year part fails.
    if (t.find('-') != std::string_view::npos)
        return dagMaandJaar(t);
    std::string herbouwd;
    herbouwd.append(midden(t, 0, 2)).append("-").append(midden(t, 2, 2)).append("-").append(midden(t, 4, 4));
    return dagMaandJaar(herbouwd);
}

double AdfVelden::leesGetal(std::string_view tekst, std::size_t* eindPositie)
{
    // eindPositie starts at 0, so text without digits reports nothing read.
    if (eindPositie)
        *eindPositie = 0;
    std::size_t i = 0;
    while (i < tekst.size() && isBlanco(tekst[i]))
        ++i;
    // The prefixes &H and &O select hexadecimal and octal.
    if (i + 1 < tekst.size() && tekst[i] == '&') {
        const char soort = tekst[i + 1];
        if (soort == 'H' || soort == 'h')
            return leesGrondtal(tekst, i + 2, 16, eindPositie);
        if (soort == 'O' || soort == 'o')
            return leesGrondtal(tekst, i + 2, 8, eindPositie);
    }

    thread_local std::string getal;
    getal.clear();
    bool punt = false;
    bool cijfers = false;
    for (; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (isBlanco(c))
            continue;
        // A sign counts only before any digit or sign; a later sign ends the number.
        if ((c == '+' || c == '-') && getal.empty() && !cijfers) {
            if (c == '-')
                getal.push_back('-');
            else
                getal.push_back('+');
        } else if (isCijfer(c)) {
            getal.push_back(c);
            cijfers = true;
        } else if (c == '.' && !punt) {
            getal.push_back('.');
            punt = true;
        } else {
            break;
        }
        if (eindPositie)
            *eindPositie = i + 1;
    }
    if (!cijfers)
        return 0;

    // An exponent counts only when digits follow it.
    if (i < tekst.size() && (tekst[i] == 'E' || tekst[i] == 'e' || tekst[i] == 'D' || tekst[i] == 'd')) {
        // D is taken as an exponent letter like E, so "1.5D3" becomes "1.5e3", that is 1500. In
        // "12E" no digits follow, so the value stays 12 and eindPositie stays after "12".
        std::string exponent = "e";
        std::size_t j = i + 1;
        while (j < tekst.size() && isBlanco(tekst[j]))
            ++j;
        if (j < tekst.size() && (tekst[j] == '+' || tekst[j] == '-'))
            exponent.push_back(tekst[j++]);
        bool expCijfers = false;
        std::size_t laatste = j;
        for (; j < tekst.size(); ++j) {
            if (isBlanco(tekst[j]))
                continue;
            if (!isCijfer(tekst[j]))
                break;
            exponent.push_back(tekst[j]);
            expCijfers = true;
            laatste = j + 1;
        }
        if (expCijfers) {
            getal += exponent;
            if (eindPositie)
                *eindPositie = laatste;
        }
    }

    // from_chars does not accept a leading '+', so it is stepped over.
    const char* begin = getal.data();
    if (*begin == '+')
        ++begin;
    double waarde = 0;
    const auto [einde, fout] = std::from_chars(begin, getal.data() + getal.size(), waarde);
    (void)einde;
    // Any value from_chars reports out of range becomes ±HUGE_VAL; the callers of bedrag and koers
    // catch it with isfinite.
    if (fout == std::errc::result_out_of_range)
        return (*begin == '-') ? -HUGE_VAL : HUGE_VAL;
    return waarde;
}

// Reads day, month and year, separated by dashes, after kaleTekst. Day and month need one or two
// digits, and any part longer than four digits fails at once.
std::optional<std::string> AdfVelden::dagMaandJaar(std::string_view tekst)
{
    const std::string_view t = kaleTekst(tekst);
    int delen[3] = {0, 0, 0};
    std::size_t lengtes[3] = {0, 0, 0};
    int deel = 0;
    for (const char c : t) {
        if (c == '-') {
            if (++deel > 2)
                return std::nullopt;
        } else if (isCijfer(c)) {
            if (++lengtes[deel] > 4)
                return std::nullopt;
            delen[deel] = delen[deel] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (deel != 2 || lengtes[0] == 0 || lengtes[0] > 2 || lengtes[1] == 0 || lengtes[1] > 2)
        return std::nullopt;
    int jaar = delen[2];
    // A one- or two-digit year is windowed: 29 gives 2029 and 30 gives 1930. A three-digit year,
    // or four digits below 100, fails.
    if (lengtes[2] == 2 || lengtes[2] == 1)
        jaar += jaar < 30 ? 2000 : 1900;
    else if (lengtes[2] != 4 || jaar < 100)
        return std::nullopt;
    const int maand = delen[1];
    const int dag = delen[0];
    // dagenInMaand bounds the day by the month of that very year.
    if (maand < 1 || maand > 12 || dag < 1 || dag > dagenInMaand(maand, jaar))
        return std::nullopt;
    // The date is written out digit by digit as YYYY-MM-DD, with the year padded to four digits.
    std::string iso = "0000-00-00";
    for (int i = 3, j = jaar; i >= 0; --i, j /= 10)
        iso[static_cast<std::size_t>(i)] = static_cast<char>('0' + j % 10);
    iso[5] = static_cast<char>('0' + maand / 10);
    iso[6] = static_cast<char>('0' + maand % 10);
    iso[8] = static_cast<char>('0' + dag / 10);
    iso[9] = static_cast<char>('0' + dag % 10);
    return iso;
}

// True when the field holds at least one digit and otherwise only points, commas, signs and
// spaces. An empty field is false, and "1-2" passes.
bool AdfVelden::isGetal(std::string_view veld)
{
    bool cijfers = false;
    for (const char c : veld) {
        if (isCijfer(c))
            cijfers = true;
        else if (c != '.' && c != ',' && c != '+' && c != '-' && c != ' ')
            return false;
    }
    return cijfers;
}

} // namespace kpw
