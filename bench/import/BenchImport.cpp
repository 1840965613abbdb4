// Speed of the flat ledger file reader: a synthetic ADF file of 1,000,000 mutation lines
// imported through the reader, against raw sqlite3 inserts of the same mutation rows with one
// prepared statement in one transaction, in alternating rounds. Set KPW_BENCH_REGELS to use
// another number of lines.
// Then a file that is one line without line ends against a file of the same size in normal
// lines, in alternating rounds: time and peak memory of each import, each in a child process of
// its own. 256 MB per file unless --megabytes=N is given (1024 for the full-size figures).
#include "AdfLezer.h"
#include "Bestanden.h"
#include "Doel.h"
#include "KindProces.h"
#include "Meting.h"
#include "Rondes.h"
#include "TestStructuurDatabase.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
    meting::verwijderDatabase(p);
    return p.string();
}

// The reader's whole import of the file into the data set "Bench"; on failure the reason.
std::optional<std::string> importeer(dao::Workspace& ws, dao::Database& db, const std::string& bestand)
{
    kpw::AdfLezer lezer(db, "Bench");
    const bool ok = lezer.vulTabel(ws, bestand, [&](dao::Error& fout) {
        const kpw::Fout f = kpw::TestStructuurDatabase(&db, "ADF", "Bench");
        fout = dao::Error{f.Number, f.Description, f.Source};
        return !f.pending();
    });
    return ok ? std::nullopt : std::optional(lezer.fout().Description);
}

// The seconds of the reader's import of the file into a fresh database; negative on failure.
double adfLezer()
{
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    auto db = ws->CreateDatabase(nieuweDatabase("adf.mdb"));
    const auto begin = meting::Klok::now();
    const auto fout = importeer(*ws, *db, adfBestand());
    const double t = meting::seconden(begin);
    if (fout)
        std::fprintf(stderr, "ADF reader: %s\n", fout->c_str());
    return fout ? -1 : t;
}

double ruweSqlite()
{
    const auto& rijen = pool();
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
    const auto begin = meting::Klok::now();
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
    bool goed = st != nullptr;
    for (int i = 0, n = aantalRegels(); i < n && goed; ++i) {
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
        goed = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    goed = goed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double t = meting::seconden(begin);
    sqlite3_close(db);
    return goed ? t : -1;
}

// ---- one line without line ends against normal lines -------------------------------------

std::size_t g_megabytes = 256;

std::map<std::string, double> g_piekMb;   // "normaal", "lang" -> the highest peak of its imports

// Writes the header and then lines from regel() until the file holds g_megabytes.
template <class Regel>
std::string schrijfBestand(const char* naam, Regel regel)
{
    const std::string pad = (werkMap() / naam).string();
    std::ofstream uit(pad, std::ios::binary);
    std::string kop(274, ' ');
    plaats(kop, 1, "VESPO1.00.00");
    plaats(kop, 113, "Synthetisch BV");
    uit << kop << "\r\n";
    const std::size_t doel = g_megabytes << 20;
    for (std::size_t geschreven = kop.size() + 2, i = 0; geschreven < doel; ++i) {
        const std::string& r = regel(i, doel - geschreven);
        uit << r;
        geschreven += r.size();
    }
    return pad;
}

std::string normaleRegels()
{
    return schrijfBestand("normaal.adf", [](std::size_t i, std::size_t) {
        static std::string r;
        r = pool()[i % pool().size()].regel + "\r\n";
        return r;
    });
}

// One mutation record followed by filler up to the size, and no line end at all.
std::string eenLangeRegel()
{
    return schrijfBestand("lang.adf", [](std::size_t i, std::size_t rest) {
        static const std::string vulling(1 << 20, 'x');
        static std::string r;
        r = i == 0 ? pool()[0].regel : vulling.substr(0, std::min(rest, vulling.size()));
        return r;
    });
}

// Imports the file in a child process; its time and peak resident memory.
std::optional<meting::KindPiek> importeerInKind(const std::string& bestand)
{
    const std::string database = nieuweDatabase("kind.mdb");
    const auto uitkomst = meting::inKind([&] {
        const auto begin = meting::Klok::now();
        dao::DBEngine engine;
        auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
        auto db = ws->CreateDatabase(database);
        const bool ok = db && !importeer(*ws, *db, bestand);
        if (db)
            db->Close();
        return ok ? meting::seconden(begin) : -1.0;
    });
    (void)nieuweDatabase("kind.mdb");      // removes the child's database
    return uitkomst;
}

// The seconds of one import of the file in a child process; its peak memory noted under naam.
double inKind(const std::string& bestand, const char* naam)
{
    const std::optional<meting::KindPiek> uitkomst = importeerInKind(bestand);
    if (!uitkomst)
        return -1;
    g_piekMb[naam] = std::max(g_piekMb[naam], uitkomst->piekMb);
    return uitkomst->seconden;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--megabytes=", 12) == 0)
            g_megabytes = std::strtoul(argv[i] + 12, nullptr, 10);
    }
    adfBestand();   // written before any clock runs
    const std::string normaal = normaleRegels();
    const std::string lang = eenLangeRegel();
    meting::registreerRondes("AdfLezer", {adfLezer, ruweSqlite, 5, 0, false});
    meting::registreerRondes("EenLangeRegel", {[&] { return inKind(lang, "lang"); },
                                               [&] { return inKind(normaal, "normaal"); }, 3, 0, false});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    meting::doelRondes("ADF reader", "AdfLezer", "raw sqlite3", 2.5, "s");
    std::printf("%zu MB as one line against the same in lines: peak %.1f MB against %.1f MB (highest import)\n",
                g_megabytes, g_piekMb["lang"], g_piekMb["normaal"]);
    meting::doelRondes("ADF file as one line, time", "EenLangeRegel", "the same in lines", 0.12, "s");
    const bool gemeten = !meting::rondesVan("EenLangeRegel").empty();
    meting::doel("ADF file as one line, peak memory", gemeten ? g_piekMb["lang"] : -1, "the same in lines",
                 gemeten ? g_piekMb["normaal"] : -1, 1.5, "MB");
    std::error_code ec;
    fs::remove_all(werkMap(), ec);
    return 0;
}
