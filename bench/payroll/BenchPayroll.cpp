// Speed of a payroll load: a synthetic file of 10,000 employees (12 pay periods each) loaded
// into a fresh copy of the template, against two references measured in the same run: reading
// and parsing the same file into the message model, and inserting the same number of rows with
// raw sqlite3 prepared statements in one transaction (the lower bound of any writer).
// The target: the load takes at most three times the raw inserts plus the parse.
#include "Bestanden.h"
#include "CXasBericht.h"
#include "CXmlLezer.h"
#include "LaadStatus.h"
#include "LoonGenerator.h"
#include "Meting.h"
#include "VerwerkLoonXml.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

constexpr int kWerknemers = 10000;

struct Omgeving {
    fs::path map;
    std::string bestand;
    long long rijen = 0;
    fs::path sjabloon;

    Omgeving()
    {
        map = fs::temp_directory_path() / ("bench_payroll_" + std::to_string(::getpid()));
        fs::create_directories(map);
        bestand = (map / "loon.xas").string();
        rijen = schrijfLoonbestand(bestand, {kWerknemers, 12, "00002"});
        sjabloon = meting::programmaMap() / "kpwqs_sjabloon.022";
    }
    ~Omgeving() { fs::remove_all(map); }

    std::string verseKopie() const
    {
        const fs::path doel = map / "KPWXAS.mdb";
        meting::verwijderDatabase(doel);
        fs::copy_file(sjabloon, doel);
        return doel.string();
    }
};

Omgeving& omgeving()
{
    static Omgeving o;
    return o;
}

// Notes the mean for the verdict at the end, and the rows per second.
void onthoud(benchmark::State& state, const std::string& naam, double seconden)
{
    meting::noteer(state, naam, seconden);
    state.counters["rijen/s"] = benchmark::Counter(static_cast<double>(omgeving().rijen) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

// The time of one iteration, without preparing its fresh database copy.
double meet(benchmark::State& state, meting::Klok::time_point begin)
{
    const double seconden = meting::seconden(begin);
    state.SetIterationTime(seconden);
    return seconden;
}

void BM_LoonbestandLaden(benchmark::State& state)
{
    auto& o = omgeving();
    double totaal = 0;
    for (auto _ : state) {
        const std::string doel = o.verseKopie();
        const auto begin = meting::Klok::now();
        const int resultaat = VerwerkLoonXml(o.bestand, doel, false, nullptr);
        totaal += meet(state, begin);
        if (resultaat != 0)
            state.SkipWithError(gFouttekst.c_str());
    }
    onthoud(state, "laden", totaal);
}

void BM_LezenEnParsen(benchmark::State& state)
{
    auto& o = omgeving();
    double totaal = 0;
    for (auto _ : state) {
        const auto begin = meting::Klok::now();
        CXmlLezer lezer;
        CXasBericht bericht;
        resetLaadStatus();
        if (lezer.Open(o.bestand) != 0)
            state.SkipWithError("open");
        while (lezer.VolgendeToken() > 0) {
            if (lezer.TokenSoort() == kStartTag && lezer.NaamKlein() == "message")
                bericht.Parse(lezer);
        }
        benchmark::DoNotOptimize(bericht.wrknmr.size());
        totaal += meet(state, begin);
    }
    onthoud(state, "parsen", totaal);
}

// The same rows with the same column counts, bound column by column, one transaction.
struct RuweTabel {
    const char* naam;
    std::vector<const char*> kolommen;
};

const std::vector<RuweTabel>& ruweTabellen()
{
    static const std::vector<RuweTabel> tabellen = {
        {"qs_Werknemer", {"WerknemerId", "InhoudingsPlichtigeId", "Personeelsnummer", "SofiNummer", "Naam", "Voorletters",
                          "Voorvoegsel", "Geboortedatum", "Geslacht", "BurgStaat"}},
        {"qs_Adres", {"AdresId", "WerknemerId", "Huisnummer", "HuisnummerToevoeging", "Postcode", "Straat", "Plaats",
                      "LocatieBeschrijving", "Begindatum", "Einddatum"}},
        {"qs_WnLegitimatie", {"WnLegitimatieId", "WerknemerId", "CodeLegitimatie", "NummerLegitimatie", "DatumAfgifte",
                              "DatumGeldigTm", "PlaatsAfgifte"}},
        {"qs_InkomstenVerhoudingVast", {"InkomstenVerhoudingVastId", "WerknemerId", "InhoudingsPlichtigeId", "SoortInkomenCode",
                                        "AansluitnrUWV", "Begindatum", "Einddatum", "JaarloonBijzBeloningen", "BeroepCode",
                                        "BeroepOmschrijving", "CAOCode"}},
        {"qs_InkomstenverhoudingVar", {"InkomstenVerhoudingVarId", "InhoudingsPlichtigeId", "DeeltijdFactor", "VerzekerdWAO",
                                       "VerzekerdZW", "VerzekerdWW", "VerzekerdZFW", "StudentenScholieren", "VakantieBonnen",
                                       "VervoerInhoudingsplichtige", "GemoedsBezwaarde", "Regeling30Procent", "BPMWaardeAuto",
                                       "LoonHefKorting", "VoordeelToe", "BdrGrondAfWVA", "IngangsDatumAuto", "EinddatumAuto",
                                       "CodeAutoCode", "VakBonCode", "LoonBelKleurCode", "LoonBelTijdvakCode",
                                       "LoonBelTabelCode", "LoonBelSpeciaalCode", "VerminderingLageLonen",
                                       "VerminderingLangdurigWerkloos", "VerminderingOnderwijs", "VerminderingScholingNP",
                                       "VerminderingKinderOpvang", "VerminderingBetaaldOuderschap", "VerminderingArboNP",
                                       "VerminderingSpeurOntw", "VerminderingZeevaart"}},
        {"qs_LoonTijdvak", {"LoonTijdvakId", "InkomstenVerhoudingVastId", "InkomstenVerhoudingVarId", "InhoudingsPlichtigeId",
                            "VolgnrPeriode", "Begindatum", "Einddatum", "AantalSVDagen"}},
        {"qs_GrondPremieLoon", {"GrondPremieLoonId", "LoonTijdvakId", "GrondslagCode", "Waarde"}},
        {"qs_UrenRegistratie", {"UrenRegistratieId", "LoonTijdvakId", "WerknemerId", "SoortUrenCode", "AantalUren", "TariefPerUur"}},
        {"qs_LoonBetalingsComponent", {"LoonBetalingsComponentId", "LoonTijdvakId", "WerknemerId", "InhoudingsPlichtigeId",
                                       "IdentLoonComponent", "Waarde", "RekeningNummer", "IBANRekeningNummer"}},
    };
    return tabellen;
}

sqlite3_stmt* bereidVoor(sqlite3* db, const RuweTabel& t)
{
    std::string sql = std::string("INSERT INTO ") + t.naam + " (";
    std::string waarden;
    for (std::size_t i = 0; i < t.kolommen.size(); ++i) {
        sql += (i ? ", " : "") + std::string(t.kolommen[i]);
        waarden += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + waarden + ")";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

// One row: the id, then texts, numbers and dates alternating as a payroll row has them.
void voegToe(sqlite3_stmt* s, long long id, int kolommen)
{
    sqlite3_bind_int64(s, 1, id);
    for (int k = 2; k <= kolommen; ++k) {
        switch (k % 3) {
        case 0: sqlite3_bind_int64(s, k, id % 1000); break;
        case 1: sqlite3_bind_text(s, k, "2006-01-31", 10, SQLITE_TRANSIENT); break;
        default: sqlite3_bind_double(s, k, 1234.56); break;
        }
    }
    sqlite3_step(s);
    sqlite3_reset(s);
}

void BM_RuweInvoer(benchmark::State& state)
{
    auto& o = omgeving();
    double totaal = 0;
    for (auto _ : state) {
        const std::string doel = o.verseKopie();
        const auto begin = meting::Klok::now();
        sqlite3* db = nullptr;
        sqlite3_open(doel.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN", nullptr, nullptr, nullptr);
        std::vector<sqlite3_stmt*> s;
        for (const auto& t : ruweTabellen())
            s.push_back(bereidVoor(db, t));
        long long id = 0;
        for (int w = 0; w < kWerknemers; ++w) {
            for (int t = 0; t < 4; ++t)
                voegToe(s[t], ++id, static_cast<int>(ruweTabellen()[t].kolommen.size()));
            for (int p = 0; p < 12; ++p) {
                const int perTabel[] = {1, 1, 3, 2, 6};     // var, period, premium bases, hours, payments
                for (int t = 0; t < 5; ++t) {
                    for (int r = 0; r < perTabel[t]; ++r)
                        voegToe(s[4 + t], ++id, static_cast<int>(ruweTabellen()[4 + t].kolommen.size()));
                }
            }
        }
        for (auto* stmt : s)
            sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        totaal += meet(state, begin);
    }
    onthoud(state, "ruw", totaal);
}

BENCHMARK(BM_RuweInvoer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_LezenEnParsen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_LoonbestandLaden)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("Payroll file: %d employees, %lld rows, %.1f MB\n", kWerknemers, omgeving().rijen,
                static_cast<double>(fs::file_size(omgeving().bestand)) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double laden = meting::gemiddeldSeconden("laden");
    const double ruw = meting::gemiddeldSeconden("ruw");
    const double parsen = meting::gemiddeldSeconden("parsen");
    if (laden > 0 && ruw > 0 && parsen > 0) {
        const double grens = 3 * ruw + parsen;
        std::printf("load %.2f s; raw inserts %.2f s; read and parse %.2f s; target 3 x raw + parse = %.2f s: %s (%.2f of the target)\n",
                    laden, ruw, parsen, grens, laden <= grens ? "met" : "MISSED", laden / grens);
    }
    return 0;
}
