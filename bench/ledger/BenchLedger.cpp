// Benchmark of the ledger loader: a synthetic file of a million transaction lines (or
// KPW_BENCH_LEDGER_REGELS) loaded into a fresh data set through the library's export, against
// two lower bounds measured in the same run: reading the file into memory, and inserting as
// many mutation rows with raw sqlite3 prepared statements in one transaction. The load runs in
// a child process so that its peak resident memory is its own; the same ledger declared
// ISO-8859-1 is loaded as well, for its peak memory.
#include "Bestanden.h"
#include "CasusTabellenSql.h"
#include "Finvorix.h"
#include "GrootboekGenerator.h"
#include "KindProces.h"
#include "Meting.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using meting::Klok;
using meting::seconden;

struct Opzet {
    std::filesystem::path map;
    std::string bestand;
    long regels = 1000000;
    long long grootte = 0;
    // The same ledger declared ISO-8859-1, with accented descriptions.
    std::string bestandLatin1;
    long long grootteLatin1 = 0;
};

Opzet& opzet()
{
    static Opzet o;
    return o;
}

// Results of the three measurements, for the summary against the targets.
double gLezen = 0, gInvoegen = 0, gLaden = 0, gLadenLatin1 = 0;
double gPiekMb = 0, gPiekMbLatin1 = 0;

std::string verseDatabase(const std::string& naam)
{
    const std::string pad = (opzet().map / naam).string();
    meting::verwijderDatabase(pad);
    return pad;
}

bool voerUit(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_BestandLezen(benchmark::State& state)
{
    for (auto _ : state) {
        const auto begin = Klok::now();
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(opzet().bestand.c_str(), "rb"), &std::fclose);
        std::string inhoud(static_cast<std::size_t>(opzet().grootte), '\0');
        const std::size_t gelezen = std::fread(inhoud.data(), 1, inhoud.size(), f.get());
        benchmark::DoNotOptimize(inhoud.data());
        gLezen = seconden(begin);
        state.SetIterationTime(gLezen);
        if (gelezen != inhoud.size())
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(opzet().grootte);
}

void BM_RuweInvoeging(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string pad = verseDatabase("ruw.db");
        sqlite3* db = nullptr;
        sqlite3_open(pad.c_str(), &db);
        voerUit(db, "PRAGMA journal_mode=WAL;" + casusTabellenSql("Ruw"));
        const auto begin = Klok::now();
        voerUit(db, "BEGIN");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO Ruw_mutaties VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &stmt, nullptr);
        char record[24], boekstuk[24], omschrijving[48];
        for (long i = 0; i < opzet().regels; ++i) {
            // Values of the sizes the generator writes.
            std::snprintf(record, sizeof record, "%ld", i + 1);
            std::snprintf(boekstuk, sizeof boekstuk, "VK-%06ld", i / 4);
            std::snprintf(omschrijving, sizeof omschrijving, "Boeking %ld regel debet", i / 4);
            sqlite3_bind_text(stmt, 1, "VK", 2, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, "1234", 4, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, record, -1, SQLITE_STATIC);
            if (i % 2)
                sqlite3_bind_text(stmt, 4, "D00042", 6, SQLITE_STATIC);
            else
                sqlite3_bind_null(stmt, 4);
            sqlite3_bind_text(stmt, 5, boekstuk, -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 6, "2023-05-17", 10, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 7, omschrijving, -1, SQLITE_STATIC);
            sqlite3_bind_double(stmt, 8, 1234.56);
            sqlite3_bind_double(stmt, 9, 0.0);
            for (int k = 10; k <= 13; ++k)
                sqlite3_bind_null(stmt, k);
            sqlite3_bind_double(stmt, 14, 0.0);
            sqlite3_bind_double(stmt, 15, 0.0);
            sqlite3_bind_null(stmt, 16);
            sqlite3_bind_double(stmt, 17, 0.0);
            sqlite3_bind_double(stmt, 18, 0.0);
            sqlite3_bind_text(stmt, 19, "5", 1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 20, "2023-05-17", 10, SQLITE_STATIC);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        voerUit(db, "COMMIT");
        gInvoegen = seconden(begin);
        state.SetIterationTime(gInvoegen);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(opzet().regels);
}

// The load in a child process, so that its peak resident memory is its own. Argument 1 loads
// the ISO-8859-1 file.
void BM_VolledigeLading(benchmark::State& state)
{
    const bool latin1 = state.range(0) == 1;
    const std::string& bestand = latin1 ? opzet().bestandLatin1 : opzet().bestand;
    for (auto _ : state) {
        const std::string pad = verseDatabase("KPW.mdb");
        {
            sqlite3* db = nullptr;
            sqlite3_open(pad.c_str(), &db);
            voerUit(db, "PRAGMA journal_mode=WAL;" + casusTabellenSql("Bench"));
            sqlite3_close(db);
        }
        const auto lading = meting::inKind([&] {
            const auto begin = Klok::now();
            const int code = zkmLeesVonkelierXmlViewer(bestand.c_str(), pad.c_str(), "Bench");
            return code == 0 ? seconden(begin) : -1.0;
        });
        if (!lading) {
            state.SkipWithError("load failed");
            return;
        }
        (latin1 ? gLadenLatin1 : gLaden) = lading->seconden;
        (latin1 ? gPiekMbLatin1 : gPiekMb) = lading->piekMb;
        state.SetIterationTime(lading->seconden);
        state.counters["piek_rss_MB"] = lading->piekMb;
    }
    state.SetItemsProcessed(opzet().regels);
    state.SetBytesProcessed(latin1 ? opzet().grootteLatin1 : opzet().grootte);
}

BENCHMARK(BM_BestandLezen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuweInvoeging)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolledigeLading)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void rapporteer()
{
    const double bestandMb = static_cast<double>(opzet().grootte) / (1024.0 * 1024.0);
    const double ondergrens = gLezen + gInvoegen;
    const double geheugenDoel = 1.5 * bestandMb + 100.0;
    std::printf("\nLedger load of %ld lines, file %.1f MB\n", opzet().regels, bestandMb);
    std::printf("  time: %.2f s; lower bounds read %.2f s + insert %.2f s = %.2f s; ratio %.2f (target <= 2.5)\n",
                gLaden, gLezen, gInvoegen, ondergrens, ondergrens > 0 ? gLaden / ondergrens : 0.0);
    std::printf("  peak RSS: %.1f MB (target <= 1.5 x file + 100 MB = %.1f MB)\n", gPiekMb, geheugenDoel);
    const double latin1Mb = static_cast<double>(opzet().grootteLatin1) / (1024.0 * 1024.0);
    std::printf("  ISO-8859-1 file %.1f MB: time %.2f s, peak RSS %.1f MB (target <= %.1f MB)\n", latin1Mb,
                gLadenLatin1, gPiekMbLatin1, 1.5 * latin1Mb + 100.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* regels = std::getenv("KPW_BENCH_LEDGER_REGELS"))
        opzet().regels = std::strtol(regels, nullptr, 10);
    std::string sjabloon = (std::filesystem::temp_directory_path() / "bench-ledger-XXXXXX").string();
    if (!::mkdtemp(sjabloon.data()))
        return 1;
    opzet().map = sjabloon;
    opzet().bestand = (opzet().map / "grootboek.xaf").string();
    opzet().grootte = GrootboekGenerator().Schrijf(opzet().bestand, opzet().regels);
    opzet().bestandLatin1 = (opzet().map / "grootboek-latin1.xaf").string();
    opzet().grootteLatin1 = GrootboekGenerator().Schrijf(opzet().bestandLatin1, opzet().regels, true);
    if (opzet().grootte < 0 || opzet().grootteLatin1 < 0)
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rapporteer();
    std::filesystem::remove_all(opzet().map);
    return 0;
}
