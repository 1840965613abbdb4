// Repair and compaction of a database file in place, in three phases: clear the temporary
// files (also what earlier compactions left), check and compact into the temporary copy,
// rename the copy over the original.
#include "HerstelEnComprimeer.h"

#include "Algemeen.h"

#include <ui/OverrideCursor.h>

#include <filesystem>
#include <system_error>

namespace kpw {
namespace {

namespace fs = std::filesystem;

const char* const kNietVolledig = "Comprimeren van de database is niet volledig uitgevoerd.";
const char* const kNietHernoemd = "Hernoemen van de gecomprimeerde versie naar uw database kan niet uitgevoerd worden.";
const char* const kTijdelijkeBestanden = "Er staan nog tijdelijke bestanden. Verwijderen is niet mogelijk!";
const char* const kNogAanwezig =
    "Het bestand KPW.mdb staat nog op uw harde schijf en is waarschijnlijk normaal te openen voor gebruik.";
const char* const kNietAanwezig =
    "Het bestand KPW.mdb is niet meer aanwezig op uw harde schijf. Sluit de applicatie en start opnieuw.";

std::string inMap(const std::string& map, const char* naam)
{
    return map.empty() ? std::string(naam) : map + "/" + naam;
}

std::string bestandsToestand(const std::string& pad)
{
    std::error_code fout;
    const bool aanwezig = fs::is_regular_file(pad, fout) && fs::file_size(pad, fout) > 0 && !fout;
    return aanwezig ? kNogAanwezig : kNietAanwezig;
}

void meldFase(const char* eersteRegel, const Fout& fout, const std::string& slotZin)
{
    ToonMelding(std::string(eersteRegel) + "\r\nFoutcode: " + std::to_string(fout.Number) + " " + fout.Description
                    + "\r\n" + slotZin,
                vbInformation, QStringLiteral("Foutmelding"));
}

Fout bestandsFout(const std::error_code& code)
{
    return Fout(code.value(), code.message());
}

// Removes a file and the write-ahead log files SQLite may keep beside it.
bool verwijderMetLogboek(const std::string& pad, Fout& fout)
{
    for (const std::string& naam : {pad, pad + "-wal", pad + "-shm"}) {
        std::error_code code;
        fs::remove(naam, code);
        if (code) {
            fout = bestandsFout(code);
            return false;
        }
    }
    return true;
}

} // namespace

void HerstelEnComprimeer(const std::string& sPad)
{
    const std::string map = GeefMap(sPad);
    const std::string kopie = inMap(map, "ABCD9879.MDB");
    const std::string slot = inMap(map, "ABCD9879.LDB");
    ui::WaitCursor wachten;

    Fout fout;
    if (dao::IsDatabaseFileOpen(kopie)) {
        meldFase(kNietVolledig, Fout(dao::errFileInUse, "Het bestand " + kopie + " is in gebruik."),
                 kTijdelijkeBestanden);
        return;
    }
    if (!verwijderMetLogboek(kopie, fout) || !verwijderMetLogboek(slot, fout)) {
        meldFase(kNietVolledig, fout, kTijdelijkeBestanden);
        return;
    }
    // A compaction killed or failed while it copied left its unfinished copy beside the
    // temporary file; nothing else ever removes it.
    if (!dao::DeleteCompactLeftovers(kopie)) {
        meldFase(kNietVolledig, Fout(dao::LastError()), kTijdelijkeBestanden);
        return;
    }

    const std::shared_ptr<dao::DBEngine> engine = gDBEngine ? gDBEngine : std::make_shared<dao::DBEngine>();
    if (!engine->RepairDatabase(sPad) || !engine->CompactDatabase(sPad, kopie)) {
        fout = Fout(dao::LastError());
        meldFase(kNietVolledig, fout, bestandsToestand(sPad));
        return;
    }

    // The compacted copy holds everything, also what a log beside the original still held; a
    // stale log left beside the path would be replayed onto the new file, so it goes first.
    std::error_code code;
    fs::remove(sPad + "-wal", code);
    if (!code)
        fs::remove(sPad + "-shm", code);
    if (!code)
        fs::rename(kopie, sPad, code);
    if (code) {
        meldFase(kNietHernoemd, bestandsFout(code), bestandsToestand(sPad));
        return;
    }
}

} // namespace kpw
