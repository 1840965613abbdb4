// Benchmark of the ledger loader: a synthetic file of a million transaction lines (or
// KPW_BENCH_LEDGER_REGELS), UTF-8 and the same ledger declared ISO-8859-1, each loaded into a
// fresh data set through the library's export, against the fastest plain way to do the same
// work, measured in the same run: reading the file (warm, into a buffer read into before, so no
// page is touched for the first time) plus inserting the very rows the load wrote, read back
// beforehand, with raw sqlite3 prepared statements in one transaction into the same tables. The
// load runs in a child process so that its peak resident memory is its own. Every step runs
// KPW_BENCH_HERHALINGEN times (5 by default) and the medians are compared.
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
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using meting::Klok;
using meting::seconden;

constexpr const char* kTabellen[] = {"header", "dagboeken", "mutaties", "grootboekrekeningen", "relaties"};

struct Invoer {
    std::string bestand;
    long long grootte = 0;
    std::string database;                  // where the last load went
    std::vector<double> lezen, invoegen, laden, piekMb;
};

struct Opzet {
    std::filesystem::path map;
    long regels = 1000000;
    int herhalingen = 5;
    std::array<Invoer, 2> invoer;          // 0: UTF-8, 1: ISO-8859-1
    std::vector<char> leesBuffer;
};

Opzet& opzet()
{
    static Opzet o;
    return o;
}

double mediaan(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool voerUit(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string verseDataSet(const std::string& naam)
{
    const std::string pad = (opzet().map / naam).string();
    meting::verwijderDatabase(pad);
    sqlite3* db = nullptr;
    sqlite3_open(pad.c_str(), &db);
    voerUit(db, "PRAGMA journal_mode=WAL;" + casusTabellenSql("Bench"));
    sqlite3_close(db);
    return pad;
}

// The load in a child process, so that its peak resident memory is its own.
void BM_Laden(benchmark::State& state)
{
    Invoer& in = opzet().invoer[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        const std::string pad = verseDataSet("geladen-" + std::to_string(state.range(0)) + ".db");
        const auto lading = meting::inKind([&] {
            const auto begin = Klok::now();
            const int code = zkmLeesVonkelierXmlViewer(in.bestand.c_str(), pad.c_str(), "Bench");
            return code == 0 ? seconden(begin) : -1.0;
        });
        if (!lading) {
            state.SkipWithError("load failed");
            return;
        }
        in.database = pad;
        in.laden.push_back(lading->seconden);
        in.piekMb.push_back(lading->piekMb);
        state.SetIterationTime(lading->seconden);
        state.counters["piek_rss_MB"] = lading->piekMb;
    }
    state.SetBytesProcessed(in.grootte);
}

// Reading the file, warm: the buffer has been read into before, and so has the file.
void BM_Lezen(benchmark::State& state)
{
    Invoer& in = opzet().invoer[static_cast<std::size_t>(state.range(0))];
    std::vector<char>& buffer = opzet().leesBuffer;
    buffer.resize(static_cast<std::size_t>(std::max(opzet().invoer[0].grootte, opzet().invoer[1].grootte)));
    const auto lees = [&] {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(in.bestand.c_str(), "rb"), &std::fclose);
        return f && std::fread(buffer.data(), 1, static_cast<std::size_t>(in.grootte), f.get())
            == static_cast<std::size_t>(in.grootte);
    };
    lees();
    for (auto _ : state) {
        const auto begin = Klok::now();
        const bool heel = lees();
        benchmark::DoNotOptimize(buffer.data());
        const double t = seconden(begin);
        if (!heel) {
            state.SkipWithError("short read");
            return;
        }
        in.lezen.push_back(t);
        state.SetIterationTime(t);
    }
    state.SetBytesProcessed(in.grootte);
}

// The rows the last load wrote, inserted again with raw prepared statements in one
// transaction into a fresh data set of the same tables and journal mode.
void BM_RuweInvoeging(benchmark::State& state)
{
    Invoer& in = opzet().invoer[static_cast<std::size_t>(state.range(0))];
    if (in.database.empty()) {
        state.SkipWithError("no load to take the rows from");
        return;
    }
    std::vector<meting::RuweTabel> tabellen;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(in.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const char* achtervoegsel : kTabellen)
            tabellen.push_back(meting::leesRuweRijen(db, std::string("Bench_") + achtervoegsel));
        sqlite3_close(db);
    }
    for (auto _ : state) {
        const std::string pad = verseDataSet("ruw.db");
        const auto begin = Klok::now();
        sqlite3* db = nullptr;
        sqlite3_open(pad.c_str(), &db);
        bool goed = voerUit(db, "BEGIN");
        for (const auto& t : tabellen)
            goed = goed && meting::voegRuwIn(db, t);
        goed = goed && voerUit(db, "COMMIT");
        const double t = seconden(begin);
        if (!goed)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        in.invoegen.push_back(t);
        state.SetIterationTime(t);
    }
}

void rapporteer()
{
    const char* namen[] = {"UTF-8", "ISO-8859-1"};
    for (std::size_t i = 0; i < opzet().invoer.size(); ++i) {
        const Invoer& in = opzet().invoer[i];
        const double bestandMb = static_cast<double>(in.grootte) / (1024.0 * 1024.0);
        const double lezen = mediaan(in.lezen), invoegen = mediaan(in.invoegen);
        std::printf("\nLedger load of %ld lines, %s file %.1f MB (medians of %d runs): load %.2f s, "
                    "read %.3f s, raw insert of the same rows %.2f s, peak RSS %.1f MB\n",
                    opzet().regels, namen[i], bestandMb, opzet().herhalingen, mediaan(in.laden), lezen, invoegen,
                    mediaan(in.piekMb));
        const std::string wat = std::string("ledger load ") + namen[i];
        meting::doel(wat + " time", mediaan(in.laden), "read + raw insert", lezen + invoegen, 1.7, "s");
        meting::grens(wat + " peak memory", in.piekMb.empty() ? -1 : mediaan(in.piekMb), "1.4 x file + 50 MB",
                      1.4 * bestandMb + 50.0);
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
    // The load first: the raw insert takes its rows from it.
    benchmark::RegisterBenchmark("BM_Laden", BM_Laden)->Arg(0)->Arg(1)->Iterations(o.herhalingen)->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Lezen", BM_Lezen)->Arg(0)->Arg(1)->Iterations(o.herhalingen)->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RuweInvoeging", BM_RuweInvoeging)->Arg(0)->Arg(1)->Iterations(o.herhalingen)
        ->UseManualTime()->Unit(benchmark::kMillisecond);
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
