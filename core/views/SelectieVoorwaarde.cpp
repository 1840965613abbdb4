// One field's condition as SQL and as description; see SelectieVoorwaarde.h.
#include "SelectieVoorwaarde.h"

#include "CriteriumWaarden.h"
#include "DecimaleAfronding.h"
#include "KolomOpmaak.h"
#include "SqlNaam.h"
#include "SqlTekst.h"
#include "TekstHulp.h"

#include <dao/Dao.h>
#include <dao/NoCase.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace kpw {
namespace {

enum class Soort { Geheel, Getal, Datum, JaNee, Tekst };

Soort soortVan(int iType)
{
    switch (iType) {
    case dao::dbByte: case dao::dbInteger: case dao::dbLong: case dao::dbBigInt:
        return Soort::Geheel;
    case dao::dbCurrency: case dao::dbSingle: case dao::dbDouble: case dao::dbNumeric:
    case dao::dbDecimal: case dao::dbFloat:
        return Soort::Getal;
    case dao::dbDate:
        return Soort::Datum;
    case dao::dbBoolean:
        return Soort::JaNee;
    default:
        return Soort::Tekst;
    }
}

// The range of a whole-number field, so a value the column cannot hold is refused too.
std::pair<std::int64_t, std::int64_t> bereik(int iType)
{
    switch (iType) {
    case dao::dbByte: return {0, 255};
    case dao::dbInteger: return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    case dao::dbLong: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    default: return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    }
}

// A number as the description shows it and as SQL reads it: both the shortest text that reads
// back as the same double. Beyond three decimals the SQL gets seventeen significant digits,
// because SQLite's own reading of a shorter text can land one step beside the stored value.
// `genormaliseerd` is the typed text without grouping and with a decimal point.
struct Getal {
    std::string tekst;
    std::string sql;
    std::string genormaliseerd;
};

// A double as SQL, read back by SQLite as this very double.
std::string alsSql(double d)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 16);
    return std::string(buf, r.ptr);
}

// The most significant digits a field of floating point can hold without changing them.
constexpr int kMaxCijfers = 15;

int significanteCijfers(std::string_view t)
{
    if (!t.empty() && (t.front() == '-' || t.front() == '+'))
        t.remove_prefix(1);
    const auto punt = t.find('.');
    std::string_view heel = t.substr(0, punt);
    std::string_view deel = punt == std::string_view::npos ? std::string_view() : t.substr(punt + 1);
    while (!heel.empty() && heel.front() == '0')
        heel.remove_prefix(1);
    while (!deel.empty() && deel.back() == '0')
        deel.remove_suffix(1);
    if (heel.empty()) {
        while (!deel.empty() && deel.front() == '0')
            deel.remove_prefix(1);
    }
    return static_cast<int>(heel.size() + deel.size());
}

// A number as typed or as the grid shows it: "-551,82", "1.000,00", "12.5". A "," is the
// decimal separator and every "." before it groups thousands; without a "," one "." is the
// decimal point (the numeric keypad's key) and several group thousands. Whole numbers have no
// decimals, so their "." always groups. Empty when the groups are not of three digits.
std::optional<std::string> zonderGroepering(std::string t, bool geheel)
{
    const auto komma = t.find(',');
    if (komma != std::string::npos && t.find(',', komma + 1) != std::string::npos)
        return std::nullopt;
    const std::string heel = t.substr(0, komma);
    const auto punten = static_cast<std::size_t>(std::count(heel.begin(), heel.end(), '.'));
    const bool groepen = punten > 0 && (komma != std::string::npos || punten > 1 || geheel);
    if (groepen) {
        // Digits between the points and behind the last one come in threes.
        std::size_t vorige = heel.find('.');
        const std::size_t teken = heel[0] == '-' ? 1 : 0;
        if (vorige <= teken || vorige - teken > 3)
            return std::nullopt;
        for (std::size_t p = heel.find('.', vorige + 1);; p = heel.find('.', vorige + 1)) {
            const std::size_t eind = p == std::string::npos ? heel.size() : p;
            if (eind - vorige - 1 != 3)
                return std::nullopt;
            if (p == std::string::npos)
                break;
            vorige = p;
        }
        t.erase(std::remove(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(heel.size()), '.'),
                t.begin() + static_cast<std::ptrdiff_t>(heel.size()));
    }
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
}

// "1.000" in an amount box: the grid groups thousands with a point, the keypad's point is a
// decimal one. One point, exactly three digits behind it and no comma could be either. The
// message offers both readings as numbers: "0.125" is 125 or 0,125.
std::optional<std::string> dubbelzinnig(const std::string& t)
{
    const auto punt = t.find('.');
    if (punt == std::string::npos || t.find_first_of(".,", punt + 1) != std::string::npos || t.size() - punt - 1 != 3)
        return std::nullopt;
    const std::string teken = t.starts_with('-') ? "-" : "";
    const std::string voor = t.substr(teken.size(), punt - teken.size());
    const std::string na = t.substr(punt + 1);
    std::string heel = voor + na;
    heel.erase(0, std::min(heel.find_first_not_of('0'), heel.size() - 1));
    heel = (heel == "0" ? "" : teken) + heel;
    const std::string decimaal = teken + (voor.empty() ? "0" : voor) + "," + na;
    // The grouped form names the thousands only where a group leads.
    const bool gegroepeerd = !voor.empty() && voor.front() != '0';
    return "is niet eenduidig: het kan " + heel + " zijn (schrijf dan " + heel + (gegroepeerd ? " of " + t + ",00" : "")
        + ") of " + decimaal + " (schrijf dan " + decimaal + ")";
}

std::optional<Getal> leesGetal(const std::string& sWaarde, Soort soort, int iType, std::string& reden)
{
    reden = "is geen geldig getal";
    const std::string kaal = zonderSpaties(sWaarde);
    if (soort == Soort::Getal) {
        if (auto r = dubbelzinnig(kaal)) {
            reden = std::move(*r);
            return std::nullopt;
        }
    }
    const auto genormaliseerd = zonderGroepering(kaal, soort == Soort::Geheel);
    if (!genormaliseerd)
        return std::nullopt;
    const std::string& t = *genormaliseerd;
    const char* begin = t.data();
    const char* eind = t.data() + t.size();
    if (t.empty())
        return std::nullopt;
    if (soort == Soort::Geheel) {
        std::int64_t n = 0;
        const auto [p, ec] = std::from_chars(begin, eind, n);
        const auto [laag, hoog] = bereik(iType);
        const bool cijfers = p == eind && (ec == std::errc() || ec == std::errc::result_out_of_range);
        if (cijfers && (ec != std::errc() || n < laag || n > hoog))
            reden = "ligt buiten het bereik van het veld (" + std::to_string(laag) + " t/m " + std::to_string(hoog) + ")";
        if (ec != std::errc() || p != eind || n < laag || n > hoog)
            return std::nullopt;
        return Getal{std::to_string(n), std::to_string(n), t};
    }
    double d = 0;
    const auto [p, ec] = std::from_chars(begin, eind, d, std::chars_format::fixed);
    if (ec != std::errc() || p != eind || !std::isfinite(d))
        return std::nullopt;
    if (significanteCijfers(t) > kMaxCijfers) {
        reden = "heeft meer dan " + std::to_string(kMaxCijfers) + " significante cijfers; zoveel cijfers kan het veld niet bewaren";
        return std::nullopt;
    }
    char buf[400];
    const auto kort = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (kort.ec != std::errc())
        return std::nullopt;
    Getal g{std::string(buf, kort.ptr), {}, t};
    const auto punt = g.tekst.find('.');
    g.sql = punt == std::string::npos || g.tekst.size() - punt - 1 <= 3 ? g.tekst : alsSql(d);
    return g;
}

// The decimals the grid shows for a field, or -1 when it shows a number in full: an amount
// compares as the auditor reads it, so 17,74 finds a stored 17.740000000000002.
int getoondeDecimalen(const std::string& sVeld, int iType)
{
    const QString notatie = KolomOpmaak::grootboek(QString::fromStdString(sVeld), iType).getalNotatie;
    const auto punt = notatie.indexOf(QLatin1Char('.'));
    return notatie.isEmpty() ? -1 : punt < 0 ? 0 : static_cast<int>(notatie.size() - punt - 1);
}

// The rows that show a number at `decimalen` decimals lie in [van, tot): from the first double
// that shows it to the first that shows the next number up. Bounds taken from the decimal
// texts a half below and above would be the doubles nearest them, which from about 1e12 on can
// be stored amounts themselves, showing the neighbouring number.
struct Bereik {
    std::string van;
    std::string tot;
};

// ">", "<" and "<>" on a rounded amount: beyond, before or outside its range.
std::string bereikTerm(const std::string& f, int iOperator, const Bereik& b)
{
    if (iOperator == 2)
        return f + ">=" + b.tot;
    if (iOperator == 3)
        return f + "<" + b.van;
    return "(" + f + "<" + b.van + " or " + f + ">=" + b.tot + ")";
}

// Terms joined by "or" as a balanced tree: a list of thousands of ranges stays far below
// SQLite's expression depth, which a chain of a thousand terms passes.
std::string ofBoom(const std::vector<std::string>& termen, std::size_t van, std::size_t tot)
{
    if (tot - van == 1)
        return termen[van];
    const std::size_t midden = van + (tot - van) / 2;
    return "(" + ofBoom(termen, van, midden) + " or " + ofBoom(termen, midden, tot) + ")";
}

// The number a double shows as at `decimalen` decimals, in units of its last decimal: its
// shortest decimal text rounded as the grid rounds it (GetalTekst). Nothing beyond 36 digits.
std::optional<__int128> getoondeEenheden(double d, int decimalen)
{
    char tekst[400];
    char* begin = tekst + 1;
    auto [eind, fout] = std::to_chars(begin, tekst + sizeof tekst - 40, d, std::chars_format::fixed);
    if (fout != std::errc())
        return std::nullopt;
    begin = rondDecimaleTekstAf(begin, eind, decimalen);
    if (!begin)
        return std::nullopt;
    __int128 n = 0;
    int cijfers = 0;
    for (const char* c = begin; c < eind; ++c) {
        if (*c >= '0' && *c <= '9') {
            if (++cijfers > 36)
                return std::nullopt;
            n = n * 10 + (*c - '0');
        }
    }
    return *begin == '-' ? -n : n;
}

// The decimal text of eenheden / 10^schaal, read as the double nearest it.
double alsDouble(__int128 eenheden, int schaal)
{
    const bool min = eenheden < 0;
    unsigned __int128 m = min ? static_cast<unsigned __int128>(-eenheden) : static_cast<unsigned __int128>(eenheden);
    std::string cijfers;
    for (; m > 0; m /= 10)
        cijfers.insert(cijfers.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    if (static_cast<int>(cijfers.size()) <= schaal)
        cijfers.insert(0, static_cast<std::size_t>(schaal + 1) - cijfers.size(), '0');
    cijfers.insert(cijfers.size() - static_cast<std::size_t>(schaal), ".");
    if (min)
        cijfers.insert(cijfers.begin(), '-');
    double d = 0;
    std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), d);
    return d;
}

// The first double that shows `eenheden` or more at `decimalen` decimals. The double nearest
// the half below lies within a step or two of it: the steps decide by what each double shows.
std::optional<double> eersteDieToont(__int128 eenheden, int decimalen)
{
    double d = alsDouble(eenheden * 10 - 5, decimalen + 1);
    const auto toont = [&](double x) -> std::optional<bool> {
        const auto e = getoondeEenheden(x, decimalen);
        if (!e)
            return std::nullopt;
        return *e >= eenheden;
    };
    auto hier = toont(d);
    if (!hier)
        return std::nullopt;
    if (*hier) {
        for (auto onder = toont(std::nextafter(d, -HUGE_VAL)); onder && *onder; onder = toont(std::nextafter(d, -HUGE_VAL)))
            d = std::nextafter(d, -HUGE_VAL);
        return d;
    }
    for (; hier && !*hier; hier = toont(d))
        d = std::nextafter(d, HUGE_VAL);
    return hier ? std::optional<double>(d) : std::nullopt;
}

std::optional<Bereik> bereikVan(const std::string& genormaliseerd, int decimalen)
{
    const auto punt = genormaliseerd.find('.');
    const int getypt = punt == std::string::npos ? 0 : static_cast<int>(genormaliseerd.size() - punt - 1);
    // A value typed with more decimals is compared at its own decimals.
    const int schaal = std::max(decimalen, getypt);
    if (schaal >= 30)
        return std::nullopt;
    __int128 n = 0;
    bool negatief = false;
    for (const char c : genormaliseerd) {
        if (c == '-')
            negatief = true;
        else if (c >= '0' && c <= '9')
            n = n * 10 + (c - '0');
    }
    for (int i = getypt; i < schaal; ++i)
        n *= 10;
    if (negatief)
        n = -n;
    const std::optional<double> van = eersteDieToont(n, schaal);
    const std::optional<double> tot = eersteDieToont(n + 1, schaal);
    if (!van || !tot)
        return std::nullopt;
    return Bereik{alsSql(*van), alsSql(*tot)};
}

std::optional<std::string> jaNeeTekst(const std::string& sWaarde)
{
    const std::string t = asciiKleineLetters(zonderSpaties(sWaarde));
    if (t == "waar" || t == "true" || t == "ja")
        return "1";
    if (t == "niet waar" || t == "onwaar" || t == "false" || t == "nee")
        return "0";
    std::string reden;
    if (const auto n = leesGetal(t, Soort::Geheel, dao::dbBigInt, reden))
        return n->tekst == "0" ? "0" : "1";
    if (const auto n = leesGetal(t, Soort::Getal, dao::dbDouble, reden))
        return n->tekst == "0" || n->tekst == "-0" ? "0" : "1";
    return std::nullopt;
}

// A typed date names its year in full: "03-01-201" is no date of the year 201 but a typing
// error. The year is the part of four digits at the front or the back of the date.
bool heeftJaarVanVierCijfers(const std::string& sWaarde)
{
    const std::string t = zonderSpaties(sWaarde);
    const std::string datum = t.substr(0, t.find_first_of(" T"));
    const auto eerste = datum.find_first_of("-/");
    const auto laatste = datum.find_last_of("-/");
    if (eerste == std::string::npos)
        return false;
    return eerste == 4 || datum.size() - laatste - 1 == 4;
}

// One value as literal: its text in the description and in SQL (the same but for long
// fractions), except that "<leeg>" has no SQL literal of its own (its terms are written apart).
// An amount that the grid shows rounded also carries the range of stored values it stands for.
// Refused: geldig false and the reason in `reden`.
struct Literaal {
    std::string tekst;
    std::string sql;
    bool leeg = false;
    bool geldig = true;
    std::string reden;
    std::optional<Bereik> bereik;
};

// The literal of one part of a criterion; an amount shown at `decimalen` decimals (-1: shown in
// full) also gets its range.
Literaal literaal(const std::string& sDeel, int decimalen, int iType)
{
    const Soort soort = soortVan(iType);
    const auto zelfde = [](std::string t) {
        Literaal l;
        l.tekst = l.sql = std::move(t);
        return l;
    };
    const auto geweigerd = [](std::string reden) {
        Literaal l;
        l.geldig = false;
        l.reden = std::move(reden);
        return l;
    };
    if (CriteriumWaarden::IsLeeg(sDeel)) {
        const bool getal = soort == Soort::Geheel || soort == Soort::Getal || soort == Soort::JaNee;
        Literaal l = zelfde(getal ? sDeel : "'" + sDeel + "'");
        l.leeg = true;
        return l;
    }
    const std::string sWaarde = CriteriumWaarden::Waarde(sDeel);
    switch (soort) {
    case Soort::Geheel:
    case Soort::Getal: {
        std::string reden;
        auto n = leesGetal(sWaarde, soort, iType, reden);
        if (!n)
            return geweigerd(std::move(reden));
        Literaal l = zelfde(n->tekst);
        l.sql = n->sql;
        if (soort == Soort::Getal && decimalen >= 0)
            l.bereik = bereikVan(n->genormaliseerd, decimalen);
        return l;
    }
    case Soort::JaNee:
        if (auto b = jaNeeTekst(sWaarde))
            return zelfde(*b);
        return geweigerd("is geen ja/nee-waarde");
    case Soort::Datum:
        if (auto iso = IsoDatum(sWaarde); iso && heeftJaarVanVierCijfers(sWaarde))
            return zelfde("'" + *iso + "'");
        return geweigerd("is geen geldige datum (dag-maand-jaar of jaar-maand-dag, met het jaar voluit in vier "
                         "cijfers, van 0100 t/m 9999)");
    case Soort::Tekst:
        break;
    }
    return zelfde("'" + VerdubbelQuotes(sWaarde) + "'");
}

// A value as a message quotes it: a very long one cut short, a Null character made visible.
std::string getoond(const std::string& sWaarde)
{
    constexpr std::size_t kLang = 60;
    std::size_t lengte = std::min(kLang, sWaarde.size());
    while (lengte < sWaarde.size() && lengte > 0 && (static_cast<unsigned char>(sWaarde[lengte]) & 0xC0) == 0x80)
        --lengte;      // not inside a character
    std::string t;
    for (const char c : sWaarde.substr(0, lengte))
        t += c == '\0' ? std::string("\\0") : std::string(1, c);
    return sWaarde.size() > kLang ? t + "..." : t;
}

std::string weigering(const std::string& sVeld, const std::string& sWaarde, const std::string& sReden)
{
    return "De waarde '" + getoond(sWaarde) + "' bij het veld " + sVeld + " " + sReden + ".";
}

// SQLite ends an SQL text at a Null character: a value holding one cannot be searched for.
bool bevatNulteken(const std::string& sWaarde)
{
    return sWaarde.find('\0') != std::string::npos;
}

std::string nultekenWeigering(const std::string& sVeld, const std::string& sWaarde)
{
    return weigering(sVeld, sWaarde, "bevat een nulteken en kan niet worden gezocht");
}

// The SQL of a "<leeg>" term: Null and blank text are empty, as the pick list shows them.
std::string leegTerm(const std::string& f, const std::string& op)
{
    if (op == "=")
        return "(" + f + " is null or trim(" + f + ")='')";
    if (op == "<>")
        return "(" + f + " is not null and trim(" + f + ")<>'')";
    return f + op + "''";
}

// The text between the "%" of a LIKE: "*" and "?" are the user's wildcards, a literal "%",
// "_" or "\" is escaped.
std::string likePatroon(const std::string& w)
{
    std::string uit;
    for (const char c : w) {
        switch (c) {
        case '*': uit += '%'; break;
        case '?': uit += '_'; break;
        case '%': case '_': case '\\': uit += '\\'; uit += c; break;
        default: uit += c;
        }
    }
    return uit;
}

// The characters of a search text that LIKE's pattern limit (in bytes) always has room for:
// a character takes at most four bytes, and escaped it takes two.
constexpr std::size_t kMaxZoekTekens = static_cast<std::size_t>(dao::likePatternLimit - 2) / 4;

std::string zonderLaatste(const std::string& s)
{
    return s.empty() ? s : s.substr(0, s.size() - 1);
}

const char* operatorTekst(int iOperator)
{
    static constexpr const char* teksten[] = {"", "=", ">", "<", "<>"};
    return teksten[iOperator];
}

} // namespace

std::string SelectieVoorwaarde::sorteerTerm(const std::string& sVeld, int iType)
{
    return SqlNaamTussenHaken(sVeld) + (soortVan(iType) == Soort::Tekst ? std::string(" collate ") + dao::noCaseCollation : "");
}

SelectieVoorwaarde SelectieVoorwaarde::Maak(const std::string& sVeld, const std::string& sCriterium1,
                                            const std::string& sCriterium2, int iOperator, int iType)
{
    SelectieVoorwaarde v;
    if (iOperator != 7 && iOperator != 8 && kaleTekst(sCriterium1).empty() && kaleTekst(sCriterium2).empty())
        return v;
    const std::string f = SqlNaamTussenHaken(sVeld);
    const std::string fo = "[" + sVeld + "]";
    // Text compares with one folding for every letter, as the pick list lists the values.
    const std::string fv = sorteerTerm(sVeld, iType);
    const int decimalen = getoondeDecimalen(sVeld, iType);
    switch (iOperator) {
    case 1: case 2: case 3: case 4: {
        if (sCriterium1.find(';') == std::string::npos)
            return v;
        const std::string op = operatorTekst(iOperator);
        const std::vector<std::string> delen = CriteriumWaarden::Delen(sCriterium1);
        if (iOperator != 1 && delen.size() > 1) {
            v.fout = weigering(sVeld, zonderLaatste(sCriterium1),
                               "is een lijst van waarden; bij " + op + " hoort één waarde (een lijst kan alleen bij =)");
            return v;
        }
        std::vector<std::string> termen;
        std::vector<std::string> gelijkAan;     // the literals of "=" without a range, one IN term together
        std::vector<std::string> bereiken;      // the ranges of "=" on a rounded amount
        bool leeg = false;
        std::string oms;
        for (const std::string& deel : delen) {
            const std::string waarde = CriteriumWaarden::Waarde(deel);
            if (bevatNulteken(waarde)) {
                v.fout = nultekenWeigering(sVeld, waarde);
                return v;
            }
            Literaal l = literaal(deel, decimalen, iType);
            if (!l.geldig) {
                v.fout = weigering(sVeld, waarde, l.reden);
                return v;
            }
            oms += (oms.empty() ? "" : " of ") + fo + op + l.tekst;
            if (l.leeg && iOperator == 1) {
                leeg = true;
            } else if (l.leeg) {
                termen.push_back(leegTerm(f, op));
            } else if (l.bereik && iOperator == 1) {
                bereiken.push_back("(" + f + ">=" + l.bereik->van + " and " + f + "<" + l.bereik->tot + ")");
            } else if (l.bereik) {
                termen.push_back(bereikTerm(f, iOperator, *l.bereik));
            } else if (iOperator == 1) {
                gelijkAan.push_back(std::move(l.sql));
            } else {
                termen.push_back(fv + op + l.sql);
            }
        }
        if (!bereiken.empty())
            termen.push_back(ofBoom(bereiken, 0, bereiken.size()));
        if (gelijkAan.size() == 1) {
            // One term per value would pass SQLite's expression depth at about a thousand values.
            termen.push_back(fv + "=" + gelijkAan.front());
        } else if (gelijkAan.size() > 1) {
            std::string lijst;
            for (const std::string& l : gelijkAan)
                lijst += (lijst.empty() ? "" : ",") + l;
            termen.push_back(fv + " in (" + lijst + ")");
        }
        if (leeg)
            termen.push_back(leegTerm(f, op));
        std::string sql;
        for (const std::string& t : termen)
            sql += (sql.empty() ? "" : " or ") + t;
        v.sql = "(" + sql + ")";
        v.omschrijving = "(" + oms + ")";
        return v;
    }
    case 5: {
        if (sCriterium1.find(';') == std::string::npos || sCriterium2.find(';') == std::string::npos)
            return v;
        const std::string a = zonderLaatste(sCriterium1);
        const std::string b = zonderLaatste(sCriterium2);
        for (const std::string* grens : {&a, &b}) {
            if (bevatNulteken(*grens)) {
                v.fout = nultekenWeigering(sVeld, CriteriumWaarden::Waarde(*grens));
                return v;
            }
        }
        // A list as a bound would be compared as one text, never as the values it lists.
        for (const std::string* criterium : {&sCriterium1, &sCriterium2}) {
            if (CriteriumWaarden::Delen(*criterium).size() > 1) {
                v.fout = weigering(sVeld, zonderLaatste(*criterium),
                                   "is een lijst van waarden; een grens van tussen is één waarde (een lijst kan "
                                   "alleen bij =)");
                return v;
            }
        }
        const Literaal la = literaal(a, decimalen, iType);
        const Literaal lb = literaal(b, decimalen, iType);
        if (!la.geldig || !lb.geldig) {
            v.fout = weigering(sVeld, CriteriumWaarden::Waarde(la.geldig ? b : a), la.geldig ? lb.reden : la.reden);
            return v;
        }
        v.omschrijving = "(" + fo + " tussen " + la.tekst + " en " + lb.tekst + ")";
        if (la.bereik && lb.bereik) {
            v.sql = "(" + f + ">=" + la.bereik->van + " and " + f + "<" + lb.bereik->tot + ")";
            return v;
        }
        // An empty bound is the empty text; Null lies between nothing.
        v.sql = "(" + fv + " between " + (la.leeg ? "''" : la.sql) + " and " + (lb.leeg ? "''" : lb.sql) + ")";
        return v;
    }
    case 6: {
        if (sCriterium1.empty())
            return v;
        const std::string w = CriteriumWaarden::Waarde(zonderLaatste(sCriterium1));
        if (bevatNulteken(w)) {
            v.fout = nultekenWeigering(sVeld, w);
            return v;
        }
        if (aantalTekens(w) > kMaxZoekTekens) {
            v.fout = weigering(sVeld, w, "is te lang om op te zoeken: een zoektekst mag hoogstens "
                                             + std::to_string(kMaxZoekTekens) + " tekens tellen");
            return v;
        }
        const std::string patroon = "%" + likePatroon(w) + "%";
        v.sql = "(" + f + " like '" + VerdubbelQuotes(patroon) + "' escape '\\')";
        v.omschrijving = "(" + fo + " = '*" + w + "*')";
        return v;
    }
    case 7:
        v.sql = "(" + f + " <> 0)";
        v.omschrijving = "(" + fo + " = waar)";
        return v;
    case 8:
        v.sql = "(" + f + " = 0)";
        v.omschrijving = "(" + fo + " = niet waar)";
        return v;
    default:
        return v;
    }
}

} // namespace kpw
