// Benchmark of the ledger loader: a synthetic file of a million transaction lines (or
// KPW_BENCH_LEDGER_REGELS), UTF-8 and the same ledger declared ISO-8859-1, each loaded into a
// fresh data set through the library's export, against the fastest plain way to do the same
// work: reading the file (into a buffer read into before, so no page is touched for the first
// time) plus inserting the very rows the load wrote, read back beforehand, with raw sqlite3
// prepared statements in one transaction into the same tables.
//
// Each load and read is timed twice: warm, with the file in the page cache, and cold, with the
// file just dropped from it, so that the load and the read of its anchor both come from the
// disk. The peak memory is judged on these files and on two larger ones of three million lines
// (KPW_BENCH_LEDGER_GEHEUGEN_REGELS), indented and compact: a compact file has the least text
// per line, so there the document weighs most against the file.
//
// The machine this runs on may change speed from one minute to the next, so the load and its
// anchor are measured in rounds, one right after the other, and compared round by round:
// KPW_BENCH_HERHALINGEN rounds (5 by default), the round with the median ratio reported. Each
// step runs in a child process of its own, so that the load's peak resident memory is its own
// and the rows the anchor holds never count for it. Each round loads the file once untimed
// before the loads that count: memory the machine has not used for a while can cost far more
// to touch for the first time than the load's own work (on some virtual machines ~1.5 ms per
// MB), and the anchor touches none; the first load of a run shows that cost, printed apart.
#include "Bestanden.h"
#include "CasusTabellenSql.h"
#include "Doel.h"
#include "Finvorix.h"
#include "GrootboekGenerator.h"
#include "KindProces.h"
#include "Meting.h"
#include "PaginaCache.h"
#include "RuweRijen.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using meting::Klok;
using meting::seconden;

constexpr const char* kTabellen[] = {"header", "dagboeken", "mutaties", "grootboekrekeningen", "relaties"};

// One round's figures: the warm and the cold load, the reads of their anchors, and the raw
// insert both anchors share.
struct Ronde {
    double laden = 0, piekMb = 0, lezen = 0, koudLaden = 0, koudLezen = 0, invoegen = 0;
    double verhouding() const { return laden / (lezen + invoegen); }
    double koudeVerhouding() const { return koudLaden > 0 && koudLezen > 0 ? koudLaden / (koudLezen + invoegen) : -1; }
};

// The peak memory of one load of a larger file, in the form it was written.
struct GeheugenMeting {
    const char* opmaak;
    GrootboekGenerator::Opmaak vorm;
    double bestandMb = -1;
    double piekMb = -1;
};

struct Invoer {
    std::string bestand;
    long long grootte = 0;
    double eersteLading = -1;           // the untimed load of the first round: memory touched cold
    std::vector<Ronde> rondes;
};

struct Opzet {
    std::filesystem::path map;
    long regels = 1000000;
    long geheugenRegels = 3000000;
    int herhalingen = 5;
    std::array<Invoer, 2> invoer;       // 0: UTF-8, 1: ISO-8859-1
    std::array<GeheugenMeting, 2> geheugen = {{{"indented", GrootboekGenerator::Opmaak::Ingesprongen},
                                               {"compact", GrootboekGenerator::Opmaak::Compact}}};
};

Opzet& opzet()
{
    static Opzet o;
    return o;
}

bool voerUit(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A fresh data set of the five tables at pad, in the journal mode the program gives it.
void verseDataSet(const std::string& pad)
{
    meting::verwijderDatabase(pad);
    sqlite3* db = nullptr;
    sqlite3_open(pad.c_str(), &db);
    voerUit(db, "PRAGMA journal_mode=WAL;" + casusTabellenSql("Bench"));
    sqlite3_close(db);
}

// The load of bestand into a fresh data set at pad, in a child process: its seconds and peak
// memory. Cold, the file is dropped from the page cache first; nothing when that fails.
std::optional<meting::KindPiek> laad(const std::string& bestand, const std::string& pad, bool koud = false)
{
    verseDataSet(pad);
    if (koud && !meting::haalUitPaginaCache(bestand))
        return std::nullopt;
    return meting::inKind([&] {
        const auto begin = Klok::now();
        const int code = zkmLeesVonkelierXmlViewer(bestand.c_str(), pad.c_str(), "Bench");
        return code == 0 ? seconden(begin) : -1.0;
    });
}

// Reading the file into a buffer read into once before, so that no page of it is touched for
// the first time; cold, the file is dropped from the page cache between the two reads.
double lees(const Invoer& in, bool koud)
{
    std::vector<char> buffer(static_cast<std::size_t>(in.grootte));
    const auto leesHeel = [&] {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(in.bestand.c_str(), "rb"), &std::fclose);
        return f && std::fread(buffer.data(), 1, buffer.size(), f.get()) == buffer.size();
    };
    if (!leesHeel() || (koud && !meting::haalUitPaginaCache(in.bestand)))
        return -1;
    const auto begin = Klok::now();
    const bool heel = leesHeel();
    benchmark::DoNotOptimize(buffer.data());
    return heel ? seconden(begin) : -1;
}

// The rows the load wrote into geladen, read back untimed, then inserted with raw prepared
// statements in one transaction into a fresh data set of the same tables and journal mode.
double voegRuwIn(const std::string& geladen)
{
    std::vector<meting::RuweTabel> tabellen;
    sqlite3* bron = nullptr;
    sqlite3_open_v2(geladen.c_str(), &bron, SQLITE_OPEN_READONLY, nullptr);
    for (const char* achtervoegsel : kTabellen)
        tabellen.push_back(meting::leesRuweRijen(bron, std::string("Bench_") + achtervoegsel));
    sqlite3_close(bron);
    const std::string pad = (opzet().map / "ruw.db").string();
    verseDataSet(pad);
    const auto begin = Klok::now();
    sqlite3* db = nullptr;
    sqlite3_open(pad.c_str(), &db);
    bool goed = voerUit(db, "BEGIN");
    for (const auto& t : tabellen)
        goed = goed && meting::voegRuwIn(db, t);
    goed = goed && voerUit(db, "COMMIT");
    const double t = seconden(begin);
    sqlite3_close(db);
    return goed ? t : -1;
}

// One round per iteration: a load untimed, the loads that count, cold and warm, then their
// anchors.
void BM_Ronde(benchmark::State& state)
{
    Invoer& in = opzet().invoer[static_cast<std::size_t>(state.range(0))];
    const std::string pad = (opzet().map / ("geladen-" + std::to_string(state.range(0)) + ".db")).string();
    for (auto _ : state) {
        const auto vooraf = laad(in.bestand, pad);
        const auto koud = laad(in.bestand, pad, true);
        const auto lading = laad(in.bestand, pad);
        const auto lezen = meting::inKind([&] { return lees(in, false); });
        const auto koudLezen = meting::inKind([&] { return lees(in, true); });
        const auto invoegen = meting::inKind([&] { return voegRuwIn(pad); });
        if (!vooraf || !lading || !lezen || !invoegen) {
            state.SkipWithError(!vooraf || !lading ? "load failed" : !lezen ? "short read" : "raw insert failed");
            return;
        }
        if (in.eersteLading < 0)
            in.eersteLading = vooraf->seconden;
        // A file system that keeps the file in memory has no cold load: not measured.
        const bool koudGemeten = koud && koudLezen;
        in.rondes.push_back({lading->seconden, lading->piekMb, lezen->seconden, koudGemeten ? koud->seconden : -1,
                             koudGemeten ? koudLezen->seconden : -1, invoegen->seconden});
        state.SetIterationTime(lading->seconden);
        state.counters["piek_rss_MB"] = lading->piekMb;
    }
    state.SetBytesProcessed(in.grootte);
}

// The peak memory of one load of a larger file, written for it and removed after.
void BM_Geheugen(benchmark::State& state)
{
    GeheugenMeting& g = opzet().geheugen[static_cast<std::size_t>(state.range(0))];
    const std::string bestand = (opzet().map / (std::string("groot-") + g.opmaak + ".xaf")).string();
    const std::string pad = (opzet().map / "groot.db").string();
    const long long grootte = GrootboekGenerator().Schrijf(bestand, opzet().geheugenRegels, false, g.vorm);
    for (auto _ : state) {
        const auto lading = grootte < 0 ? std::nullopt : laad(bestand, pad);
        if (!lading) {
            state.SkipWithError(grootte < 0 ? "file not written" : "load failed");
            break;
        }
        g.bestandMb = static_cast<double>(grootte) / (1024.0 * 1024.0);
        g.piekMb = lading->piekMb;
        state.SetIterationTime(lading->seconden);
        state.counters["piek_rss_MB"] = lading->piekMb;
    }
    std::filesystem::remove(bestand);
    meting::verwijderDatabase(pad);
}

// Of the rounds where it was measured, the one whose ratio of load to anchor is the median
// one, the lower of the middle two for an even count; none when it was measured in none.
template <class Verhouding>
std::optional<Ronde> middelsteRonde(std::vector<Ronde> rondes, Verhouding verhouding)
{
    std::erase_if(rondes, [&](const Ronde& r) { return !((r.*verhouding)() > 0); });
    std::sort(rondes.begin(), rondes.end(),
              [&](const Ronde& a, const Ronde& b) { return (a.*verhouding)() < (b.*verhouding)(); });
    return rondes.empty() ? std::nullopt : std::optional<Ronde>(rondes[(rondes.size() - 1) / 2]);
}

void rapporteerRondes()
{
    const char* namen[] = {"UTF-8", "ISO-8859-1"};
    for (std::size_t i = 0; i < opzet().invoer.size(); ++i) {
        const Invoer& in = opzet().invoer[i];
        const double bestandMb = static_cast<double>(in.grootte) / (1024.0 * 1024.0);
        std::printf("\nLedger load of %ld lines, %s file %.1f MB, %zu rounds of load and anchor:\n", opzet().regels,
                    namen[i], bestandMb, in.rondes.size());
        double piek = -1;
        for (const Ronde& r : in.rondes) {
            std::printf("  warm: load %.2f s, read %.3f s, raw insert of the same rows %.2f s: ratio %.2f; peak RSS %.1f MB\n"
                        "  cold: load %.2f s, read %.3f s: ratio %.2f\n",
                        r.laden, r.lezen, r.invoegen, r.verhouding(), r.piekMb, r.koudLaden, r.koudLezen,
                        r.koudeVerhouding());
            piek = std::max(piek, r.piekMb);
        }
        std::printf("  the first load of the run, on memory not touched for a while: %.2f s\n", in.eersteLading);
        const auto warm = middelsteRonde(in.rondes, &Ronde::verhouding);
        const auto koud = middelsteRonde(in.rondes, &Ronde::koudeVerhouding);
        const std::string wat = std::string("ledger load ") + namen[i];
        meting::doel(wat + " time (round with the median ratio)", warm ? warm->laden : -1,
                     "read + raw insert", warm ? warm->lezen + warm->invoegen : -1, 1.7, "s");
        meting::doel(wat + " cold time, file not in the page cache (round with the median ratio)",
                     koud ? koud->koudLaden : -1, "read from disk + raw insert",
                     koud ? koud->koudLezen + koud->invoegen : -1, 1.7, "s");
        meting::grens(wat + " peak memory (highest round)", piek, "1.4 x file + 50 MB", 1.4 * bestandMb + 50.0);
    }
}

void rapporteerGeheugen()
{
    for (const GeheugenMeting& g : opzet().geheugen) {
        std::printf("\nLedger load of %ld lines, UTF-8 %s file %.1f MB: peak RSS %.1f MB\n", opzet().geheugenRegels,
                    g.opmaak, g.bestandMb, g.piekMb);
        meting::grens("ledger load UTF-8 " + std::to_string(opzet().geheugenRegels) + " lines " + g.opmaak
                          + " peak memory",
                      g.piekMb, "1.4 x file + 50 MB", g.bestandMb < 0 ? -1 : 1.4 * g.bestandMb + 50.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Opzet& o = opzet();
    if (const char* regels = std::getenv("KPW_BENCH_LEDGER_REGELS"))
        o.regels = std::strtol(regels, nullptr, 10);
    if (const char* regels = std::getenv("KPW_BENCH_LEDGER_GEHEUGEN_REGELS"))
        o.geheugenRegels = std::strtol(regels, nullptr, 10);
    if (const char* herhalingen = std::getenv("KPW_BENCH_HERHALINGEN"))
        o.herhalingen = std::max(1, std::atoi(herhalingen));
    benchmark::RegisterBenchmark("BM_Ronde", BM_Ronde)->Arg(0)->Arg(1)->Iterations(o.herhalingen)->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Geheugen", BM_Geheugen)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    std::string sjabloon = (std::filesystem::temp_directory_path() / "bench-ledger-XXXXXX").string();
    if (!::mkdtemp(sjabloon.data()))
        return 1;
    o.map = sjabloon;
    for (std::size_t i = 0; i < o.invoer.size(); ++i) {
        Invoer& in = o.invoer[i];
        in.bestand = (o.map / (i == 0 ? "grootboek.xaf" : "grootboek-latin1.xaf")).string();
        in.grootte = GrootboekGenerator().Schrijf(in.bestand, o.regels, i == 1);
        if (in.grootte < 0)
            return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rapporteerRondes();
    rapporteerGeheugen();
    std::filesystem::remove_all(o.map);
    return 0;
}
