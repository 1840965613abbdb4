// One field's condition as SQL and as description; see SelectieVoorwaarde.h.
#include "SelectieVoorwaarde.h"

#include "CriteriumWaarden.h"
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
struct Getal {
    std::string tekst;
    std::string sql;
};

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

std::optional<Getal> leesGetal(const std::string& sWaarde, Soort soort, int iType)
{
    const auto genormaliseerd = zonderGroepering(zonderSpaties(sWaarde), soort == Soort::Geheel);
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
        if (ec != std::errc() || p != eind || n < laag || n > hoog)
            return std::nullopt;
        return Getal{std::to_string(n), std::to_string(n)};
    }
    double d = 0;
    const auto [p, ec] = std::from_chars(begin, eind, d, std::chars_format::fixed);
    if (ec != std::errc() || p != eind || !std::isfinite(d))
        return std::nullopt;
    char buf[400];
    const auto kort = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (kort.ec != std::errc())
        return std::nullopt;
    Getal g{std::string(buf, kort.ptr), {}};
    const auto punt = g.tekst.find('.');
    if (punt == std::string::npos || g.tekst.size() - punt - 1 <= 3) {
        g.sql = g.tekst;
        return g;
    }
    const auto lang = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 16);
    g.sql.assign(buf, lang.ptr);
    return g;
}

std::optional<std::string> jaNeeTekst(const std::string& sWaarde)
{
    const std::string t = asciiKleineLetters(zonderSpaties(sWaarde));
    if (t == "waar" || t == "true" || t == "ja")
        return "1";
    if (t == "niet waar" || t == "onwaar" || t == "false" || t == "nee")
        return "0";
    if (const auto n = leesGetal(t, Soort::Getal, dao::dbDouble))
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
struct Literaal {
    std::string tekst;
    std::string sql;
    bool leeg = false;
    bool geldig = true;
};

Literaal literaal(const std::string& sWaarde, int iType)
{
    const Soort soort = soortVan(iType);
    const auto zelfde = [](std::string t) { return Literaal{t, t}; };
    if (sWaarde == SelectieVoorwaarde::kLeeg) {
        const bool getal = soort == Soort::Geheel || soort == Soort::Getal || soort == Soort::JaNee;
        const std::string t = getal ? sWaarde : "'" + sWaarde + "'";
        return {t, t, true};
    }
    switch (soort) {
    case Soort::Geheel:
    case Soort::Getal:
        if (auto n = leesGetal(sWaarde, soort, iType))
            return {n->tekst, n->sql};
        return {{}, {}, false, false};
    case Soort::JaNee:
        if (auto b = jaNeeTekst(sWaarde))
            return zelfde(*b);
        return {{}, {}, false, false};
    case Soort::Datum:
        if (auto iso = IsoDatum(sWaarde); iso && heeftJaarVanVierCijfers(sWaarde))
            return zelfde("'" + *iso + "'");
        return {{}, {}, false, false};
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

std::string weigering(const std::string& sVeld, const std::string& sWaarde, int iType)
{
    switch (soortVan(iType)) {
    case Soort::JaNee:
        return weigering(sVeld, sWaarde, "is geen ja/nee-waarde");
    case Soort::Datum:
        return weigering(sVeld, sWaarde, "is geen geldige datum (dag-maand-jaar of jaar-maand-dag, met een jaar van vier cijfers)");
    default:
        return weigering(sVeld, sWaarde, "is geen geldig getal");
    }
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

std::string SelectieVoorwaarde::naamInSql(const std::string& sNaam)
{
    if (sNaam.find(']') == std::string::npos)
        return "[" + sNaam + "]";
    std::string uit = "\"";
    for (const char c : sNaam)
        uit += c == '"' ? std::string("\"\"") : std::string(1, c);
    return uit + "\"";
}

std::string SelectieVoorwaarde::sorteerTerm(const std::string& sVeld, int iType)
{
    return naamInSql(sVeld) + (soortVan(iType) == Soort::Tekst ? std::string(" collate ") + dao::noCaseCollation : "");
}

SelectieVoorwaarde SelectieVoorwaarde::Maak(const std::string& sVeld, const std::string& sCriterium1,
                                            const std::string& sCriterium2, int iOperator, int iType)
{
    SelectieVoorwaarde v;
    if (iOperator != 7 && iOperator != 8 && kaleTekst(sCriterium1).empty() && kaleTekst(sCriterium2).empty())
        return v;
    const std::string f = naamInSql(sVeld);
    const std::string fo = "[" + sVeld + "]";
    // Text compares with one folding for every letter, as the pick list lists the values.
    const std::string fv = sorteerTerm(sVeld, iType);
    switch (iOperator) {
    case 1: case 2: case 3: case 4: {
        if (sCriterium1.find(';') == std::string::npos)
            return v;
        const std::string op = operatorTekst(iOperator);
        std::vector<std::string> termen;
        std::vector<std::string> gelijkAan;     // the literals of "=", one IN term together
        bool leeg = false;
        std::string oms;
        for (const std::string& waarde : CriteriumWaarden::Lees(sCriterium1)) {
            if (bevatNulteken(waarde)) {
                v.fout = nultekenWeigering(sVeld, waarde);
                return v;
            }
            Literaal l = literaal(waarde, iType);
            if (!l.geldig) {
                v.fout = weigering(sVeld, waarde, iType);
                return v;
            }
            oms += (oms.empty() ? "" : " of ") + fo + op + l.tekst;
            if (iOperator == 1 && l.leeg)
                leeg = true;
            else if (iOperator == 1)
                gelijkAan.push_back(std::move(l.sql));
            else
                termen.push_back(l.leeg ? leegTerm(f, op) : fv + op + l.sql);
        }
        // One term per value would pass SQLite's expression depth at about a thousand values.
        if (gelijkAan.size() == 1) {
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
        const std::string a = CriteriumWaarden::Waarde(zonderLaatste(sCriterium1));
        const std::string b = CriteriumWaarden::Waarde(zonderLaatste(sCriterium2));
        for (const std::string* grens : {&a, &b}) {
            if (bevatNulteken(*grens)) {
                v.fout = nultekenWeigering(sVeld, *grens);
                return v;
            }
        }
        const Literaal la = literaal(a, iType);
        const Literaal lb = literaal(b, iType);
        if (!la.geldig || !lb.geldig) {
            v.fout = weigering(sVeld, la.geldig ? b : a, iType);
            return v;
        }
        // An empty bound is the empty text; Null lies between nothing.
        v.sql = "(" + fv + " between " + (la.leeg ? "''" : la.sql) + " and " + (lb.leeg ? "''" : lb.sql) + ")";
        v.omschrijving = "(" + fo + " tussen " + la.tekst + " en " + lb.tekst + ")";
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
        const std::string patroon = "%" + likePatroon(w) + "%";
        if (static_cast<long>(patroon.size()) > dao::likePatternLimit) {
            v.fout = weigering(sVeld, w, "is te lang om op te zoeken");
            return v;
        }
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
