// Speed of a payroll load: a synthetic file of 10,000 employees (12 pay periods each) loaded
// into a fresh copy of the template, against two references measured in the same run: reading
// and parsing the same file into the message model, and inserting the same number of rows with
// raw sqlite3 prepared statements in one transaction (the lower bound of any writer): the very
// rows the load wrote, read back before the clock starts. Load and references run in
// alternating rounds. The target: the median round's load takes at most 1.5 times the parse
// plus the raw inserts.
#include "Bestanden.h"
#include "Doel.h"
#include "CXasBericht.h"
#include "CXmlLezer.h"
#include "LaadStatus.h"
#include "LoonGenerator.h"
#include "Meting.h"
#include "Rondes.h"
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

// The seconds of one load into a fresh copy of the template; negative when it fails.
double laden()
{
    auto& o = omgeving();
    const std::string doel = o.verseKopie();
    const auto begin = meting::Klok::now();
    const int resultaat = VerwerkLoonXml(o.bestand, doel, false, nullptr);
    const double t = meting::seconden(begin);
    return resultaat == 0 ? t : -1;
}

double lezenEnParsen()
{
    auto& o = omgeving();
    const auto begin = meting::Klok::now();
    CXmlLezer lezer;
    CXasBericht bericht;
    resetLaadStatus();
    if (lezer.Open(o.bestand) != 0)
        return -1;
    while (lezer.VolgendeToken() > 0) {
        if (lezer.TokenSoort() == kStartTag && lezer.NaamKlein() == "message")
            bericht.Parse(lezer);
    }
    benchmark::DoNotOptimize(bericht.wrknmr.size());
    return meting::seconden(begin);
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
double ruweInvoer(const std::vector<meting::RuweTabel>& tabellen)
{
    const std::string doel = omgeving().verseKopie();
    const auto begin = meting::Klok::now();
    sqlite3* db = nullptr;
    sqlite3_open(doel.c_str(), &db);
    bool goed = sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& t : tabellen)
        goed = goed && meting::voegRuwIn(db, t);
    goed = goed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return goed ? meting::seconden(begin) : -1;
}

// The anchor: reading and parsing the file, then inserting the rows the load writes.
double parsenEnRuw(const std::vector<meting::RuweTabel>& tabellen)
{
    const double parsen = lezenEnParsen();
    const double ruw = parsen < 0 ? -1 : ruweInvoer(tabellen);
    return ruw < 0 ? -1 : parsen + ruw;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("Payroll file: %d employees, %lld rows, %.1f MB\n", kWerknemers, omgeving().rijen,
                static_cast<double>(fs::file_size(omgeving().bestand)) / 1e6);
    const auto tabellen = geladenRijen();
    meting::registreerRondes("laden", {laden, [&tabellen] { return parsenEnRuw(tabellen); }, 7, 0});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    meting::doelRondes("payroll load vs raw insert of the same rows + parse", "laden", "raw insert + parse", 1.5,
                       "s");
    return 0;
}
