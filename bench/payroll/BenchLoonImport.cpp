// The window's payroll import run (ImportUitvoering::LeesXASBestand, then rondLoonAf) on the
// payroll benchmark's synthetic file of 10,000 employees with 12 pay periods each, against the
// loader's own load of the same file followed by the post-import pipeline and the totals query,
// each committing by itself: the same work without the run's one transaction, which holds the
// pages it adds until its commit. Both sides run on a fresh copy of the template with the
// payroll database open as the window's shared connection, each in a child process of its own,
// whose peak resident memory wait4 reports. Time on the median of alternating rounds, memory on
// the highest peak of each side; the loader's load alone is printed beside.
#include "Bestanden.h"
#include "Doel.h"
#include "KindProces.h"
#include "LoonGenerator.h"
#include "Meting.h"
#include "Offscreen.h"
#include "Rondes.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "Inhoudingsplichtige.h"
#include "LeesLoonXml.h"
#include "OpenTabDatabase.h"
#include "VerwerkLoonGegevens.h"
#include "import/ImportUitvoering.h"
#include "import/VerzamelLoonstaatQuery.h"

#include "ui/MessageBox.h"

#include <dao/Dao.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWerknemers = 10000;

struct Omgeving {
    fs::path map;
    std::string bestand;
    fs::path database;

    Omgeving()
    {
        map = fs::temp_directory_path() / ("bench_loonimport_" + std::to_string(::getpid()));
        fs::create_directories(map / "data");
        bestand = (map / "loon.xas").string();
        schrijfLoonbestand(bestand, {kWerknemers, 12, "00002"});
        database = map / "data" / kpw::kLoonDatabase;
    }
    ~Omgeving() { fs::remove_all(map); }
};

Omgeving& omgeving()
{
    static Omgeving o;
    return o;
}

std::map<std::string, double> gPiekMb;   // side -> the highest peak of its runs

// The payroll database of the data folder opened as the window opens it, as the shared
// connection; false when it cannot be.
bool openAlsHetVenster()
{
    kpw::gDataPad = (omgeving().map / "data").string();
    kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    kpw::GedeeldeVerbinding::instantie().zetWorkspace(kpw::gDBEngine->CreateWorkspace("Algemeen", "admin", ""));
    return kpw::OpenTabDatabase(2) && kpw::gDatabase;
}

// Runs `werk` in a child process on a fresh copy of the template opened as the window opens
// it; its seconds, its peak noted under `naam`. Negative when it failed.
double inKind(const char* naam, const std::function<bool()>& werk)
{
    const Omgeving& o = omgeving();
    meting::verwijderDatabase(o.database);
    fs::copy_file(meting::programmaMap() / kpw::kLoonSjabloon, o.database);
    const auto uitkomst = meting::inKind([&] {
        if (!openAlsHetVenster())
            return -1.0;
        const auto begin = meting::Klok::now();
        const bool gelukt = werk();
        return gelukt ? meting::seconden(begin) : -1.0;
    });
    if (!uitkomst) {
        std::cerr << naam << " failed\n";
        return -1;
    }
    gPiekMb[naam] = std::max(gPiekMb[naam], uitkomst->piekMb);
    return uitkomst->seconden;
}

bool importRun()
{
    kpw::ImportUitvoering run(kpw::GedeeldeVerbinding::instantie(), nullptr);
    const kpw::Fout fout = run.LeesXASBestand("Bench", omgeving().bestand);
    return !fout.pending() && run.rondLoonAf() > 0;
}

bool laderAlleen()
{
    return kpw::LeesLoonXml(omgeving().database.string(), omgeving().bestand);
}

// The loader, the pipeline and the totals query, each committing by itself.
bool laderEnPijplijn()
{
    const std::string pad = omgeving().database.string();
    if (!laderAlleen() || !kpw::VerwerkLoonGegevens(pad, omgeving().bestand, "Bench", 0, 1))
        return false;
    const auto db = kpw::GedeeldeVerbinding::instantie().workspace()->OpenDatabase(pad);
    std::int32_t werkgever = 0;
    std::string naam;
    return db && kpw::GeefInhoudingsplichtige(db.get(), werkgever, naam, true) > 0
        && kpw::SchrijfVerzamelLoonstaatQuery(*db, werkgever);
}

// A FIGURE line of the median round of the rounds `naam`, in seconds.
void figuurRondes(const std::string& wat, const std::string& naam, const std::string& anker)
{
    const auto midden = meting::middelsteRonde(meting::rondesVan(naam));
    meting::zonderDoel(wat, midden ? midden->onderwerp : -1, anker, midden ? midden->anker : -1, "s");
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = meting::offscreenApplicatie(argc, argv);
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& m) {
        std::cerr << "message: " << m.text.toStdString() << "\n";
        return ui::Answer::Ok;
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("Payroll file: %d employees x 12 pay periods, %.1f MB\n", kWerknemers,
                static_cast<double>(fs::file_size(omgeving().bestand)) / 1e6);
    meting::registreerRondes("ImportRun", {[] { return inKind("run", importRun); },
                                           [] { return inKind("los", laderEnPijplijn); }, 5, 0, false});
    meting::registreerRondes("Lader", {[] { return inKind("run", importRun); },
                                       [] { return inKind("lader", laderAlleen); }, 3, 0, false});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool gemeten = !meting::rondesVan("ImportRun").empty();
    meting::doelRondes("payroll import run, 10,000 employees x 12, time", "ImportRun",
                       "the loader's own load, the pipeline and the totals query, each committing by itself", 1.4,
                       "s");
    meting::doel("payroll import run, 10,000 employees x 12, peak memory", gemeten ? gPiekMb["run"] : -1,
                 "the same each committing by itself", gemeten ? gPiekMb["los"] : -1, 1.6, "MB");
    figuurRondes("payroll import run against the loader's load alone, time", "Lader", "the loader's load");
    meting::zonderDoel("payroll import run against the loader's load alone, peak memory", gPiekMb["run"],
                       "the loader's load", gPiekMb["lader"], "MB");
    return 0;
}
