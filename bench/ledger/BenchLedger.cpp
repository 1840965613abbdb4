// Benchmark of the ledger loader: a synthetic file of a million transaction lines (or
// KPW_BENCH_LEDGER_REGELS), UTF-8 and the same ledger declared ISO-8859-1, each loaded into a
// fresh data set through the library's export, against the fastest plain way to do the same
// work: reading the file (warm, into a buffer read into before, so no page is touched for the
// first time) plus inserting the very rows the load wrote, read back beforehand, with raw
// sqlite3 prepared statements in one transaction into the same tables.
//
// The machine this runs on may change speed from one minute to the next, so the load and its
// anchor are measured in rounds, one right after the other, and compared round by round:
// KPW_BENCH_HERHALINGEN rounds (5 by default), the round with the median ratio reported. Each
// step runs in a child process of its own, so that the load's peak resident memory is its own
// and the rows the anchor holds never count for it. Each round loads the file once untimed
// before the load that counts: memory the machine has not used for a while can cost far more
// to touch for the first time than the load's own work (on some virtual machines ~1.5 ms per
// MB), and the anchor touches none; the first load of a run shows that cost, printed apart.
#include "Bestanden.h"
#include "CasusTabellenSql.h"
#include "Doel.h"
#include "Finvorix.h"
#include "GrootboekGenerator.h"
#include "KindProces.h"
#include "Meting.h"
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

struct Ronde {
    double laden = 0, piekMb = 0, lezen = 0, invoegen = 0;
    double verhouding() const { return laden / (lezen + invoegen); }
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
    int herhalingen = 5;
    std::array<Invoer, 2> invoer;       // 0: UTF-8, 1: ISO-8859-1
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

// The load into a fresh data set at pad, in a child process: its seconds and peak memory.
std::optional<meting::KindPiek> laad(const Invoer& in, const std::string& pad)
{
    verseDataSet(pad);
    return meting::inKind([&] {
        const auto begin = Klok::now();
        const int code = zkmLeesVonkelierXmlViewer(in.bestand.c_str(), pad.c_str(), "Bench");
        return code == 0 ? seconden(begin) : -1.0;
    });
}

// Reading the file, warm: the buffer is read into once before the read that counts.
double leesWarm(const Invoer& in)
{
    std::vector<char> buffer(static_cast<std::size_t>(in.grootte));
    const auto lees = [&] {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(in.bestand.c_str(), "rb"), &std::fclose);
        return f && std::fread(buffer.data(), 1, buffer.size(), f.get()) == buffer.size();
    };
    if (!lees())
        return -1;
    const auto begin = Klok::now();
    const bool heel = lees();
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

// One round per iteration: a load untimed, the load that counts, then its anchor.
void BM_Ronde(benchmark::State& state)
{
    Invoer& in = opzet().invoer[static_cast<std::size_t>(state.range(0))];
    const std::string pad = (opzet().map / ("geladen-" + std::to_string(state.range(0)) + ".db")).string();
    for (auto _ : state) {
        const auto vooraf = laad(in, pad);
        const auto lading = laad(in, pad);
        const auto lezen = meting::inKind([&] { return leesWarm(in); });
        const auto invoegen = meting::inKind([&] { return voegRuwIn(pad); });
        if (!vooraf || !lading || !lezen || !invoegen) {
            state.SkipWithError(!vooraf || !lading ? "load failed" : !lezen ? "short read" : "raw insert failed");
            return;
        }
        if (in.eersteLading < 0)
            in.eersteLading = vooraf->seconden;
        in.rondes.push_back({lading->seconden, lading->piekMb, lezen->seconden, invoegen->seconden});
        state.SetIterationTime(lading->seconden);
        state.counters["piek_rss_MB"] = lading->piekMb;
    }
    state.SetBytesProcessed(in.grootte);
}

// The round whose ratio of load to anchor is the median one; the lower of the middle two for
// an even count.
Ronde middelsteRonde(std::vector<Ronde> rondes)
{
    std::sort(rondes.begin(), rondes.end(), [](const Ronde& a, const Ronde& b) { return a.verhouding() < b.verhouding(); });
    return rondes.empty() ? Ronde{} : rondes[(rondes.size() - 1) / 2];
}

void rapporteer()
{
    const char* namen[] = {"UTF-8", "ISO-8859-1"};
    for (std::size_t i = 0; i < opzet().invoer.size(); ++i) {
        const Invoer& in = opzet().invoer[i];
        const double bestandMb = static_cast<double>(in.grootte) / (1024.0 * 1024.0);
        std::printf("\nLedger load of %ld lines, %s file %.1f MB, %zu rounds of load and anchor:\n", opzet().regels,
                    namen[i], bestandMb, in.rondes.size());
        double piek = -1;
        for (const Ronde& r : in.rondes) {
            std::printf("  load %.2f s, read %.3f s, raw insert of the same rows %.2f s: ratio %.2f; peak RSS %.1f MB\n",
                        r.laden, r.lezen, r.invoegen, r.verhouding(), r.piekMb);
            piek = std::max(piek, r.piekMb);
        }
        std::printf("  the first load of the run, on memory not touched for a while: %.2f s\n", in.eersteLading);
        const Ronde midden = middelsteRonde(in.rondes);
        const std::string wat = std::string("ledger load ") + namen[i];
        meting::doel(wat + " time (round with the median ratio)", in.rondes.empty() ? -1 : midden.laden,
                     "read + raw insert", in.rondes.empty() ? -1 : midden.lezen + midden.invoegen, 1.7, "s");
        meting::grens(wat + " peak memory (highest round)", piek, "1.4 x file + 50 MB", 1.4 * bestandMb + 50.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Opzet& o = opzet();
    if (const char* regels = std::getenv("KPW_BENCH_LEDGER_REGELS"))
        o.regels = std::strtol(regels, nullptr, 10);
    if (const char* herhalingen = std::getenv("KPW_BENCH_HERHALINGEN"))
        o.herhalingen = std::max(1, std::atoi(herhalingen));
    benchmark::RegisterBenchmark("BM_Ronde", BM_Ronde)->Arg(0)->Arg(1)->Iterations(o.herhalingen)->UseManualTime()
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
    rapporteer();
    std::filesystem::remove_all(o.map);
    return 0;
}
