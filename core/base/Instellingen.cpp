// The settings file, the per-user registry values and the folder routines of the start-up.
#include "Instellingen.h"

#include "Algemeen.h"
#include "TekstHulp.h"

#include <ui/UserFolders.h>

#include <QSettings>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kpw {
namespace {

void vervangOveral(std::string& tekst, const std::string& zoek, const std::string& door)
{
    // Searching again from pos + door.size() skips the text just inserted, so a replacement that
    // contains the placeholder is not expanded again.
    for (auto pos = tekst.find(zoek); pos != std::string::npos; pos = tekst.find(zoek, pos + door.size()))
        tekst.replace(pos, zoek.size(), door);
}

QSettings instellingen()
{
    // Organisation and application both get kApplicatieTitel.
    return QSettings(QString::fromLatin1(kApplicatieTitel), QString::fromLatin1(kApplicatieTitel));
}

} // namespace

std::string VervangPlaatshouders(std::string sWaarde)
{
    // For example, "$(AppPath)/x" with program folder "/opt/k" becomes "/opt/k/x".
    vervangOveral(sWaarde, "$(AppPath)", ui::programFolder());
    vervangOveral(sWaarde, "$(UserProfile)", ui::homeFolder());
    vervangOveral(sWaarde, "$(AllUsersProfile)", ui::sharedDataFolder());
    vervangOveral(sWaarde, "$(Username)", ui::userName());
    return sWaarde;
}

std::string LeesIniWaarde(std::string sSleutel, std::string sStandaard)
{
    // The file is opened again at every call. A file that cannot be opened gives sStandaard.
    std::ifstream in(gIniPad, std::ios::binary);
    if (!in)
        return sStandaard;
    std::string regel;
    bool eerste = true;
    while (std::getline(in, regel)) {
        // Strips the carriage return of CRLF lines.
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        // A UTF-8 byte-order mark is removed only from the first line.
        if (eerste && regel.starts_with("\xEF\xBB\xBF"))
            regel.erase(0, 3);
        eerste = false;
        // The key is everything before the first "=", blanks included.
        const auto is = regel.find('=');
        // Lines without "=" or starting with it are skipped. The first matching key wins.
        if (is == std::string::npos || is == 0)
            continue;
        if (gelijkeNaam(regel.substr(0, is), sSleutel))
            return VervangPlaatshouders(zonderSpaties(regel.substr(is + 1)));
    }
    return sStandaard;
}

std::string LeesInstelling(const std::string& sSectie, const std::string& sSleutel)
{
    QSettings s = instellingen();
    s.beginGroup(QString::fromStdString(sSectie));
    // An absent key gives an invalid QVariant and so an empty string.
    return s.value(QString::fromStdString(sSleutel)).toString().toStdString();
}

void SchrijfInstelling(const std::string& sSectie, const std::string& sSleutel, const std::string& sWaarde)
{
    QSettings s = instellingen();
    s.beginGroup(QString::fromStdString(sSectie));
    s.setValue(QString::fromStdString(sSleutel), QString::fromStdString(sWaarde));
    s.endGroup();
    // Writes the value out at once instead of waiting for QSettings to do it later.
    s.sync();
}

bool MapBestaat(const std::string& sPad)
{
    if (sPad.empty())
        return false;
    std::error_code ec;
    // The error_code overload gives false for a path that cannot be examined instead of throwing.
    return std::filesystem::exists(sPad, ec);
}

bool MaakMap(std::string sPad)
{
    if (MapBestaat(sPad))
        return true;
    for (char& c : sPad) {
        if (c == '\\')
            c = '/';
    }
    // Only an absolute local path has a root to build from; a network path has none.
    if (!sPad.starts_with('/') || sPad.starts_with("//"))
        return false;
    std::filesystem::path pad("/");
    std::size_t begin = 1;
    // Walks the path one component at a time. With "/a//b/": "a" (begin 1, einde 2), the empty
    // piece at 3 is skipped, then "b" (begin 4, einde 5), and the end at 6 adds nothing.
    while (begin <= sPad.size()) {
        auto einde = sPad.find('/', begin);
        if (einde == std::string::npos)
            einde = sPad.size();
        if (einde > begin) {
            pad /= sPad.substr(begin, einde - begin);
            std::error_code ec;
            // A component that exists is passed over. A failed creation ends with false, leaving
            // the levels already made.
            if (!std::filesystem::exists(pad, ec) && !std::filesystem::create_directory(pad, ec))
                return false;
        }
        begin = einde + 1;
    }
    return true;
}

} // namespace kpw
