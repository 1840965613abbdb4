// The settings file KPWOPTS.INI (key=value lines, placeholders for the program, home and
// shared folders and the user name), the per-user registry values kept in QSettings, and
// the folder tests and creation the start-up needs.
#pragma once

#include <string>

namespace kpw {

// The value of sSleutel in the settings file at gIniPad, placeholders replaced; sStandaard
// when the key or the file is missing.
std::string LeesIniWaarde(std::string sSleutel, std::string sStandaard);
// The expansion of $(AppPath), $(UserProfile), $(AllUsersProfile) and $(Username).
std::string VervangPlaatshouders(std::string sWaarde);
// A per-user value of section sSectie under the application "Kalpawerk"; empty when absent.
std::string LeesInstelling(const std::string& sSectie, const std::string& sSleutel);
void SchrijfInstelling(const std::string& sSectie, const std::string& sSleutel, const std::string& sWaarde);
// True when a folder or file of that name exists.
bool MapBestaat(const std::string& sPad);
// Creates every missing level of an absolute folder path; true when it stands afterwards.
// A relative or network path ("//server/share") gives false.
bool MaakMap(std::string sPad);

} // namespace kpw
