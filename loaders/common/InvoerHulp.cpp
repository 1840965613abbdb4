// Input helpers shared by the loaders: the file test, trimming, number and date reading.
#include "InvoerHulp.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isWitruimte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t naWitruimte(std::string_view tekst)
{
    std::size_t i = 0;
    while (i < tekst.size() && isWitruimte(tekst[i]))
        ++i;
    return i;
}
} // namespace

std::FILE* OpenGewoonBestand(const std::string& pad)
{
    if (pad.empty())
        return nullptr;
    // Opened without waiting, so a FIFO or device is seen for what it is before anything blocks.
    const int fd = ::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    const int vlaggen = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || vlaggen < 0
        || ::fcntl(fd, F_SETFL, vlaggen & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* bestand = ::fdopen(fd, "rb");
    if (!bestand)
        ::close(fd);
    return bestand;
}

bool BestaatBestand(const std::string& pad)
{
    // Asked without opening: the file may be a database that a connection of this process
    // holds, and closing any descriptor of it would drop every lock the process has on it.
    struct stat info {};
    return !pad.empty() && ::stat(pad.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::faccessat(AT_FDCWD, pad.c_str(), R_OK, AT_EACCESS) == 0;
}

std::string& TrimSpaties(std::string& tekst)
{
    const auto begin = tekst.find_first_not_of(' ');
    if (begin == std::string::npos) {
        tekst.clear();
        return tekst;
    }
    tekst.erase(tekst.find_last_not_of(' ') + 1);
    tekst.erase(0, begin);
    return tekst;
}

std::string DatumMetStreepjes(std::string_view tekst)
{
    if (tekst.size() != 8)
        return std::string(tekst);
    std::string uit;
    uit.reserve(10);
    uit.append(tekst.substr(0, 4)).append(1, '-').append(tekst.substr(4, 2)).append(1, '-').append(tekst.substr(6, 2));
    return uit;
}

int leesGeheel(std::string_view tekst)
{
    std::size_t i = naWitruimte(tekst);
    bool negatief = false;
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-'))
        negatief = tekst[i++] == '-';
    long long waarde = 0;
    for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9'; ++i) {
        waarde = waarde * 10 + (tekst[i] - '0');
        if (waarde > static_cast<long long>(INT_MAX) + 1)
            waarde = static_cast<long long>(INT_MAX) + 1;
    }
    if (negatief)
        waarde = -waarde;
    if (waarde > INT_MAX)
        return INT_MAX;
    return static_cast<int>(waarde);
}

double leesReeel(std::string_view tekst)
{
    std::size_t i = naWitruimte(tekst);
    bool negatief = false;
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-'))
        negatief = tekst[i++] == '-';
    // from_chars takes no sign of its own here, and its "inf" and "nan" are no numbers in a
    // file: only digits or a point may start one.
    if (i >= tekst.size() || !(tekst[i] == '.' || (tekst[i] >= '0' && tekst[i] <= '9')))
        return 0.0;
    double waarde = 0.0;
    const char* begin = tekst.data() + i;
    const auto [einde, fout] = std::from_chars(begin, tekst.data() + tekst.size(), waarde,
                                               std::chars_format::general);
    if (fout != std::errc() || einde == begin)
        return 0.0;
    return negatief ? -waarde : waarde;
}

std::string_view utf8LinkerDeel(std::string_view tekst, std::size_t n)
{
    // A text of at most n bytes has at most n characters.
    if (tekst.size() <= n)
        return tekst;
    std::size_t tekens = 0;
    std::size_t i = 0;
    // Eight bytes at a time while the characters they begin stay within n: a lead byte is one
    // whose top bit is clear or whose next bit is set.
    for (; i + 8 <= tekst.size(); i += 8) {
        std::uint64_t woord;
        std::memcpy(&woord, tekst.data() + i, 8);
        // The lead bits summed by one multiplication: the count instruction is not in the
        // processors' oldest instruction set, and its library stand-in costs more.
        const std::uint64_t leidBits = ((~woord | (woord << 1)) & 0x8080808080808080ULL) >> 7;
        const auto leidend = static_cast<std::size_t>((leidBits * 0x0101010101010101ULL) >> 56);
        if (tekens + leidend > n)
            break;
        tekens += leidend;
    }
    for (; i < tekst.size(); ++i) {
        // Count only lead bytes, so a character is never cut in its middle.
        if ((static_cast<unsigned char>(tekst[i]) & 0xC0) != 0x80) {
            if (tekens == n)
                return tekst.substr(0, i);
            ++tekens;
        }
    }
    return tekst;
}

std::string utf8Links(std::string_view tekst, std::size_t n)
{
    return std::string(utf8LinkerDeel(tekst, n));
}

std::size_t schrijfIsoDatum(int jaar, int maand, int dag, char (&uit)[16])
{
    if (jaar < 0 || jaar > 9999 || maand < 0 || maand > 99 || dag < 0 || dag > 99) {
        const int n = std::snprintf(uit, sizeof uit, "%04d-%02d-%02d", jaar, maand, dag);
        return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof uit - 1);
    }
    const auto cijfer = [](int waarde) { return static_cast<char>('0' + waarde % 10); };
    uit[0] = cijfer(jaar / 1000);
    uit[1] = cijfer(jaar / 100);
    uit[2] = cijfer(jaar / 10);
    uit[3] = cijfer(jaar);
    uit[4] = '-';
    uit[5] = cijfer(maand / 10);
    uit[6] = cijfer(maand);
    uit[7] = '-';
    uit[8] = cijfer(dag / 10);
    uit[9] = cijfer(dag);
    uit[10] = '\0';
    return 10;
}

std::string isoDatum(int jaar, int maand, int dag)
{
    char buffer[16];
    return std::string(buffer, schrijfIsoDatum(jaar, maand, dag, buffer));
}
