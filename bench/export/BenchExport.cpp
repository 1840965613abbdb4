// The ledger clipboard export of a 1,000,000-row mutation table: every column of every row
// through the export (scratch file, read back, onto the clipboard) against streaming the same
// rows with raw sqlite3 to a file, each value as plain text, in alternating rounds. A child run
// reports the export's peak memory above what the process held before it, against the size of
// the text. The export asks for large pages for the text it reads back; beside the targets, the
// export in small pages (the process refused large pages) against the export as it runs, in
// rounds of their own. The run ends with the ratios of the median rounds and the targets.
#include "Doel.h"
#include "Geheugen.h"
#include "GrotePaginasToestaan.h"
#include "KindRun.h"
#include "Meting.h"
#include "MutatieTabel.h"
#include "Offscreen.h"
#include "Rondes.h"

#include "import/GrootboekExport.h"
#include "views/GridRecordset.h"

#include <dao/Cursor.h>
#include <dao/Dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QClipboard>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

using meting::Klok;
using meting::seconden;
constexpr long kRijen = 1000000;
const std::string kBron = "select * from \"m_Mutaties\"";

std::shared_ptr<dao::Database> gDatabase;
std::string gMap;

std::vector<std::string> alleVelden()
{
    std::vector<std::string> velden;
    const auto cursor = dao::Cursor::Open(gDatabase, kBron);
    for (int k = 0; cursor && k < cursor->FieldCount(); ++k)
        velden.push_back(cursor->FieldName(k));
    return velden;
}

// The export as the dialog runs it, minus the dialog: text through the scratch file, then the
// clipboard.
qsizetype exporteer()
{
    kpw::GrootboekExport export_(alleVelden());
    const auto tekst = export_.tekst(kpw::GridRecordset(gDatabase, kBron), QStringLiteral("Gegevens: Mutaties van m\r\nDatum: 1-1-2025\r\nToon alle gegevens"),
                                     kpw::GrootboekExport::tijdelijkPad());
    if (!tekst)
        return -1;
    QApplication::clipboard()->setText(*tekst);
    return tekst->size();
}

// The seconds of one export, the clipboard emptied after; negative when it fails.
double exporteren()
{
    const auto begin = Klok::now();
    const qsizetype tekens = exporteer();
    const double t = seconden(begin);
    QApplication::clipboard()->clear();
    return tekens < 0 ? -1 : t;
}

// The same export with the process refused large pages.
double exporterenInKleinePaginas()
{
    if (!meting::staGrotePaginasToe(false))
        return -1;
    const double t = exporteren();
    return meting::staGrotePaginasToe(true) ? t : -1;
}

// The same rows stepped with raw sqlite3, every value as plain text to a file.
double streamen()
{
    const std::string pad = gMap + "/stroom.txt";
    const auto begin = Klok::now();
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::FILE* uit = std::fopen(pad.c_str(), "wb");
    const bool geopend = sqlite3_open_v2((gMap + "/KPW.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, kBron.c_str(), -1, &st, nullptr) == SQLITE_OK && uit;
    std::string buffer;
    const int breedte = geopend ? sqlite3_column_count(st) : 0;
    int stap = geopend ? sqlite3_step(st) : SQLITE_ERROR;
    char getal[32];
    for (; stap == SQLITE_ROW; stap = sqlite3_step(st)) {
        for (int k = 0; k < breedte; ++k) {
            switch (sqlite3_column_type(st, k)) {
            case SQLITE_TEXT:
                buffer.append(reinterpret_cast<const char*>(sqlite3_column_text(st, k)),
                              static_cast<std::size_t>(sqlite3_column_bytes(st, k)));
                break;
            case SQLITE_INTEGER:
                buffer.append(getal, std::to_chars(getal, getal + sizeof getal, sqlite3_column_int64(st, k)).ptr);
                break;
            case SQLITE_FLOAT:
                buffer.append(getal, std::to_chars(getal, getal + sizeof getal, sqlite3_column_double(st, k)).ptr);
                break;
            default:
                break;
            }
            buffer += k + 1 == breedte ? "\r\n" : "\t";
        }
        if (buffer.size() > (1 << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), uit);
            buffer.clear();
        }
    }
    if (uit) {
        std::fwrite(buffer.data(), 1, buffer.size(), uit);
        std::fclose(uit);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    const double t = seconden(begin);
    std::remove(pad.c_str());
    return stap == SQLITE_DONE ? t : -1;
}

// Child run: the peak resident memory of one export above the memory held before it, and the
// text's size in UTF-8 bytes; prints "peak-MB text-MB".
int meetGeheugen()
{
    const auto velden = alleVelden();
    meting::wisPiek();   // the peak so far is forgotten: only the export's own counts
    const double voor = meting::geheugen().residentMb;
    const qsizetype tekens = exporteer();
    const double piek = meting::geheugen().piekMb;
    if (tekens < 0 || voor < 0 || piek < 0)
        return 1;
    const double tekstMb = static_cast<double>(QApplication::clipboard()->text().toUtf8().size()) / (1024.0 * 1024.0);
    std::printf("%.1f %.1f\n", piek - voor, tekstMb);
    return 0;
}

void rapport(const char* programma)
{
    std::cout << std::endl;
    meting::doelRondes("ledger export of 1,000,000 rows", "Exporteren", "raw sqlite3 stream of the same rows", 1.6);
    meting::figuurRondes("ledger export of 1,000,000 rows in small pages (round with the median ratio)",
                         "KleinePaginas", "with large pages");
    const auto figuren = meting::kindGetallen(programma, {"--geheugen", gMap}, 2);
    const double piek = figuren[0];
    const double tekst = figuren[1];
    // About one and a half times what the export took when the target was set (2.0 times the
    // text), so that an export taking twice as much fails.
    meting::doel("ledger export peak memory above the process before it", piek, "text (UTF-8)", tekst, 3.0, "MB");
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = meting::offscreenApplicatie(argc, argv);
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");

    if (argc == 3 && std::strcmp(argv[1], "--geheugen") == 0) {
        gMap = argv[2];
        gDatabase = ws->OpenDatabase(gMap + "/KPW.mdb");
        const int uit = gDatabase ? meetGeheugen() : 1;
        gDatabase.reset();
        ws->Close();
        return uit;
    }

    benchmark::Initialize(&argc, argv);
    QTemporaryDir map;
    gMap = map.path().toStdString();
    const auto begin = Klok::now();
    if (const std::string fout = gridbench::maakDatabase(gMap + "/KPW.mdb", "m", kRijen); !fout.empty()) {
        std::cerr << "cannot make the benchmark database: " << fout << "\n";
        return 1;
    }
    std::cerr << kRijen << " rows written in " << seconden(begin) << " s\n";
    gDatabase = ws->OpenDatabase(gMap + "/KPW.mdb");
    if (!gDatabase) {
        std::cerr << dao::LastError().Description << "\n";
        return 1;
    }
    meting::registreerRondes("Exporteren", {exporteren, streamen, 9, 0});
    meting::registreerRondes("KleinePaginas", {exporterenInKleinePaginas, exporteren, 5, 0});
    benchmark::RunSpecifiedBenchmarks();
    rapport(argv[0]);
    gDatabase.reset();
    ws->Close();
    benchmark::Shutdown();
    return 0;
}
