// The ledger clipboard export of a 1,000,000-row mutation table: every column of every row
// through the export (scratch file, read back, onto the clipboard) against streaming the same
// rows through the database layer's cursor to a file, each value as plain text where the cursor
// holds it (the layer's fastest read), in alternating rounds. A child run reports the export's
// peak memory above what the process held before it, against the size of the text. The run ends
// with both ratios (the time's of the median round) and their targets.
#include "Doel.h"
#include "Geheugen.h"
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

// The same rows through the cursor, block by block, every value as plain text to a file.
double streamen()
{
    const std::string pad = gMap + "/stroom.txt";
    const auto begin = Klok::now();
    auto cursor = dao::Cursor::Open(gDatabase, kBron);
    std::FILE* uit = std::fopen(pad.c_str(), "wb");
    if (!cursor || !uit)
        return -1;
    std::string buffer;
    const int breedte = cursor->FieldCount();
    const auto schrijfRij = [&](const dao::Cursor::FieldView* rij) {
        char getal[32];
        for (int k = 0; k < breedte; ++k) {
            const auto& veld = rij[k];
            if (veld.kind == dao::Cursor::FieldView::Text)
                buffer += veld.text;
            else if (veld.kind == dao::Cursor::FieldView::Integer)
                buffer.append(getal, std::to_chars(getal, getal + sizeof getal, veld.integer).ptr);
            else if (veld.kind == dao::Cursor::FieldView::Real)
                buffer.append(getal, std::to_chars(getal, getal + sizeof getal, veld.real).ptr);
            buffer += k + 1 == breedte ? "\r\n" : "\t";
        }
    };
    while (cursor->FetchEach(512, schrijfRij) > 0) {
        if (buffer.size() > (1 << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), uit);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), uit);
    std::fclose(uit);
    const double t = seconden(begin);
    std::remove(pad.c_str());
    return t;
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
    meting::doelRondes("ledger export of 1,000,000 rows", "Exporteren", "plain stream of the same rows", 1.6);
    const auto figuren = meting::kindGetallen(programma, {"--geheugen", gMap}, 2);
    const double piek = figuren[0];
    const double tekst = figuren[1];
    meting::doel("ledger export peak memory above the process before it", piek, "text (UTF-8)", tekst, 3.5, "MB");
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
    benchmark::RunSpecifiedBenchmarks();
    rapport(argv[0]);
    gDatabase.reset();
    ws->Close();
    benchmark::Shutdown();
    return 0;
}
