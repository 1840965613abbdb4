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
// (KPW_BENCH_LEDGER_GEHEUGEN_REGELS), indented and compact, against one limit: a load that
// reads through a window keeps no more for a larger file.
//
// The loader asks for large pages for its window. Whether they pay is shown beside the targets:
// each load in small pages (the child refused large pages) against the load as it runs, warm and
// cold, in five rounds of their own.
//
// The ISO-8859-1 file gives every line description 200 accented letters: other content than the
// UTF-8 file's. Its load is also held against the load of the same content written in UTF-8.
//
// The machine this runs on may change speed from one minute to the next, so the load and its
// anchor are measured in alternating rounds and compared round by round: KPW_BENCH_HERHALINGEN
// rounds (11 by default), the round with the median ratio reported. Each step runs in a child
// process of its own, so that the load's peak resident memory is its own and the rows the
// anchor holds never count for it.
#include "Bestanden.h"
#include "CasusTabellenSql.h"
#include "Doel.h"
#include "Finvorix.h"
#include "GrootboekGenerator.h"
#include "GrotePaginasToestaan.h"
#include "KindProces.h"
#include "Meting.h"
#include "PaginaCache.h"
#include "Rondes.h"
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
constexpr const char* kCoderingen[] = {"UTF-8", "ISO-8859-1"};

// The most peak memory a load may take, whatever the size of its file: the load reads through a
// window of a few MB and keeps only the accounts, relations and journals, so its peak (about 20
// MB for every file here, a million lines or three, indented, compact or ISO-8859-1, where
// reading the whole text took 0.7-1.15 of the file) stays put; about one and a half times that,
// so that a load taking twice as much fails.
constexpr double kGeheugenGrensMb = 30.0;
constexpr const char* kGeheugenGrensTekst = "30 MB, whatever the file's size";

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
    double piekMb = -1;                 // the highest of its warm loads
};

struct Opzet {
    std::filesystem::path map;
    long regels = 1000000;
    long geheugenRegels = 3000000;
    int herhalingen = 11;
    int paginaRondes = 5;               // of the figures without a target
    std::array<Invoer, 2> invoer;       // 0: UTF-8, 1: ISO-8859-1
    Invoer zelfdeInhoudUtf8;            // the ISO-8859-1 file's content in UTF-8
    std::array<GeheugenMeting, 2> geheugen = {{{"indented", GrootboekGenerator::Opmaak::Ingesprongen},
                                               {"compact", GrootboekGenerator::Opmaak::Compact}}};
};

Opzet& opzet()
{
    static Opzet o;
    return o;
}

// The warm ISO-8859-1 load against the load of the same content in UTF-8.
constexpr const char* kTegenUtf8 = "Laden/ISO-8859-1 tegen UTF-8";

std::string rondeNaam(std::size_t invoer, bool koud)
{
    return std::string(koud ? "KoudLaden/" : "Laden/") + kCoderingen[invoer];
}

// The load in small pages against the load as it runs.
std::string paginaRondeNaam(std::size_t invoer, bool koud)
{
    return std::string(koud ? "KoudKleinePaginas/" : "KleinePaginas/") + kCoderingen[invoer];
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
// memory. Cold, the file is dropped from the page cache first; nothing when that fails. In
// small pages, the child is refused the large pages the loader asks for.
std::optional<meting::KindPiek> laad(const std::string& bestand, const std::string& pad, bool koud = false,
                                     bool kleinePaginas = false)
{
    verseDataSet(pad);
    if (koud && !meting::haalUitPaginaCache(bestand))
        return std::nullopt;
    return meting::inKind([&] {
        if (kleinePaginas && !meting::staGrotePaginasToe(false))
            return -1.0;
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

// The seconds of one load of the input into the data set at pad, warm or cold; negative when it
// failed or the file could not be dropped from the page cache. The peak memory of a warm load
// as it runs is noted.
double laden(Invoer& in, const std::string& pad, bool koud, bool kleinePaginas = false)
{
    const auto lading = laad(in.bestand, pad, koud, kleinePaginas);
    if (!lading)
        return -1;
    if (!koud && !kleinePaginas)
        in.piekMb = std::max(in.piekMb, lading->piekMb);
    return lading->seconden;
}

// The anchor: reading the file, warm or cold, and inserting the rows the load wrote at pad.
double leesEnVoegIn(const Invoer& in, const std::string& pad, bool koud)
{
    const auto lezen = meting::inKind([&] { return lees(in, koud); });
    const auto invoegen = lezen ? meting::inKind([&] { return voegRuwIn(pad); }) : std::nullopt;
    return invoegen ? lezen->seconden + invoegen->seconden : -1;
}

// Per input the warm load against its anchor in alternating rounds, then the cold one. The
// warm rounds open with a round that does not count: memory the machine has not used for a
// while can cost far more to touch for the first time than the load's own work (on some
// virtual machines ~1.5 ms per MB), and the anchor touches none. The anchor reads the rows the
// last load wrote, so that round loads first.
void registreerLadingen()
{
    for (std::size_t i = 0; i < opzet().invoer.size(); ++i) {
        Invoer& in = opzet().invoer[i];
        const std::string pad = (opzet().map / ("geladen-" + std::to_string(i) + ".db")).string();
        for (const bool koud : {false, true}) {
            meting::registreerRondes(rondeNaam(i, koud),
                                     {[&in, pad, koud] { return laden(in, pad, koud); },
                                      [&in, pad, koud] { return leesEnVoegIn(in, pad, koud); },
                                      opzet().herhalingen, 0, !koud});
        }
    }
    // Whether the large pages the loader asks for pay, on this machine as it is now: the load
    // in small pages against the load as it runs, in rounds of their own.
    for (std::size_t i = 0; i < opzet().invoer.size(); ++i) {
        Invoer& in = opzet().invoer[i];
        const std::string pad = (opzet().map / ("paginas-" + std::to_string(i) + ".db")).string();
        for (const bool koud : {false, true}) {
            meting::registreerRondes(paginaRondeNaam(i, koud),
                                     {[&in, pad, koud] { return laden(in, pad, koud, true); },
                                      [&in, pad, koud] { return laden(in, pad, koud); }, opzet().paginaRondes, 0,
                                      !koud});
        }
    }
    const std::string iso = (opzet().map / "geladen-iso.db").string();
    const std::string utf8 = (opzet().map / "geladen-utf8-accenten.db").string();
    meting::registreerRondes(kTegenUtf8,
                             {[iso] { return laden(opzet().invoer[1], iso, false); },
                              [utf8] { return laden(opzet().zelfdeInhoudUtf8, utf8, false); }, opzet().herhalingen, 0});
}

// The peak memory of one load of a larger file, written for it and removed after.
void BM_Geheugen(benchmark::State& state)
{
    GeheugenMeting& g = opzet().geheugen[static_cast<std::size_t>(state.range(0))];
    const std::string bestand = (opzet().map / (std::string("groot-") + g.opmaak + ".xaf")).string();
    const std::string pad = (opzet().map / "groot.db").string();
    const long long grootte = GrootboekGenerator().Schrijf(bestand, opzet().geheugenRegels,
                                                                 GrootboekGenerator::Codering::Utf8, g.vorm);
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

void rapporteerRondes()
{
    for (std::size_t i = 0; i < opzet().invoer.size(); ++i) {
        const Invoer& in = opzet().invoer[i];
        const double bestandMb = static_cast<double>(in.grootte) / (1024.0 * 1024.0);
        std::printf("\nLedger load of %ld lines, %s file %.1f MB:\n", opzet().regels, kCoderingen[i], bestandMb);
        const std::string wat = std::string("ledger load ") + kCoderingen[i];
        meting::doelRondes(wat + " time (round with the median ratio)", rondeNaam(i, false), "read + raw insert", 1.7,
                           "s");
        meting::doelRondes(wat + " cold time, file not in the page cache (round with the median ratio)",
                           rondeNaam(i, true), "read from disk + raw insert", 1.7, "s");
        meting::grens(wat + " peak memory (highest round)", in.piekMb, kGeheugenGrensTekst, kGeheugenGrensMb);
        meting::figuurRondes(wat + " in small pages (round with the median ratio)", paginaRondeNaam(i, false),
                             "with large pages", "s");
        meting::figuurRondes(wat + " cold in small pages (round with the median ratio)", paginaRondeNaam(i, true),
                             "with large pages", "s");
    }
    std::printf("\nThe ISO-8859-1 file's content in UTF-8, %.1f MB:\n",
                static_cast<double>(opzet().zelfdeInhoudUtf8.grootte) / (1024.0 * 1024.0));
    meting::doelRondes("ledger load ISO-8859-1 time against the same content in UTF-8 (round with the median ratio)",
                       kTegenUtf8, "UTF-8 load of the same content", 1.15, "s");
}

void rapporteerGeheugen()
{
    for (const GeheugenMeting& g : opzet().geheugen) {
        std::printf("\nLedger load of %ld lines, UTF-8 %s file %.1f MB: peak RSS %.1f MB\n", opzet().geheugenRegels,
                    g.opmaak, g.bestandMb, g.piekMb);
        meting::grens("ledger load UTF-8 " + std::to_string(opzet().geheugenRegels) + " lines " + g.opmaak
                          + " peak memory",
                      g.piekMb, kGeheugenGrensTekst, kGeheugenGrensMb);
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
    o.paginaRondes = std::min(o.paginaRondes, o.herhalingen);
    std::string sjabloon = (std::filesystem::temp_directory_path() / "bench-ledger-XXXXXX").string();
    if (!::mkdtemp(sjabloon.data()))
        return 1;
    o.map = sjabloon;
    for (std::size_t i = 0; i < o.invoer.size(); ++i) {
        Invoer& in = o.invoer[i];
        in.bestand = (o.map / (i == 0 ? "grootboek.xaf" : "grootboek-latin1.xaf")).string();
        in.grootte = GrootboekGenerator().Schrijf(
            in.bestand, o.regels, i == 1 ? GrootboekGenerator::Codering::Latin1 : GrootboekGenerator::Codering::Utf8);
        if (in.grootte < 0)
            return 1;
    }
    o.zelfdeInhoudUtf8.bestand = (o.map / "grootboek-accenten.xaf").string();
    o.zelfdeInhoudUtf8.grootte = GrootboekGenerator().Schrijf(o.zelfdeInhoudUtf8.bestand, o.regels,
                                                              GrootboekGenerator::Codering::Utf8Accenten);
    if (o.zelfdeInhoudUtf8.grootte < 0)
        return 1;

    registreerLadingen();
    benchmark::RegisterBenchmark("BM_Geheugen", BM_Geheugen)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rapporteerRondes();
    rapporteerGeheugen();
    std::filesystem::remove_all(o.map);
    return 0;
}
