// Speed of the payroll post-import pipeline: one employer of KPW_BENCH_WERKNEMERS employees
// (default 2,000), each with twelve pay periods of fifteen payments (360,000 payments), written
// straight into a copy of the payroll template; then VerwerkLoonGegevens on a fresh copy per
// iteration, against the same work done plainly, in the same run: one grouped pass over the same
// payments plus inserting the very rows the pipeline writes (read from a run of it beforehand)
// with raw prepared statements in one transaction. No target is set for the ratio.
#include "Bestanden.h"
#include "Doel.h"
#include "Meting.h"
#include "RuweRijen.h"

#include <VerwerkLoonGegevens.h>

#include <ui/MessageBox.h>
#include <ui/UserFolders.h>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every employee gets this many pay periods. The same count is used to build the fixture and to
// compute the items processed.
constexpr int kPeriodes = 12;
// There are fifteen component codes, and "03", "07" and "15" appear twice, so several components
// share a code. Each employee-period gets one payment per entry here.
constexpr const char* kCodes[] = {"03", "04", "05", "07", "09", "10", "11", "15", "16", "50", "51", "03", "07", "15", "99"};
// This is 15 entries. At the default of 2,000 employees that gives 2,000 × 12 × 15 = 360,000
// payments.
constexpr int kComponenten = sizeof(kCodes) / sizeof(kCodes[0]);

// std::atoi returns 0 for a non-numeric value, which builds an employer with no employees. The
// variable is read again on each call, including each test of the employee loop.
int aantalWerknemers()
{
    const char* n = std::getenv("KPW_BENCH_WERKNEMERS");
    return n ? std::atoi(n) : 2000;
}

// Any failing statement aborts the run, so a half-built fixture is never timed.
void voerUit(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

sqlite3_stmt* bereid(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::abort();
    return st;
}

// Binds the values to parameters 1..n in order, steps once and resets, so one prepared statement
// serves every row. Each call rebinds every parameter the statement uses.
void stap(sqlite3_stmt* st, std::initializer_list<sqlite3_int64> waarden)
{
    int i = 1;
    for (sqlite3_int64 w : waarden)
        sqlite3_bind_int64(st, i++, w);
    sqlite3_step(st);
    sqlite3_reset(st);
}

// The loaded employer, as the payroll loader leaves it, in a copy of the template.
const std::string& bronDatabase()
{
    // A function-local static builds the fixture once per process, on first use. The process id in
    // the file name keeps concurrent runs apart.
    static const std::string pad = [] {
        const std::string p = fs::temp_directory_path() / ("kpw_bench_pipeline_" + std::to_string(getpid()) + ".db");
        fs::copy_file(ui::programFolder() + "/kpwqs_sjabloon.022", p, fs::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        // This BEGIN stays open until the COMMIT below, so every insert of the fixture goes into a
        // single transaction.
        voerUit(db, "BEGIN; INSERT INTO qs_InhoudingsPlichtige (InhoudingsPlichtigeId, Naam, Belastingjaar) "
                    "VALUES (1, 'Groot', 2005);");
        // Component ids run 1..15 and their idents "C0".."C14", each carrying its code from
        // kCodes.
        for (int c = 0; c < kComponenten; ++c)
            voerUit(db, "INSERT INTO qs_LoonComponent (LoonComponentId, InhoudingsPlichtigeId, IdentLoonComponent, "
                        "OmschrijvingLoonComponent, CodeWijzeBelastValue, CodeLoonComponentDV) VALUES ("
                            + std::to_string(c + 1) + ", 1, 'C" + std::to_string(c) + "', 'Component', 'T', '"
                            + kCodes[c] + "')");
        sqlite3_stmt* wn = bereid(db, "INSERT INTO qs_Werknemer (WerknemerId, InhoudingsPlichtigeId, Naam) VALUES (?, 1, 'N')");
        sqlite3_stmt* ivv = bereid(db, "INSERT INTO qs_InkomstenVerhoudingVast (InkomstenVerhoudingVastId, WerknemerId, "
                                       "InhoudingsPlichtigeId, SoortInkomenCode) VALUES (?, ?, 1, 15)");
        sqlite3_stmt* var = bereid(db, "INSERT INTO qs_InkomstenverhoudingVar (InkomstenVerhoudingVarId, InhoudingsPlichtigeId, "
                                       "CodeAutoCode, VakBonCode, LoonBelKleurCode, LoonBelTijdvakCode, LoonBelTabelCode, "
                                       "LoonBelSpeciaalCode) VALUES (?, 1, 1, '0', 1, 4, 1, 0)");
        sqlite3_stmt* ltv = bereid(db, "INSERT INTO qs_LoonTijdvak (LoonTijdvakId, InkomstenVerhoudingVastId, "
                                       "InkomstenVerhoudingVarId, InhoudingsPlichtigeId, VolgnrPeriode, AantalSVDagen) "
                                       "VALUES (?, ?, ?, 1, ?, 21)");
        sqlite3_stmt* uren = bereid(db, "INSERT INTO qs_UrenRegistratie (UrenRegistratieId, LoonTijdvakId, WerknemerId, "
                                        "SoortUrenCode, AantalUren) VALUES (?, ?, ?, '01', 160)");
        // 'C' || ? joins the bound component index to the prefix, giving the same idents
        // "C0".."C14" as the components.
        sqlite3_stmt* lbc = bereid(db, "INSERT INTO qs_LoonBetalingsComponent (LoonBetalingsComponentId, LoonTijdvakId, "
                                       "WerknemerId, InhoudingsPlichtigeId, Waarde, IdentLoonComponent) "
                                       "VALUES (?, ?, ?, 1, ?, 'C' || ?)");
        // These running counters serve as ids. Employee w, period p gets period id (w−1)·12+p; for
        // example w=2, p=3 gives 15. Its variable part and hours row share that id.
        sqlite3_int64 periode = 0, betaling = 0;
        for (sqlite3_int64 w = 1; w <= aantalWerknemers(); ++w) {
            stap(wn, {w});
            stap(ivv, {w, w});
            for (int p = 1; p <= kPeriodes; ++p) {
                ++periode;
                stap(var, {periode});
                stap(ltv, {periode, w, periode, p});
                stap(uren, {periode, periode, w});
                for (int c = 0; c < kComponenten; ++c)
                    stap(lbc, {++betaling, periode, w, 100 + (betaling % 2900), c});
            }
        }
        // The statements are finalized before COMMIT, so none is still active when the transaction
        // ends.
        for (sqlite3_stmt* st : {wn, ivv, var, ltv, uren, lbc})
            sqlite3_finalize(st);
        voerUit(db, "COMMIT");
        sqlite3_close(db);
        return p;
    }();
    return pad;
}

// The copy uses the same path on every call and is overwritten, so each iteration starts from the
// unprocessed employer. The copying happens before any clock starts.
std::string verseKopie()
{
    const std::string kopie = bronDatabase() + ".kopie";
    fs::copy_file(bronDatabase(), kopie, fs::copy_options::overwrite_existing);
    return kopie;
}

void BM_VerwerkLoonGegevens(benchmark::State& state)
{
    // Every message box is answered Ok, so the pipeline never waits for input.
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest&) { return ui::Answer::Ok; });
    double totaal = 0;
    for (auto _ : state) {
        const std::string pad = verseKopie();
        // Only the pipeline call is timed. With UseManualTime, this value is what the benchmark
        // reports.
        const auto begin = meting::Klok::now();
        const bool gelukt = kpw::VerwerkLoonGegevens(pad, "bench.xas", "bench", 0, 1);
        const double t = meting::seconden(begin);
        if (!gelukt)
            state.SkipWithError("pipeline failed");
        state.SetIterationTime(t);
        // The summed seconds go to meting::noteer under "pijplijn", the key main reads back with
        // gemiddeldMs.
        totaal += t;
    }
    meting::noteer(state, "pijplijn", totaal);
    // For example, 3 iterations × 360,000 payments = 1,080,000 items.
    state.SetItemsProcessed(state.iterations() * aantalWerknemers() * kPeriodes * kComponenten);
}

// The rows one run of the pipeline writes, read before any clock runs.
std::vector<meting::RuweTabel> geschrevenDoorPijplijn()
{
    // The pipeline runs once, untimed, on its own copy. The rows it wrote are then taken from the
    // comparison of the source with that copy.
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest&) { return ui::Answer::Ok; });
    const std::string pad = verseKopie();
    if (!kpw::VerwerkLoonGegevens(pad, "bench.xas", "bench", 0, 1))
        return {};
    return meting::geschrevenRijen(bronDatabase(), pad);
}

// The anchor: every payment read once, grouped per employee, period and component, and the
// rows the pipeline writes inserted raw, in one transaction on a fresh copy.
void BM_GegroepeerdEnGeschreven(benchmark::State& state)
{
    // The rows are read before the loop, so the clock covers only the grouped read and the
    // inserts.
    const auto tabellen = geschrevenDoorPijplijn();
    if (tabellen.empty()) {
        state.SkipWithError("pipeline failed");
        return;
    }
    double totaal = 0;
    for (auto _ : state) {
        const std::string pad = verseKopie();
        const auto begin = meting::Klok::now();
        sqlite3* db = nullptr;
        sqlite3_open(pad.c_str(), &db);
        // WAL mode plus one open transaction puts the grouped read and every insert inside a
        // single commit.
        voerUit(db, "PRAGMA journal_mode=WAL; BEGIN");
        sqlite3_stmt* st = bereid(db, "SELECT WerknemerId, LoonTijdvakId, IdentLoonComponent, Sum(Waarde) "
                                      "FROM qs_LoonBetalingsComponent WHERE InhoudingsPlichtigeId = 1 GROUP BY 1, 2, 3");
        // The groups are only counted; DoNotOptimize keeps the count, and so the read, from being
        // dropped.
        long rijen = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rijen;
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rijen);
        bool goed = true;
        // The && short-circuits, so the tables after the first failed insert are skipped.
        for (const auto& t : tabellen)
            goed = goed && meting::voegRuwIn(db, t);
        // COMMIT runs even after a failed insert; a failing commit aborts through voerUit.
        voerUit(db, "COMMIT");
        const double t = meting::seconden(begin);
        if (!goed)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        state.SetIterationTime(t);
        totaal += t;
    }
    meting::noteer(state, "anker", totaal);
}

// Each benchmark runs exactly three iterations, reported in milliseconds from the manually
// measured times.
BENCHMARK(BM_VerwerkLoonGegevens)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_GegroepeerdEnGeschreven)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The two averages are printed side by side; no ratio target is checked.
    meting::zonderDoel("payroll pipeline", meting::gemiddeldMs("pijplijn"),
                       "one grouped pass + raw insert of the rows it writes", meting::gemiddeldMs("anker"));
    // If no benchmark ran, this call still builds the fixture first, then deletes it along with
    // its copy.
    meting::verwijderDatabase(bronDatabase());
    meting::verwijderDatabase(bronDatabase() + ".kopie");
    return 0;
}
