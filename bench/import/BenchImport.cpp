// Speed of the flat ledger file reader: a synthetic ADF file of 1,000,000 mutation lines
// imported through the reader, against raw sqlite3 inserts of the same mutation rows with one
// prepared statement in one transaction, in the same run. Prints lines per second of both and
// their ratio. Set KPW_BENCH_REGELS to use another number of lines.
#include "AdfLezer.h"
#include "TestStructuurDatabase.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One logical mutation row, as the reader stores it.
struct Rij {
    std::string regel;                  // the fixed-column line
    std::string dagboek, rekening, periode, mutatiedatum, verwerkingsdatum, omschrijving, btw,
        boekstuk, volgnummer, valuta, mutatiesoort, journaalpost, relatie;
    double koers, regelnummer, debet, credit;
};

int aantalRegels()
{
    const char* n = std::getenv("KPW_BENCH_REGELS");
    return n ? std::atoi(n) : 1'000'000;
}

void plaats(std::string& regel, int positie, const std::string& tekst)
{
    regel.replace(static_cast<std::size_t>(positie - 1), tekst.size(), tekst);
}

std::string nullen(long waarde, int breedte)
{
    std::string t = std::to_string(waarde);
    return std::string(static_cast<std::size_t>(breedte) - t.size(), '0') + t;
}

// A pool of distinct rows; the file repeats them in order.
const std::vector<Rij>& pool()
{
    static const std::vector<Rij> rijen = [] {
        std::vector<Rij> v;
        for (int i = 0; i < 1000; ++i) {
            Rij r;
            r.dagboek = "DB" + std::to_string(i % 7);
            r.rekening = std::to_string(1000 + i % 97);
            r.periode = std::to_string(1 + i % 12);
            r.mutatiedatum = "2005-" + nullen(1 + i % 12, 2) + "-" + nullen(1 + i % 28, 2);
            r.verwerkingsdatum = r.mutatiedatum;
            r.omschrijving = "Boeking nummer " + std::to_string(i);
            r.btw = "H";
            r.boekstuk = "BS" + std::to_string(i);
            r.volgnummer = std::to_string(i);
            r.valuta = "EUR";
            r.mutatiesoort = "M";
            r.journaalpost = "JP" + std::to_string(i / 4);
            r.relatie = i % 3 == 0 ? "REL" + std::to_string(i % 31) : std::string();
            r.koers = 1.0;
            r.regelnummer = 1 + i % 4;
            r.debet = i % 2 ? (i * 13) / 100.0 : 0.0;
            r.credit = i % 2 ? 0.0 : (i * 17) / 100.0;

            std::string& l = r.regel;
            l.assign(496, ' ');
            plaats(l, 1, r.dagboek);
            plaats(l, 21, "Dagboek " + r.dagboek);
            plaats(l, 51, r.periode);
            plaats(l, 56, r.volgnummer);
            plaats(l, 66, nullen(static_cast<long>(r.regelnummer), 5));
            plaats(l, 71, r.journaalpost);
            const std::string dmj = r.mutatiedatum.substr(8, 2) + r.mutatiedatum.substr(5, 2) + "2005";
            plaats(l, 91, dmj);
            plaats(l, 101, r.rekening);
            plaats(l, 116, "B");
            plaats(l, 121, "CL");
            plaats(l, 136, "Rekening " + r.rekening);
            plaats(l, 166, dmj);
            plaats(l, 176, r.boekstuk);
            plaats(l, 191, r.mutatiesoort);
            plaats(l, 256, r.omschrijving);
            plaats(l, 286, nullen(static_cast<long>(r.debet * 100 + 0.5), 16));
            plaats(l, 302, nullen(static_cast<long>(r.credit * 100 + 0.5), 16));
            plaats(l, 318, r.btw);
            plaats(l, 323, r.valuta);
            plaats(l, 333, nullen(1000000, 13));
            if (!r.relatie.empty()) {
                plaats(l, 346, r.relatie);
                plaats(l, 382, "Relatie " + r.relatie);
                plaats(l, 452, "Utrecht");
            }
            v.push_back(std::move(r));
        }
        return v;
    }();
    return rijen;
}

const fs::path& werkMap()
{
    static const fs::path map = [] {
        fs::path p = fs::temp_directory_path() / ("kpw-bench-import-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return map;
}

// The synthetic file, written once per run.
const std::string& adfBestand()
{
    static const std::string pad = [] {
        const std::string p = (werkMap() / "synthetisch.adf").string();
        std::ofstream uit(p, std::ios::binary);
        std::string kop(274, ' ');
        plaats(kop, 1, "VESPO1.00.00");
        plaats(kop, 113, "Synthetisch BV");
        uit << kop << "\r\n";
        const auto& rijen = pool();
        for (int i = 0, n = aantalRegels(); i < n; ++i)
            uit << rijen[static_cast<std::size_t>(i) % rijen.size()].regel << "\r\n";
        return p;
    }();
    return pad;
}

std::string nieuweDatabase(const char* naam)
{
    const fs::path p = werkMap() / naam;
    for (const char* extra : {"", "-wal", "-shm"})
        fs::remove(p.string() + extra);
    return p.string();
}

std::map<std::string, double> g_seconden;

void BM_AdfLezer(benchmark::State& state)
{
    const std::string bestand = adfBestand();
    for (auto _ : state) {
        state.PauseTiming();
        dao::DBEngine engine;
        auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
        auto db = ws->CreateDatabase(nieuweDatabase("adf.mdb"));
        state.ResumeTiming();
        kpw::AdfLezer lezer(*db, "Bench");
        const bool ok = lezer.vulTabel(*ws, bestand, [&](dao::Error& fout) {
            const kpw::Fout f = kpw::TestStructuurDatabase(db.get(), "ADF", "Bench");
            fout = dao::Error{f.Number, f.Description, f.Source};
            return !f.pending();
        });
        if (!ok) {
            state.SkipWithError(lezer.fout().Description.c_str());
            return;
        }
    }
    state.counters["regels/s"] = benchmark::Counter(static_cast<double>(aantalRegels()) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

void BM_RuweSqlite(benchmark::State& state)
{
    const auto& rijen = pool();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string pad = nieuweDatabase("ruw.mdb");
        {
            // The same table, made by the same structure step.
            dao::DBEngine engine;
            auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
            auto db = ws->CreateDatabase(pad);
            (void)kpw::TestStructuurDatabase(db.get(), "ADF", "Ruw");
        }
        sqlite3* db = nullptr;
        sqlite3_open(pad.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO \"Ruw_Mutaties\" (dagboekcode, grootboekrekeningcode, periode, mutatiedatum, verwerkingsdatum, "
            "omschrijving, btwcode, boekstuknummer, volgnummer, valuta, koers, regelnummer, mutatiesoort, journaalpostcode, "
            "\"externe koppeling\", kostenplaats, kostensoort, kostendrager, debet, credit, relatiecode) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
        auto tekst = [&](int k, const std::string& t) {
            if (t.empty())
                sqlite3_bind_null(st, k);
            else
                sqlite3_bind_text(st, k, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        };
        for (int i = 0, n = aantalRegels(); i < n; ++i) {
            const Rij& r = rijen[static_cast<std::size_t>(i) % rijen.size()];
            tekst(1, r.dagboek);
            tekst(2, r.rekening);
            tekst(3, r.periode);
            tekst(4, r.mutatiedatum);
            tekst(5, r.verwerkingsdatum);
            tekst(6, r.omschrijving);
            tekst(7, r.btw);
            tekst(8, r.boekstuk);
            tekst(9, r.volgnummer);
            tekst(10, r.valuta);
            sqlite3_bind_double(st, 11, r.koers);
            sqlite3_bind_double(st, 12, r.regelnummer);
            tekst(13, r.mutatiesoort);
            tekst(14, r.journaalpost);
            for (int k = 15; k <= 18; ++k)
                sqlite3_bind_null(st, k);
            sqlite3_bind_double(st, 19, r.debet);
            sqlite3_bind_double(st, 20, r.credit);
            tekst(21, r.relatie);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["regels/s"] = benchmark::Counter(static_cast<double>(aantalRegels()) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

// Keeps each benchmark's time per iteration, to print the ratio at the end.
class Verslag : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string naam = run.benchmark_name();
            g_seconden[naam.substr(0, naam.find('/'))] = run.GetAdjustedRealTime() / 1e3;   // ms -> s
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_AdfLezer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RuweSqlite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Verslag verslag;
    benchmark::RunSpecifiedBenchmarks(&verslag);
    benchmark::Shutdown();
    const double adf = g_seconden["BM_AdfLezer"];
    const double ruw = g_seconden["BM_RuweSqlite"];
    if (adf > 0 && ruw > 0) {
        const double n = aantalRegels();
        std::printf("ADF-lezer: %.0f regels/s, ruwe sqlite3: %.0f regels/s, verhouding %.2f (doel: hoogstens 2.5)\n",
                    n / adf, n / ruw, adf / ruw);
    }
    std::error_code ec;
    fs::remove_all(werkMap(), ec);
    return 0;
}
