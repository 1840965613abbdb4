// Small text helpers shared by the library's own sources: ASCII case folding, trimming, counting
// characters, name comparison and lookup without regard to case (tables, queries, settings
// keys), and whether a text reads as a number.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kpw {

inline std::string asciiKleineLetters(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The text without leading and trailing spaces (tabs stay), as a view of the same characters.
inline std::string_view kaleTekst(std::string_view s)
{
    const auto begin = s.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

// The characters of a UTF-8 text: every byte but a continuation byte starts one.
inline std::size_t aantalTekens(std::string_view s)
{
    std::size_t n = 0;
    for (const char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The same, as a text of its own.
inline std::string zonderSpaties(std::string_view s)
{
    return std::string(kaleTekst(s));
}

// Names compare as the database engine compares them: letters in any case are equal.
inline bool gelijkeNaam(std::string_view a, std::string_view b)
{
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

// The first definition in the list (tables, stored queries) whose name equals naam as the
// engine compares names; an empty pointer when none does.
template <typename Definities>
auto zoekOpNaam(const Definities& lijst, std::string_view naam) -> typename Definities::value_type
{
    for (const auto& definitie : lijst) {
        if (definitie && gelijkeNaam(definitie->Name(), naam))
            return definitie;
    }
    return {};
}

// True when the text as a whole reads as a number (sign, digits with separators, exponent,
// blanks around): the data-set name rules and the grids' alignment by content.
bool isGetal(const QString& tekst);

} // namespace kpw
