// Path and file utilities of the component library.
#include "Paden.h"

#include "TekstHulp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace kpw {
namespace {

bool isScheiding(char c)
{
    return c == '\\' || c == '/';
}

// Byte offset at which the last n UTF-8 characters of s begin.
std::size_t beginVanLaatsteTekens(const std::string& s, std::size_t n)
{
    std::size_t pos = s.size();
    while (n > 0 && pos > 0) {
        --pos;
        if ((static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80)
            --n;
    }
    return pos;
}

bool isBlanco(int c)
{
    return c == ' ' || c == '\t';
}

bool isRegeleinde(int c)
{
    return c == '\n' || c == '\r';
}

// Skips a line end; CR LF counts as one.
void slaRegeleindeOver(std::istream& in, int c)
{
    if (c == '\r' && in.peek() == '\n')
        in.get();
}

// Reads one item of comma-delimited text: blanks around it are dropped, an item in double
// quotes is taken without them (a comma or line end inside the quotes belongs to the item).
std::string leesItem(std::istream& in)
{
    int c = in.get();
    while (isBlanco(c))
        c = in.get();
    std::string item;
    if (c == '"') {
        for (c = in.get(); c != EOF && c != '"'; c = in.get())
            item.push_back(static_cast<char>(c));
        // Anything between the closing quote and the delimiter is dropped.
        do {
            c = in.get();
        } while (c != EOF && c != ',' && !isRegeleinde(c));
    } else {
        for (; c != EOF && c != ',' && !isRegeleinde(c); c = in.get())
            item.push_back(static_cast<char>(c));
        while (!item.empty() && isBlanco(static_cast<unsigned char>(item.back())))
            item.pop_back();
    }
    if (isRegeleinde(c))
        slaRegeleindeOver(in, c);
    return item;
}

// The items of in joined, read until they are longer than lMax (0: all); empty on a read failure.
std::string leesItemsBegin(std::istream& in, std::int32_t lMax)
{
    std::string tekst;
    while (in.peek() != EOF) {
        tekst += leesItem(in);
        if (in.bad())
            return {};
        if (lMax != 0 && tekst.size() > static_cast<std::size_t>(lMax))
            break;
    }
    return tekst;
}

} // namespace

std::string GeefMap(const std::string& sPad)
{
    const auto pos = sPad.find_last_of("\\/");
    return pos == std::string::npos ? std::string() : sPad.substr(0, pos);
}

std::string ZonderSlotStreep(std::string sPad)
{
    if (!sPad.empty() && isScheiding(sPad.back()))
        sPad.pop_back();
    return sPad;
}

std::string GeefBestandsNaam(const std::string& sPad, bool bMetExtensie)
{
    const auto pos = sPad.find_last_of("\\/");
    std::string naam = pos == std::string::npos ? sPad : sPad.substr(pos + 1);
    // The last four characters go whether or not they form an extension.
    if (!bMetExtensie && aantalTekens(naam) > 4)
        naam.erase(beginVanLaatsteTekens(naam, 4));
    return naam;
}

std::optional<std::string> LeesBestand(const std::string& sPad)
{
    std::ifstream in(sPad, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return inhoud;
}

std::string LeesBestandsBegin(const std::string& sPad, std::int32_t lMax)
{
    if (sPad.empty())
        return {};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sPad, ec))
        return {};
    std::ifstream in(sPad, std::ios::binary);
    if (!in)
        return {};
    return leesItemsBegin(in, lMax);
}

std::string LeesTekstBegin(const std::string& sTekst, std::int32_t lMax)
{
    std::istringstream in(sTekst);
    return leesItemsBegin(in, lMax);
}

std::string GeefOmgevingsVariabele(const std::string& sNaam)
{
    if (sNaam.empty())
        return {};
    const char* waarde = std::getenv(sNaam.c_str());
    return waarde ? std::string(waarde) : std::string();
}

} // namespace kpw
