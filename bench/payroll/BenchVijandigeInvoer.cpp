// Peak memory of a payroll load on hostile compressed files of a few MB that inflate to a
// large text (KPW_BENCH_VIJANDIG_MB, 2000 by default: the header holds at most 2 GB): one value that long, a tag that never
// closes, and that much of unknown elements. Each load runs in a child process, whose peak
// resident memory wait4 reports; a plain load of a small valid file is the baseline. Target:
// every hostile load peaks within 10 MB of the baseline, whatever the inflated size.
#include "Bestanden.h"
#include "Doel.h"
#include "KindProces.h"
#include "LaadStatus.h"
#include "Meting.h"
#include "VerwerkLoonXml.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Omgeving {
    fs::path map;
    fs::path sjabloon;
    long long megabytes = 2000;
};

Omgeving& omgeving()
{
    static Omgeving o;
    return o;
}

// Seconds and peak resident memory per load, for the verdict at the end.
std::map<std::string, meting::KindPiek> gMetingen;

// Writes the 76-byte header and one zlib stream of begin, herhaling repeated up to the
// inflated size, and slot.
bool schrijfGecomprimeerd(const fs::path& pad, const std::string& begin, const std::string& herhaling,
                          const std::string& slot)
{
    const long long midden = omgeving().megabytes << 20;
    const long long totaal = static_cast<long long>(begin.size()) + midden + static_cast<long long>(slot.size());
    std::string kop(76, '\0');
    kop.replace(0, 6, "ASC003");
    kop[14] = 2;
    for (int i = 0; i < 4; ++i)
        kop[24 + i] = static_cast<char>((static_cast<std::uint32_t>(totaal) >> (8 * i)) & 0xFF);
    std::FILE* f = std::fopen(pad.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(kop.data(), 1, kop.size(), f);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::string blok;
    while (blok.size() < (1u << 20))
        blok += herhaling;
    blok.resize(1u << 20);
    std::string uit(1u << 20, '\0');
    auto pomp = [&](const std::string& invoer, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(invoer.data()));
        z.avail_in = static_cast<uInt>(invoer.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(uit.data());
            z.avail_out = static_cast<uInt>(uit.size());
            deflate(&z, flush);
            std::fwrite(uit.data(), 1, uit.size() - z.avail_out, f);
        } while (z.avail_out == 0);
    };
    pomp(begin, Z_NO_FLUSH);
    for (long long i = 0; i < midden >> 20; ++i)
        pomp(blok, Z_NO_FLUSH);
    pomp(slot, Z_FINISH);
    deflateEnd(&z);
    return std::fclose(f) == 0;
}

std::string verseKopie()
{
    const fs::path doel = omgeving().map / "KPWXAS.mdb";
    meting::verwijderDatabase(doel);
    fs::copy_file(omgeving().sjabloon, doel);
    return doel.string();
}

// One compressed load in a child process: its time and peak resident memory; no value when
// the input was refused before it was read. A load that stops on the input still counts.
std::optional<meting::KindPiek> laadInKind(const fs::path& bron)
{
    const std::string doel = verseKopie();
    return meting::inKind([&] {
        const auto begin = meting::Klok::now();
        const int resultaat = VerwerkLoonXml(bron.string(), doel, true, nullptr);
        return resultaat == kBronNietTeOpenen ? -1.0 : meting::seconden(begin);
    });
}

void meet(benchmark::State& state, const std::string& naam, const std::string& begin, const std::string& herhaling,
          const std::string& slot)
{
    const fs::path bron = omgeving().map / (naam + ".xsc");
    if (!schrijfGecomprimeerd(bron, begin, herhaling, slot)) {
        state.SkipWithError("cannot write the input");
        return;
    }
    for (auto _ : state) {
        const auto lading = laadInKind(bron);
        if (!lading) {
            state.SkipWithError("the input was refused before it was read");
            break;
        }
        gMetingen[naam] = *lading;
        state.SetIterationTime(lading->seconden);
        state.counters["piek_rss_MB"] = lading->piekMb;
        state.counters["bestand_MB"] = static_cast<double>(fs::file_size(bron)) / (1 << 20);
    }
    fs::remove(bron);
}

void BM_Basis(benchmark::State& state)
{
    const long long mb = omgeving().megabytes;
    omgeving().megabytes = 1;
    meet(state, "basis", "<Message><bralg><brcd>", "x", "</brcd></bralg></Message>");
    omgeving().megabytes = mb;
}

void BM_EenLangeWaarde(benchmark::State& state)
{
    meet(state, "lange_waarde", "<Message><bralg><brcd>", "x", "</brcd></bralg></Message>");
}

void BM_OngeslotenTag(benchmark::State& state)
{
    meet(state, "ongesloten_tag", "<Message><bralg><", "x", "");
}

void BM_OnbekendeElementen(benchmark::State& state)
{
    meet(state, "onbekende_elementen", "<Message><bralg>", "<onbekend>waarde</onbekend>", "</bralg></Message>");
}

BENCHMARK(BM_Basis)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenLangeWaarde)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OngeslotenTag)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnbekendeElementen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const char* mb = std::getenv("KPW_BENCH_VIJANDIG_MB"))
        omgeving().megabytes = std::strtoll(mb, nullptr, 10);
    omgeving().map = fs::temp_directory_path() / ("bench_vijandig_" + std::to_string(::getpid()));
    fs::create_directories(omgeving().map);
    omgeving().sjabloon = meting::programmaMap() / "kpwqs_sjabloon.022";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(omgeving().map);
    if (!gMetingen.count("basis"))
        return 0;
    const double basis = gMetingen["basis"].piekMb;
    constexpr double ruimte = 10.0;
    std::printf("\nHostile compressed payroll input inflating to %lld MB; baseline peak %.1f MB, target <= %.1f MB\n",
                omgeving().megabytes, basis, basis + ruimte);
    for (const auto& [naam, lading] : gMetingen) {
        if (naam != "basis")
            meting::grens("hostile payroll input " + naam + " peak memory", lading.piekMb, "baseline peak + 10 MB",
                          basis + ruimte);
    }
    return 0;
}
