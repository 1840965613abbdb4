// Test material of the payroll loader: a minimal payroll message that passes every rule,
// temporary folders and files, and compressed files in the loader's container format.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

// A payroll message of the given version with n employees (each with one Dutch and one
// foreign address, one document, one relation and one pay period); every rule passes.
std::string payrollXml(const std::string& versie = "00002", int werknemers = 1);

// Replaces the one occurrence of wat in tekst; fails the test when it is not there once.
std::string vervang(std::string tekst, const std::string& wat, const std::string& door);

// A fresh folder under the temporary directory, removed when the object goes.
class TempMap {
public:
    TempMap();
    ~TempMap();
    const std::filesystem::path& pad() const { return m_pad; }
    std::string bestand(const std::string& naam) const { return (m_pad / naam).string(); }
    std::string schrijf(const std::string& naam, const std::string& inhoud) const;

private:
    std::filesystem::path m_pad;
};

// The 76-byte header of a compressed payroll file.
struct Kop {
    std::string code = "ASC003";
    signed char vlagByte = 0;
    unsigned char vorm = 2;
    long long grootte = -1;          // -1: the true uncompressed size
    int extra = 0;
    int vlaggen = 0;
};

// Header, extra bytes and the zlib stream of the text.
std::string gecomprimeerd(const std::string& tekst, const Kop& kop = {});
// Writes bytes as a first part ending in "0" and further parts cut at the given offsets;
// returns the path of the first part.
std::string schrijfDelen(const TempMap& map, const std::string& basis, const std::string& bytes,
                         const std::vector<std::size_t>& knippen);

} // namespace fixture
