// Child runs of the benchmark program; see KindRun.h.
#include "KindRun.h"

#include <cstdio>

namespace meting {
namespace {

// The text between single quotes, a quote in it closed, escaped and reopened.
std::string gequote(const std::string& tekst)
{
    std::string uit = "'";
    for (const char c : tekst)
        uit += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return uit + "'";
}

} // namespace

std::vector<double> kindGetallen(const std::string& programma, const std::vector<std::string>& argumenten,
                                 std::size_t aantal)
{
    std::string opdracht = gequote(programma);
    for (const std::string& argument : argumenten)
        opdracht += " " + gequote(argument);
    std::vector<double> getallen(aantal, -1);
    FILE* kind = popen(opdracht.c_str(), "r");
    if (kind == nullptr)
        return getallen;
    bool gelezen = true;
    for (double& getal : getallen)
        gelezen = gelezen && std::fscanf(kind, "%lf", &getal) == 1;
    // A child that printed its figures and failed after them measured nothing to trust.
    if (pclose(kind) != 0 || !gelezen)
        getallen.assign(aantal, -1);
    return getallen;
}

} // namespace meting
