// The comparison without regard to case for every letter (collation UNICODE_NOCASE) against
// SQLite's NOCASE on the same rows, in the same run, on one connection of the database layer:
// 1,000,000 mutation descriptions of which 8 of 10 start with an accented word ("Émile 2",
// "STRAßE 6"), and the same words without accents. Per collation: the sort, the pick list's
// DISTINCT, "=" and an "=" list of 1,000 values, every row stepped through raw sqlite3. And a
// contains as a selection writes it ("like '%word%' escape '\'"): the database layer's LIKE
// against SQLite's own on a raw connection to the same file. Each query and its anchor run in
// alternating rounds; the run ends with each median round's ratio and its target: 1.3 on
// accented rows and for the contains; on plain ASCII rows 1.1 times the ratio measured before
// the folding table came.
#include "Doel.h"
#include "Meting.h"
#include "Rondes.h"
#include "RuwLezen.h"

#include <dao/Dao.h>
#include <dao/NoCase.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kRijen = 1000000;
constexpr long kLijst = 1000;
constexpr const char* kNoCase = "NOCASE";

// The rows' words: 8 of 10 accented, and the same words in ASCII.
constexpr const char* kGeaccentueerd[] = {"Émile", "Straße", "Çelik", "Müller", "Ångström", "Øster", "José", "Zoë",
                                          "Jansen", "Bakker"};
constexpr const char* kAscii[] = {"Emile", "Strasse", "Celik", "Muller", "Angstrom", "Oster", "Jose", "Zoe",
                                  "Jansen", "Bakker"};
constexpr const char* kGeaccentueerdHoofd[] = {"ÉMILE", "STRAßE", "ÇELIK", "MÜLLER", "ÅNGSTRÖM", "ØSTER", "JOSÉ",
                                               "ZOË", "JANSEN", "BAKKER"};
constexpr const char* kAsciiHoofd[] = {"EMILE", "STRASSE", "CELIK", "MULLER", "ANGSTROM", "OSTER", "JOSE", "ZOE",
                                       "JANSEN", "BAKKER"};

struct Soort {
    const char* tabel;
    const char* const* woorden;
    const char* const* hoofdletters;
    const char* naam;
    const char* bevat;   // what a contains looks for, as an auditor types it
};
constexpr Soort kSoorten[] = {{"Geaccentueerd", kGeaccentueerd, kGeaccentueerdHoofd, "8 of 10 accented", "müller"},
                              {"Ascii", kAscii, kAsciiHoofd, "plain ASCII", "muller"}};

// Ratio UNICODE_NOCASE / NOCASE on the ASCII rows before the folding table came (sort,
// DISTINCT, "=", "=" list): the mean of runs of this benchmark on the comparison of then.
constexpr double kAsciiVoorheen[] = {1.05, 1.05, 1.02, 1.03};

std::shared_ptr<dao::Database> gDb;
sqlite3* gRuw = nullptr;   // SQLite's own LIKE, on a connection of its own

// Row r of a table: a word in one of three spellings (as written, in capitals, in lower case
// for the plain words) and a number; about 500,000 distinct values without regard to case.
std::string tekst(const Soort& s, long r)
{
    const long woord = (r * 7) % 10;
    const long nummer = (r * 7919) % 50000;
    const std::string w = r % 3 == 1 ? s.hoofdletters[woord] : s.woorden[woord];
    return w + " " + std::to_string(nummer);
}

std::string literaal(const std::string& t)
{
    return "'" + t + "'";
}

bool maakTabellen(dao::Workspace& ws, dao::Database& db)
{
    if (!db.Execute("PRAGMA cache_size = -400000"))
        return false;
    for (const Soort& s : kSoorten) {
        if (!db.Execute(std::string("CREATE TABLE ") + s.tabel + "(omschrijving TEXT(50) COLLATE NOCASE)"))
            return false;
        auto insert = db.Prepare(std::string("INSERT INTO ") + s.tabel + " VALUES (?)");
        if (!insert || !ws.BeginTrans())
            return false;
        for (long r = 0; r < kRijen; ++r) {
            insert->BindText(1, tekst(s, r));
            if (!insert->Execute())
                return false;
        }
        if (!ws.CommitTrans())
            return false;
    }
    return true;
}

enum Vraag { Sorteren, Distinct, Gelijk, Lijst, Bevat };
constexpr const char* kVragen[] = {"sort", "pick list's DISTINCT", "\"=\"", "\"=\" list of 1,000 values", "contains"};
constexpr const char* kEigenLike = "SQLite LIKE";

// The query of one kind on one table under one collation, as the program writes it.
std::string sql(Vraag vraag, const Soort& s, const char* collatie)
{
    const std::string veld = std::string("[omschrijving] collate ") + collatie;
    const std::string tabel = std::string("[") + s.tabel + "]";
    switch (vraag) {
    case Sorteren:
        return "select [omschrijving] from " + tabel + " order by " + veld;
    case Distinct:
        return "select distinct " + veld + " from " + tabel + " order by 1";
    case Gelijk:
        return "select [omschrijving] from " + tabel + " where " + veld + "=" + literaal(tekst(s, 4));
    case Bevat:
        return "select [omschrijving] from " + tabel + " where ([omschrijving] like '%" + s.bevat + "%' escape '\\')";
    case Lijst:
        break;
    }
    std::string lijst;
    for (long i = 0; i < kLijst; ++i)
        lijst += (lijst.empty() ? "" : ",") + literaal(tekst(s, i * 997 + 1));
    return "select [omschrijving] from " + tabel + " where " + veld + " in (" + lijst + ")";
}

std::string sleutel(Vraag vraag, const Soort& s, const char* collatie)
{
    return std::string(kVragen[vraag]) + "/" + s.tabel + "/" + collatie;
}

// The connection a query runs on: SQLite's own LIKE has one of its own.
sqlite3* verbindingVoor(const char* collatie)
{
    return collatie == kEigenLike ? gRuw : gDb->Handle();
}

// The seconds of one run of `sql` under the collation; negative when it read no row.
double vraagTijd(const std::string& tekst, const char* collatie)
{
    const auto begin = meting::Klok::now();
    const long rijen = meting::leesRijen(verbindingVoor(collatie), tekst);
    return rijen > 0 ? meting::seconden(begin) : -1;
}

// The contains runs the database layer's LIKE on its connection; SQLite's own is the anchor.
const char* anker(Vraag vraag)
{
    return vraag == Bevat ? kEigenLike : kNoCase;
}

const char* figuur(Vraag vraag)
{
    return vraag == Bevat ? "database layer LIKE" : dao::noCaseCollation;
}

// Figure and anchor of each query in alternating rounds, so that both meet the same neighbours
// and neither runs on a warmer cache.
void registreer()
{
    for (const Soort& s : kSoorten) {
        for (const Vraag vraag : {Sorteren, Distinct, Gelijk, Lijst, Bevat}) {
            const char* f = figuur(vraag);
            const char* a = anker(vraag);
            meting::registreerRondes(sleutel(vraag, s, f),
                                     {[t = sql(vraag, s, f), f] { return vraagTijd(t, f); },
                                      [t = sql(vraag, s, a), a] { return vraagTijd(t, a); }, 15, 0.1});
        }
    }
}

void rapport()
{
    std::cout << "\n" << dao::noCaseCollation << " against SQLite's NOCASE, the database layer's LIKE against SQLite's, on "
              << kRijen << " rows:" << std::endl;
    for (const Soort& s : kSoorten) {
        const bool ascii = &s == &kSoorten[1];
        for (const Vraag vraag : {Sorteren, Distinct, Gelijk, Lijst, Bevat}) {
            const bool voorheen = ascii && vraag != Bevat;
            meting::doelRondes(std::string(kVragen[vraag]) + ", " + s.naam + (voorheen ? " (1.1 x the ratio before)" : ""),
                               sleutel(vraag, s, figuur(vraag)), anker(vraag),
                               voorheen ? 1.1 * kAsciiVoorheen[vraag] : 1.3);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string pad = (std::filesystem::temp_directory_path() / "bench_nocase.db").string();
    for (const char* achter : {"", "-wal", "-shm"})
        std::filesystem::remove(pad + achter);
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    gDb = ws->CreateDatabase(pad);
    const auto begin = meting::Klok::now();
    if (!gDb || !maakTabellen(*ws, *gDb)) {
        std::cerr << "cannot make the benchmark database: " << dao::LastError().Description << "\n";
        return 1;
    }
    std::cerr << 2 * kRijen << " rows written in " << meting::seconden(begin) << " s\n";
    if (sqlite3_open_v2(pad.c_str(), &gRuw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_exec(gRuw, "PRAGMA cache_size = -400000", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::cerr << "cannot open " << pad << " through raw sqlite3\n";
        return 1;
    }
    registreer();
    benchmark::RunSpecifiedBenchmarks();
    rapport();
    sqlite3_close(gRuw);
    gDb.reset();
    ws->Close();
    for (const char* achter : {"", "-wal", "-shm"})
        std::filesystem::remove(pad + achter);
    benchmark::Shutdown();
    return 0;
}
