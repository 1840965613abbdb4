// The told causes of refused writes, per working database; see GemeldeWeigeringen.h.
#include "GemeldeWeigeringen.h"

#include <bitset>
#include <filesystem>
#include <map>

namespace kpw::GemeldeWeigeringen {
namespace {

// Function-local static, so the map exists at first use. It is keyed by file name only: two paths
// ending in the same name share one set of causes. Each OpenOorzaak is a bit index, and
// std::bitset throws for an index of 3 or more.
std::map<std::string, std::bitset<3>>& gemeldPerBestand()
{
    static std::map<std::string, std::bitset<3>> gemeld;
    return gemeld;
}

std::string naamVan(const std::string& bestand)
{
    return std::filesystem::path(bestand).filename().string();
}

} // namespace

bool gemeld(const std::string& bestand, OpenOorzaak oorzaak)
{
    const auto gevonden = gemeldPerBestand().find(naamVan(bestand));
    // find rather than operator[], so asking about an unknown file adds no entry to the map.
    return gevonden != gemeldPerBestand().end() && gevonden->second.test(static_cast<std::size_t>(oorzaak));
}

void markeer(const std::string& bestand, OpenOorzaak oorzaak)
{
    gemeldPerBestand()[naamVan(bestand)].set(static_cast<std::size_t>(oorzaak));
}

void wis(const std::string& bestand)
{
    // Removes every cause at once, so each one can be told again.
    gemeldPerBestand().erase(naamVan(bestand));
}

void wisAlles()
{
    gemeldPerBestand().clear();
}

} // namespace kpw::GemeldeWeigeringen
