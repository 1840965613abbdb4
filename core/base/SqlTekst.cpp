// Null handling and SQL text conversions, all without the process locale.
#include "SqlTekst.h"

#include "Melding.h"
#include "TekstHulp.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kpw {
namespace {

// The rounded value is checked, so 2147483647.4 fits, but 2147483647.5 rounds to 2147483648 and
// gives nullopt.
std::optional<std::int32_t> alsGetal32(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double afgerond = std::nearbyint(d);       // halves to even, as the whole-number conversion does
    if (afgerond < std::numeric_limits<std::int32_t>::min() || afgerond > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(afgerond);
}

struct DatumTijd {
    int jaar = 0, maand = 0, dag = 0;
    int uur = 0, minuut = 0, seconde = 0;
};

// The piece must be one to four characters that from_chars reads entirely, so "12a", " 1" and
// "12345" fail.
bool leesCijfers(std::string_view t, int& waarde)
{
    if (t.empty() || t.size() > 4)
        return false;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), waarde);
    return ec == std::errc() && p == t.data() + t.size();
}

// Splits t at sep into exactly n pieces.
bool splits(std::string_view t, char sep, std::string_view* delen, int n)
{
    // Each piece except the last ends at the next sep. The last takes the rest and may hold no
    // sep, so "1-2-3-4" in three pieces fails. "1--3" gives an empty middle piece, which
    // leesCijfers refuses.
    for (int i = 0; i < n; ++i) {
        const auto pos = i + 1 < n ? t.find(sep) : std::string_view::npos;
        if (i + 1 < n && pos == std::string_view::npos)
            return false;
        delen[i] = t.substr(0, pos);
        t = pos == std::string_view::npos ? std::string_view() : t.substr(pos + 1);
    }
    return delen[n - 1].find(sep) == std::string_view::npos;
}

bool isSchrikkeljaar(int j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

bool isGeldig(const DatumTijd& d)
{
    static constexpr int dagen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years below 100 are refused. Example: 29-02-2023 fails and 29-02-2024 passes.
    if (d.jaar < 100 || d.jaar > 9999 || d.maand < 1 || d.maand > 12 || d.dag < 1)
        return false;
    const int max = dagen[d.maand - 1] + (d.maand == 2 && isSchrikkeljaar(d.jaar) ? 1 : 0);
    return d.dag <= max && d.uur < 24 && d.minuut < 60 && d.seconde < 60;
}

bool leesDatumDeel(std::string_view t, DatumTijd& d)
{
    // Any dash makes '-' the separator, so a mix such as 01-02/2024 gives only two pieces and
    // fails.
    const char sep = t.find('-') != std::string_view::npos ? '-' : '/';
    std::string_view delen[3];
    if (!splits(t, sep, delen, 3))
        return false;
    if (delen[0].size() == 4)                        // year first: ISO
        return leesCijfers(delen[0], d.jaar) && leesCijfers(delen[1], d.maand) && leesCijfers(delen[2], d.dag);
    if (!leesCijfers(delen[0], d.dag) || !leesCijfers(delen[1], d.maand) || !leesCijfers(delen[2], d.jaar))
        return false;
    // Example: 05/03/24 gives 2024-03-05 and 05/03/75 gives 1975-03-05.
    if (delen[2].size() <= 2)                         // two-digit years: 00-29 this century, 30-99 the last
        d.jaar += d.jaar < 30 ? 2000 : 1900;
    return true;
}

bool leesTijdDeel(std::string_view t, DatumTijd& d)
{
    std::string_view delen[3];
    // Tries hours, minutes and seconds first, then hours and minutes with the seconds left 0, so
    // "14:30" gives 14:30:00.
    if (splits(t, ':', delen, 3))
        return leesCijfers(delen[0], d.uur) && leesCijfers(delen[1], d.minuut) && leesCijfers(delen[2], d.seconde);
    return splits(t, ':', delen, 2) && leesCijfers(delen[0], d.uur) && leesCijfers(delen[1], d.minuut);
}

std::optional<DatumTijd> leesDatum(const std::string& tekst)
{
    const std::string t = zonderSpaties(tekst);
    // The date ends at the first blank or "T", so "2024-03-05T14:30" and "5-3-2024 14:30" both
    // split there. Blanks before the time are trimmed.
    const auto scheiding = t.find_first_of(" T");
    DatumTijd d;
    if (!leesDatumDeel(std::string_view(t).substr(0, scheiding), d))
        return std::nullopt;
    if (scheiding != std::string::npos) {
        const std::string tijd = zonderSpaties(t.substr(scheiding + 1));
        if (!leesTijdDeel(tijd, d))
            return std::nullopt;
    }
    return isGeldig(d) ? std::optional<DatumTijd>(d) : std::nullopt;
}

std::string isoTekst(const DatumTijd& d)
{
    char buf[32];
    // A midnight time is written as a plain date, so 2024-03-05 00:00 gives "2024-03-05".
    if (d.uur == 0 && d.minuut == 0 && d.seconde == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.jaar, d.maand, d.dag);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.jaar, d.maand, d.dag, d.uur, d.minuut,
                      d.seconde);
    return buf;
}

} // namespace

std::string GeefVeldTekst(const dao::Value& veld)
{
    return veld.IsNull() ? std::string() : zonderSpaties(veld.AsText());
}

std::string GeefVeldTekst(const std::optional<dao::Value>& veld)
{
    return veld ? GeefVeldTekst(*veld) : std::string();
}

std::optional<std::int32_t> NullNaarGetal(const dao::Value& waarde)
{
    // Null gives 0 rather than nullopt, so a caller cannot tell Null from a stored 0.
    if (waarde.IsNull())
        return 0;
    // Integers are range-checked as 64-bit values and are never rounded through a double.
    if (waarde.IsInteger()) {
        const std::int64_t v = waarde.AsInt64();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (waarde.IsReal())
        return alsGetal32(waarde.AsDouble());
    // Text must be a complete number, with a point as the decimal mark and no leading plus. " 12.5
    // " gives 12, while "12,5" and "+3" give nullopt.
    const std::string t = zonderSpaties(waarde.AsText());
    double d = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
        return std::nullopt;
    return alsGetal32(d);
}

std::string NullNaarTekst(const dao::Value& waarde, bool bSpatie)
{
    // Unlike GeefVeldTekst this does not trim, so a field of blanks comes back as those blanks and
    // bSpatie does not apply.
    std::string t = waarde.IsNull() ? std::string() : waarde.AsText();
    if (bSpatie && t.empty())
        return " ";
    return t;
}

std::string VerdubbelQuotes(std::string sTekst)
{
    // The next search starts two places on, past the inserted quote and the found one. "it's"
    // gives "it''s" and "''" gives "''''".
    for (std::size_t pos = sTekst.find('\''); pos != std::string::npos; pos = sTekst.find('\'', pos + 2))
        sTekst.insert(pos, 1, '\'');
    return sTekst;
}

std::string BedragTekst(double dBedrag)
{
    char buf[64];
    // A value whose fixed form does not fit the 64-byte buffer, about 1e61 and up, gives "0.00". A
    // small negative such as -0.004 gives "-0.00", which becomes "0.00".
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, dBedrag, std::chars_format::fixed, 2);
    std::string t = ec == std::errc() ? std::string(buf, p) : std::string("0.00");
    if (t == "-0.00")
        t = "0.00";
    return t;
}

std::string NormaliseerDatum(std::string& sDatum)
{
    // Empty input returns before parsing, so no message is shown. A bad date also leaves sDatum
    // unchanged.
    if (sDatum.empty())
        return {};
    auto iso = IsoDatum(sDatum);
    if (!iso) {
        ToonMelding("Fout");
        return {};
    }
    sDatum = std::move(*iso);
    return sDatum;
}

std::optional<std::string> IsoDatum(const std::string& sDatum)
{
    const auto d = leesDatum(sDatum);
    return d ? std::optional<std::string>(isoTekst(*d)) : std::nullopt;
}

std::vector<std::string> SplitsTekst(const std::string& sTekst, const std::string& sScheiding)
{
    std::vector<std::string> delen;
    if (sTekst.empty())
        return delen;
    if (sScheiding.empty())
        return {sTekst};
    const std::string tekst = asciiKleineLetters(sTekst);
    const std::string scheiding = asciiKleineLetters(sScheiding);
    std::size_t begin = 0;
    // Matching runs on ASCII-lowercased copies, and the pieces are cut from the original at the
    // same offsets. "aXbxc" split at "x" gives "a", "b" and "c". Adjacent separators give an empty
    // piece.
    for (auto pos = tekst.find(scheiding); pos != std::string::npos; pos = tekst.find(scheiding, begin)) {
        delen.push_back(sTekst.substr(begin, pos - begin));
        begin = pos + scheiding.size();
    }
    delen.push_back(sTekst.substr(begin));
    return delen;
}

} // namespace kpw
