// One field's condition as SQL and as description; see SelectieVoorwaarde.h.
#include "SelectieVoorwaarde.h"

#include "CriteriumWaarden.h"
#include "SqlTekst.h"
#include "TekstHulp.h"

#include <dao/Dao.h>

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

std::optional<Getal> leesGetal(const std::string& sWaarde, Soort soort, int iType)
{
    std::string t = zonderSpaties(sWaarde);
    for (char& c : t) {
        if (c == ',')
            c = '.';
    }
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
        if (auto iso = IsoDatum(sWaarde))
            return zelfde("'" + *iso + "'");
        return zelfde("null");
    case Soort::Tekst:
        break;
    }
    return zelfde("'" + VerdubbelQuotes(sWaarde) + "'");
}

std::string weigering(const std::string& sVeld, const std::string& sWaarde, int iType)
{
    const char* soort = soortVan(iType) == Soort::JaNee ? "geen ja/nee-waarde" : "geen geldig getal";
    return "De waarde '" + sWaarde + "' bij het veld " + sVeld + " is " + soort + ".";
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
// "_" or "\" is escaped, quotes are doubled.
std::string likePatroon(const std::string& w)
{
    std::string uit;
    for (const char c : w) {
        switch (c) {
        case '*': uit += '%'; break;
        case '?': uit += '_'; break;
        case '%': case '_': case '\\': uit += '\\'; uit += c; break;
        case '\'': uit += "''"; break;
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

SelectieVoorwaarde SelectieVoorwaarde::Maak(const std::string& sVeld, const std::string& sCriterium1,
                                            const std::string& sCriterium2, int iOperator, int iType)
{
    SelectieVoorwaarde v;
    if (iOperator != 7 && iOperator != 8 && kaleTekst(sCriterium1).empty() && kaleTekst(sCriterium2).empty())
        return v;
    const std::string f = naamInSql(sVeld);
    const std::string fo = "[" + sVeld + "]";
    switch (iOperator) {
    case 1: case 2: case 3: case 4: {
        if (sCriterium1.find(';') == std::string::npos)
            return v;
        const std::vector<std::string> delen = CriteriumWaarden::Lees(sCriterium1);
        const std::string op = operatorTekst(iOperator);
        std::string sql;
        std::string oms;
        for (const std::string& waarde : delen) {
            const Literaal l = literaal(waarde, iType);
            if (!l.geldig) {
                v.fout = weigering(sVeld, waarde, iType);
                return v;
            }
            sql += (sql.empty() ? "" : " or ") + (l.leeg ? leegTerm(f, op) : f + op + l.sql);
            oms += (oms.empty() ? "" : " of ") + fo + op + l.tekst;
        }
        v.sql = "(" + sql + ")";
        v.omschrijving = "(" + oms + ")";
        return v;
    }
    case 5: {
        if (sCriterium1.find(';') == std::string::npos || sCriterium2.find(';') == std::string::npos)
            return v;
        const std::string a = CriteriumWaarden::Waarde(zonderLaatste(sCriterium1));
        const std::string b = CriteriumWaarden::Waarde(zonderLaatste(sCriterium2));
        const Literaal la = literaal(a, iType);
        const Literaal lb = literaal(b, iType);
        if (!la.geldig || !lb.geldig) {
            v.fout = weigering(sVeld, la.geldig ? b : a, iType);
            return v;
        }
        // An empty bound is the empty text; Null lies between nothing.
        v.sql = "(" + f + " between " + (la.leeg ? "''" : la.sql) + " and " + (lb.leeg ? "''" : lb.sql) + ")";
        v.omschrijving = "(" + fo + " tussen " + la.tekst + " en " + lb.tekst + ")";
        return v;
    }
    case 6: {
        if (sCriterium1.empty())
            return v;
        const std::string w = CriteriumWaarden::Waarde(zonderLaatste(sCriterium1));
        v.sql = "(" + f + " like '%" + likePatroon(w) + "%' escape '\\')";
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
