// SQL names; see SqlNaam.h.
#include "SqlNaam.h"

namespace kpw {

// Example: the name a"b becomes "a""b" with the outer quotes included.
std::string SqlNaam(std::string_view naam)
{
    std::string uit = "\"";
    for (const char c : naam) {
        if (c == '"')
            uit.push_back('"');
        uit.push_back(c);
    }
    return uit + "\"";
}

std::string SqlNaamTussenHaken(std::string_view naam)
{
    if (naam.find(']') != std::string_view::npos)
        return SqlNaam(naam);
    return "[" + std::string(naam) + "]";
}

std::string NaamUitSql(std::string_view sql)
{
    if (sql.empty() || (sql.front() != '"' && sql.front() != '`' && sql.front() != '['))
        return std::string(sql);
    // A bracket closes with "]" and is never doubled, so [a]]b] reads as a. A quote closes with
    // the same quote, and a doubled one reads as one: "a""b" gives a"b.
    const char sluit = sql.front() == '[' ? ']' : sql.front();
    std::string naam;
    for (std::size_t p = 1; p < sql.size(); ++p) {
        if (sql[p] != sluit) {
            naam.push_back(sql[p]);
            continue;
        }
        // Stops at the first closing character that is not doubled; any text after it is ignored.
        if (sluit == ']' || p + 1 == sql.size() || sql[p + 1] != sluit)
            break;
        naam.push_back(sluit);
        ++p;
    }
    return naam;
}

} // namespace kpw
