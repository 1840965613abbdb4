// Small text helpers shared by the library's own sources: ASCII case folding and name
// comparison without regard to case (names of tables, queries and settings keys).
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

// The text without leading and trailing spaces (tabs stay).
inline std::string zonderSpaties(std::string_view s)
{
    const auto begin = s.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return std::string(s.substr(begin, s.find_last_not_of(' ') - begin + 1));
}

// Names compare as the database engine compares them: letters in any case are equal.
inline bool gelijkeNaam(std::string_view a, std::string_view b)
{
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

} // namespace kpw
