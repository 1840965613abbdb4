// Speed of a payroll load: a synthetic file of 10,000 employees (12 pay periods each) loaded
// into a fresh copy of the template, against two references measured in the same run: reading
// and parsing the same file into the message model, and inserting the same number of rows with
// raw sqlite3 prepared statements in one transaction (the lower bound of any writer): the very
// rows the load wrote, read back before the clock starts.
// The target: the load takes at most three times the raw inserts plus the parse.
#include "Bestanden.h"
#include "Doel.h"
#include "CXasBericht.h"
#include "CXmlLezer.h"
#include "LaadStatus.h"
#include "LoonGenerator.h"
#include "Meting.h"
#include "RuweRijen.h"
#include "VerwerkLoonXml.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWerknemers = 10000;

struct Omgeving {
    fs::path map;
    std::string bestand;
    long long rijen = 0;
    fs::path sjabloon;

    Omgeving()
    {
        map = fs::temp_directory_path() / ("bench_payroll_" + std::to_string(::getpid()));
        fs::create_directories(map);
        bestand = (map / "loon.xas").string();
        rijen = schrijfLoonbestand(bestand, {kWerknemers, 12, "00002"});
        sjabloon = meting::programmaMap() / "kpwqs_sjabloon.022";
    }
    ~Omgeving() { fs::remove_all(map); }

    std::string verseKopie() const
    {
        const fs::path doel = map / "KPWXAS.mdb";
        meting::verwijderDatabase(doel);
        fs::copy_file(sjabloon, doel);
        return doel.string();
    }
};

Omgeving& omgeving()
{
    static Omgeving o;
    return o;
}

// Notes the mean for the verdict at the end, and the rows per second.
void onthoud(benchmark::State& state, const std::string& naam, double seconden)
{
    meting::noteer(state, naam, seconden);
    state.counters["rijen/s"] = benchmark::Counter(static_cast<double>(omgeving().rijen) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

// The time of one iteration, without preparing its fresh database copy.
double meet(benchmark::State& state, meting::Klok::time_point begin)
{
    const double seconden = meting::seconden(begin);
    state.SetIterationTime(seconden);
    return seconden;
}

void BM_LoonbestandLaden(benchmark::State& state)
{
    auto& o = omgeving();
    double totaal = 0;
    for (auto _ : state) {
        const std::string doel = o.verseKopie();
        const auto begin = meting::Klok::now();
        const int resultaat = VerwerkLoonXml(o.bestand, doel, false, nullptr);
        totaal += meet(state, begin);
        if (resultaat != 0)
            state.SkipWithError(gFouttekst.c_str());
    }
    onthoud(state, "laden", totaal);
}

void BM_LezenEnParsen(benchmark::State& state)
{
    auto& o = omgeving();
    double totaal = 0;
    for (auto _ : state) {
        const auto begin = meting::Klok::now();
        CXmlLezer lezer;
        CXasBericht bericht;
        resetLaadStatus();
        if (lezer.Open(o.bestand) != 0)
            state.SkipWithError("open");
        while (lezer.VolgendeToken() > 0) {
            if (lezer.TokenSoort() == kStartTag && lezer.NaamKlein() == "message")
                bericht.Parse(lezer);
        }
        benchmark::DoNotOptimize(bericht.wrknmr.size());
        totaal += meet(state, begin);
    }
    onthoud(state, "parsen", totaal);
}

// The rows the load wrote: a loaded copy against the template, read before the clock starts.
std::vector<meting::RuweTabel> geladenRijen()
{
    auto& o = omgeving();
    const std::string doel = o.verseKopie();
    if (VerwerkLoonXml(o.bestand, doel, false, nullptr) != 0)
        throw std::runtime_error(gFouttekst);
    return meting::geschrevenRijen(o.sjabloon.string(), doel);
}

// The same rows into a fresh copy of the same template, in the fastest plain way: one prepared
// INSERT per table, values bound without a copy, one transaction, the loader's journal mode.
void BM_RuweInvoer(benchmark::State& state)
{
    auto& o = omgeving();
    const auto tabellen = geladenRijen();
    double totaal = 0;
    for (auto _ : state) {
        const std::string doel = o.verseKopie();
        const auto begin = meting::Klok::now();
        sqlite3* db = nullptr;
        sqlite3_open(doel.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN", nullptr, nullptr, nullptr);
        for (const auto& t : tabellen) {
            if (!meting::voegRuwIn(db, t)) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        totaal += meet(state, begin);
    }
    onthoud(state, "ruw", totaal);
}

BENCHMARK(BM_RuweInvoer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_LezenEnParsen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_LoonbestandLaden)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("Payroll file: %d employees, %lld rows, %.1f MB\n", kWerknemers, omgeving().rijen,
                static_cast<double>(fs::file_size(omgeving().bestand)) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double laden = meting::gemiddeldSeconden("laden");
    const double ruw = meting::gemiddeldSeconden("ruw");
    const double parsen = meting::gemiddeldSeconden("parsen");
    std::printf("load %.2f s; raw inserts of the same rows %.2f s; read and parse %.2f s\n", laden, ruw, parsen);
    meting::doel("payroll load vs 3 x raw insert of the same rows + parse", laden, "3 x raw + parse",
                 3 * ruw + parsen, 1.0, "s");
    return 0;
}
