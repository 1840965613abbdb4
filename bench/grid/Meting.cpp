// Shared measuring of the grid and card benchmarks; see Meting.h.
#include "Meting.h"

#include <cstdio>
#include <map>

namespace gridbench {
namespace {

// One entry per benchmark name and size; a later noteer for the same pair overwrites the earlier
// mean.
std::map<std::string, double> gGemiddeld;   // benchmark name/size -> mean seconds

std::string sleutel(const char* naam, long rijen)
{
    // For example, naam "Open" at 1000 rows gives the key "Open/1000".
    return std::string(naam) + "/" + std::to_string(rijen);
}

} // namespace

double seconden(Klok::time_point begin)
{
    return std::chrono::duration<double>(Klok::now() - begin).count();
}

void noteer(const benchmark::State& state, const char* naam, double totaal)
{
    // The size comes from range(0) of the state; 2.0 s over 4 iterations notes 0.5 s.
    gGemiddeld[sleutel(naam, static_cast<long>(state.range(0)))] = totaal / static_cast<double>(state.iterations());
}

double gemiddeld(const char* naam, long rijen)
{
    const auto it = gGemiddeld.find(sleutel(naam, rijen));
    // Stored seconds become milliseconds here, so 0.5 s reads back as 500.
    return it == gGemiddeld.end() ? 0 : it->second * 1000.0;
}

std::pair<double, double> kindMeting(const char* programma, const std::string& pad)
{
    // The path is single-quoted so that spaces in it stay one argument for the shell that popen
    // starts.
    const std::string opdracht = std::string(programma) + " --geheugen '" + pad + "'";
    std::pair<double, double> uit{-1, -1};
    if (FILE* kind = popen(opdracht.c_str(), "r")) {
        // A partial read sets both numbers back to -1, as a failed popen does.
        if (std::fscanf(kind, "%lf %lf", &uit.first, &uit.second) != 2)
            uit = {-1, -1};
        pclose(kind);
    }
    return uit;
}

} // namespace gridbench
